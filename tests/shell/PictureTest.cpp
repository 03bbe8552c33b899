// The main window's picture: drawn by the painter through GDI into a cached
// bitmap, copied to the screen, and redrawn only when the settings are marked
// dirty or the client size changes.
#include "ShellTestSupport.h"

#include "model/CommandIds.h"
#include "shell/MainWindow.h"
#include "app/ShellState.h"

namespace {

using PictureTest = MainWindowFixture;

// Counts the pixels that differ, so a failure says how far apart the two are.
size_t DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size()) {
        return std::max(a.size(), b.size());
    }
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differing += a[i] != b[i];
    }
    return differing;
}

void ExpectWindowShowsRasterRendering(HWND window, const std::string& where)
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> shown = ReadClientPixels(window, width, height);
    ASSERT_GT(width, 0) << where;
    ASSERT_GT(height, 0) << where;
    std::vector<uint32_t> expected = RenderWithRasterSurface(width, height, graphSettings);
    EXPECT_EQ(DifferingPixels(shown, expected), 0u) << where << " at " << width << " by " << height;
}

struct PictureCase {
    const char* name;
    std::vector<WPARAM> commands;  // from the first-run state
};

const PictureCase PICTURE_CASES[] = {
    {"the default sine", {}},
    {"tangent with its asymptotes", {IDM_TANGENT}},
    {"cosecant, unconnected dots, sonar", {IDM_COSECANT, IDM_UNCONNECTED_DOTS, IDM_POINT_SONAR}},
    {"cotangent without grid lines or connection", {IDM_COTANGENT, IDM_GRID_LINES, IDM_NO_POINT_CONNECTION}},
};

TEST_F(PictureTest, ClientAreaShowsWhatTheRasterSurfaceDraws)
{
    for (const PictureCase& row : PICTURE_CASES) {
        OpenWindow();
        MoveWindow(window, 20, 20, 640, 480, TRUE);
        for (WPARAM command : row.commands) {
            SendMessageA(window, WM_COMMAND, command, 0);
        }
        UpdateWindow(window);
        ExpectWindowShowsRasterRendering(window, row.name);
        DestroyWindow(window);
        PumpMessages(nullptr, nullptr);
    }
}

// A background colour the default graph never shows: the mark of a redraw.
constexpr uint32_t MARKER_BACKGROUND = 0x0000C000;

TEST_F(PictureTest, ExposureAtTheSameSizeCopiesTheCachedPicture)
{
    OpenWindow();
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint32_t> first = ReadClientPixels(window, width, height);

    // Changed behind the cache's back: no graphDirty, so an exposure must not draw.
    Color(graphSettings, ColorElement::Background) = MARKER_BACKGROUND;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(DifferingPixels(ReadClientPixels(window, width, height), first), 0u);

    // Part of the window only: the copy fills exactly that part, from the cache.
    RECT part = {10, 10, 60, 40};
    InvalidateRect(window, &part, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(DifferingPixels(ReadClientPixels(window, width, height), first), 0u);
    EXPECT_EQ(graphDirty, 0);
}

TEST_F(PictureTest, BackgroundIsNeverErased)
{
    OpenWindow();
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint32_t> painted = ReadClientPixels(window, width, height);
    // The class brush is white; the default graph has black axes and a blue curve.
    HDC windowDC = GetDC(window);
    EXPECT_EQ(SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(windowDC), 0), 1);
    ReleaseDC(window, windowDC);
    EXPECT_EQ(DifferingPixels(ReadClientPixels(window, width, height), painted), 0u);
}

TEST_F(PictureTest, CommandRedrawsOnceAndTheNextExposureCopies)
{
    OpenWindow();
    Color(graphSettings, ColorElement::Background) = MARKER_BACKGROUND;
    SendMessageA(window, WM_COMMAND, IDM_GRID_LINES, 0);
    EXPECT_EQ(graphDirty, 1);
    UpdateWindow(window);
    EXPECT_EQ(graphDirty, 0);
    ExpectWindowShowsRasterRendering(window, "after the command");

    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint32_t> redrawn = ReadClientPixels(window, width, height);
    Color(graphSettings, ColorElement::Background) = 0x00FFFFFF;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(DifferingPixels(ReadClientPixels(window, width, height), redrawn), 0u) << "copied, not drawn";
}

