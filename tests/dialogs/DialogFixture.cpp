/*
 * Creates the real main window for each test, supplies the steps that open, operate and close the
 * dialog, and reads back painted pixels. A step's function returns false while it has to be called
 * again and true once it is done. OpenDialog fills `dialog`, which the steps for clicks and
 * answers use when they run, so it comes first.
 */
#include "tests/dialogs/DialogFixture.h"

#include <memory>
#include <utility>

#include "shell/MainWindow.h"
#include "app/RegistryStore.h"
#include "app/ShellState.h"

void GridPropertiesDialogTest::SetUp()
{
    // Cleared before the window is created, so settings left by an interrupted run cannot
    // influence the test. Both roots are covered, and a missing key does no harm.
    RegDeleteTreeA(HKEY_CURRENT_USER, SETTINGS_KEY);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, SETTINGS_KEY);
    appInstance = GetModuleHandleA(nullptr);
    // A window class can be registered once per process. The static keeps the result for the tests
    // that follow.
    static bool registered = RegisterMainWindowClass(appInstance);
    ASSERT_TRUE(registered);
    mainWindow = CreateMainWindow(appInstance);
    ASSERT_NE(mainWindow, nullptr);
    // Room for the dialog inside the window, which opens at its top left.
    MoveWindow(mainWindow, 0, 0, 800, 640, TRUE);
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    SetForegroundWindow(mainWindow);
    UpdateWindow(mainWindow);
}

void GridPropertiesDialogTest::TearDown()
{
    // TearDown also runs when SetUp stopped at a failed assertion, and then there may be no
    // window.
    if (mainWindow != nullptr)
        DestroyWindow(mainWindow);
    RegDeleteTreeA(HKEY_CURRENT_USER, SETTINGS_KEY);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, SETTINGS_KEY);
}

UserStep GridPropertiesDialogTest::OpenDialog()
{
    // The first call sends the keys and later calls just look for the dialog. Without `pressed`,
    // each retry would send Alt+Enter again.
    return {"open the dialog with Alt+Enter", [this, pressed = false]() mutable {
                if (!pressed) {
                    SetForegroundWindow(mainWindow);
                    PressKeyWithAlt(VK_RETURN);
                    pressed = true;
                    return false;
                }
                dialog = FindGridPropertiesDialog();
                return dialog != nullptr;
            }};
}

UserStep GridPropertiesDialogTest::Do(std::string what, std::function<void()> action)
{
    return {std::move(what), [action = std::move(action)]() {
                action();
                return true;
            }};
}

UserStep GridPropertiesDialogTest::Answer(const char* expectedText, int button)
{
    // Shared by both lambdas and their copies, so the click finds the box that the outer function
    // discovered.
    auto box = std::make_shared<HWND>(nullptr);
    UserStep click = ClickStep("", [box, button]() { return CentreOf(GetDlgItem(*box, button)); });
    return {std::string("answer ") + expectedText, [this, expectedText, box, click]() {
                if (*box == nullptr) {
                    *box = FindRangeError(dialog);
                    if (*box == nullptr)
                        return false;
                    EXPECT_EQ(MessageBoxText(*box), expectedText);
                }
                return click.act();
            }};
}

UserStep GridPropertiesDialogTest::Click(int id)
{
    return ClickStep("click control " + std::to_string(id), [this, id]() { return CentreOf(GetDlgItem(dialog, id)); });
}

UserStep GridPropertiesDialogTest::WaitForClose()
{
    return {"the dialog closes", []() { return FindGridPropertiesDialog() == nullptr; }};
}

void GridPropertiesDialogTest::RedrawGraph()
{
    // Invalidating alone would repaint from the cached picture.
    graphDirty = 1;
    InvalidateRect(mainWindow, nullptr, TRUE);
    UpdateWindow(mainWindow);
}

COLORREF GridPropertiesDialogTest::MainWindowPixel(int x, int y)
{
    UpdateWindow(mainWindow);
    return PixelOf(mainWindow, x, y);
}

int GridPropertiesDialogTest::PixelsOtherThan(RECT area, COLORREF color)
{
    UpdateWindow(mainWindow);
    HDC deviceContext = GetDC(mainWindow);
    int count = 0;
    // Right and bottom are excluded: {4, 4, 12, 12} covers 64 pixels.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += GetPixel(deviceContext, x, y) != color;
    }
    ReleaseDC(mainWindow, deviceContext);
    return count;
}

namespace {

constexpr COLORREF MARK_COLOR = RGB(0x12, 0x34, 0x56);
constexpr RECT MARK_AREA = {4, 4, 12, 12};

}  // namespace

void GridPropertiesDialogTest::MarkCachedPicture()
{
    // Lets a pending redraw happen first, since it would wipe out the mark.
    UpdateWindow(mainWindow);
    ASSERT_NE(cachedBitmap, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, cachedBitmap);
    HBRUSH brush = CreateSolidBrush(MARK_COLOR);
    FillRect(memory, &MARK_AREA, brush);
    DeleteObject(brush);
    // The bitmap belongs to the program, so it is deselected and not deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
}

bool GridPropertiesDialogTest::CachedPictureMarkShows()
{
    return MainWindowPixel((MARK_AREA.left + MARK_AREA.right) / 2, (MARK_AREA.top + MARK_AREA.bottom) / 2) ==
           MARK_COLOR;
}
