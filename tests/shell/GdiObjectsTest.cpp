// The real main window repainted a few thousand times, through resizes and
// commands: every pen and brush the painter makes through the GDI surface is
// deleted again, so the process's GDI objects stay as many as before.
#include "ShellTestSupport.h"

#include <iterator>

#include "model/CommandIds.h"
#include "render/GdiSurface.h"
#include "app/ShellState.h"

namespace {

using GdiObjectsTest = MainWindowFixture;

// Every function with an asymptote or none, each connection, grid and sonar
// both ways: each stage and each dashed line makes objects of its own.
constexpr int32_t COMMANDS[] = {IDM_TANGENT,   IDM_POINT_SONAR, IDM_COTANGENT, IDM_UNCONNECTED_DOTS,
                                IDM_SECANT,    IDM_GRID_LINES,  IDM_COSECANT,  IDM_NO_POINT_CONNECTION,
                                IDM_COSINE,    IDM_POINT_SONAR, IDM_SINE,      IDM_CONNECTED_DOTS,
                                IDM_GRID_LINES};

TEST_F(GdiObjectsTest, RepaintingThousandsOfTimesLeavesNoObjectBehind)
{
    OpenWindow();
    ASSERT_NE(window, nullptr);
    const HANDLE process = GetCurrentProcess();
    const DWORD gdiObjectsBefore = GetGuiResources(process, GR_GDIOBJECTS);
    const int32_t madeBefore = GdiSurface::MadeObjectCount();
    ASSERT_EQ(GdiSurface::LiveObjectCount(), 0);
    const int32_t repaints = 3000;
    for (int32_t n = 0; n < repaints; ++n) {
        const int32_t madeNow = GdiSurface::MadeObjectCount();
        if (n % 3 == 0) {
            // A new client size: the cached picture is drawn again at that size.
            SetWindowPos(window, nullptr, 0, 0, 160 + (n * 37) % 500, 140 + (n * 53) % 360,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            SendMessageA(window, WM_COMMAND, COMMANDS[n % std::size(COMMANDS)], 0);
        }
        UpdateWindow(window);
        PumpMessages(window, accelerators);
        ASSERT_GT(GdiSurface::MadeObjectCount(), madeNow) << "repaint " << n << " drew nothing";
        ASSERT_EQ(GdiSurface::LiveObjectCount(), 0) << "after repaint " << n;
        // The last pen of the paint is gone for GDI too.
        ASSERT_EQ(GetObjectType(static_cast<HGDIOBJ>(GdiSurface::LastObjectMade())), 0u) << "after repaint " << n;
    }
    // Background, axes, grid, ticks, curve and points: at least six per paint.
    EXPECT_GE(GdiSurface::MadeObjectCount() - madeBefore, 6 * repaints);
    // Where GDI counts the process's objects (Windows; Wine reports 0), the count is flat.
    EXPECT_EQ(GetGuiResources(process, GR_GDIOBJECTS), gdiObjectsBefore);
    EXPECT_TRUE(CloseWindow());
}

}  // namespace