TEST_F(PictureTest, ResizeDrawsOnceAtTheNewSize)
{
    OpenWindow();
    MoveWindow(window, 0, 0, 500, 400, TRUE);
    PumpMessages(window, accelerators);

    Color(graphSettings, ColorElement::Background) = MARKER_BACKGROUND;  // not marked dirty
    MoveWindow(window, 0, 0, 700, 450, TRUE);
    PumpMessages(window, accelerators);
    EXPECT_EQ(graphDirty, 0);

    RECT client;
    GetClientRect(window, &client);
    EXPECT_TRUE(EqualRect(&client, &cachedClientRect));
    BITMAP bitmap = {};
    ASSERT_EQ(GetObjectA(cachedBitmap, sizeof bitmap, &bitmap), static_cast<int>(sizeof bitmap));
    EXPECT_EQ(bitmap.bmWidth, client.right);
    EXPECT_EQ(bitmap.bmHeight, client.bottom);
    HDC screen = GetDC(window);
    EXPECT_EQ(bitmap.bmBitsPixel, GetDeviceCaps(screen, BITSPIXEL));
    ReleaseDC(window, screen);
    ExpectWindowShowsRasterRendering(window, "after the resize");

    // The resize left the cache valid: the next exposure copies it.
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint32_t> resized = ReadClientPixels(window, width, height);
    Color(graphSettings, ColorElement::Background) = 0x00FFFFFF;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(DifferingPixels(ReadClientPixels(window, width, height), resized), 0u);
}

// Moved to a screen of another scale, the window takes the rectangle Windows
// suggests (here what it suggests from 96 to 144 DPI: 1.5 times the size at
// the same place) and draws the graph afresh at the new client size.
TEST_F(PictureTest, ScaleChangeTakesTheSuggestedRectangleAndRedrawsAtItsSize)
{
    OpenWindow();
    MoveWindow(window, 10, 10, 500, 400, TRUE);
    PumpMessages(window, accelerators);

    RECT suggested = {10, 10, 10 + 750, 10 + 600};
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    PumpMessages(window, accelerators);
    RECT placed;
    GetWindowRect(window, &placed);
    EXPECT_TRUE(EqualRect(&placed, &suggested));
    RECT client;
    GetClientRect(window, &client);
    EXPECT_TRUE(EqualRect(&client, &cachedClientRect));
    ExpectWindowShowsRasterRendering(window, "at the suggested rectangle");
}

TEST_F(PictureTest, WindowWithoutClientAreaPaintsNothing)
{
    OpenWindow();
    // Only frame, caption and menu remain.
    MoveWindow(window, 0, 0, 200, GetSystemMetrics(SM_CYCAPTION), TRUE);
    PumpMessages(window, accelerators);
    RECT client;
    GetClientRect(window, &client);
    ASSERT_TRUE(IsRectEmpty(&client));
    InvalidateRect(window, nullptr, TRUE);
    graphDirty = 1;
    SendMessageA(window, WM_PAINT, 0, 0);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE)) << "validated";
    EXPECT_EQ(graphDirty, 1) << "nothing was drawn";

    MoveWindow(window, 0, 0, 400, 300, TRUE);
    PumpMessages(window, accelerators);
    EXPECT_EQ(graphDirty, 0);
    ExpectWindowShowsRasterRendering(window, "grown again");
}

// The main window with its largest size lifted beyond the screen; every
// other message goes to the window's own procedure.
LRESULT CALLBACK UncappedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETMINMAXINFO) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMaxTrackSize = {30000, 30000};
        return 0;
    }
    return CallWindowProcA(MainWindowProc, window, message, wParam, lParam);
}

TEST_F(PictureTest, BitmapThatCannotBeMadeLeavesTheWindowUndrawn)
{
    OpenWindow();
    // A client area of 20000 by 20000 pixels needs 1.6 GB at 32 bits per
    // pixel, more than a 32-bit process can hand out in one piece.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(UncappedWindowProc));
    SetWindowPos(window, nullptr, 0, 0, 20000, 20000, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(window, &client);
    ASSERT_GE(client.right, 19000) << "the window was not made that large";

    graphDirty = 1;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE)) << "validated";
    EXPECT_EQ(cachedBitmap, nullptr);
    EXPECT_EQ(graphDirty, 1) << "nothing was drawn";

    SetWindowPos(window, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(window, accelerators);
    EXPECT_NE(cachedBitmap, nullptr);
    EXPECT_EQ(graphDirty, 0);
    ExpectWindowShowsRasterRendering(window, "back to a drawable size");
}

}  // namespace
