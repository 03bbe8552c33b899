// The settings store brings records in and out; here the main window takes up
// a loaded record and gives its placement for the one to store.
#include "shell/Persistence.h"

#include "app/ShellState.h"
#include "model/ValueTexts.h"

namespace {

// Applies when the key exists without placement values.
constexpr WindowPlacement DEFAULT_PLACEMENT = {0, 0, 320, 200};

void ShowSettings(ProgramRecord& settings, HWND window)
{
    SetGraphMethod(settings.graphMethod, settings.graphMethod, settings.functionName);
    UpdateTitle(window, settings);
    SetGraphMethod(settings.connectMethod, settings.connectMethod, nullptr);
    CheckMenuItem(mainMenu, IDM_POINT_SONAR, MF_BYCOMMAND | (settings.pointSonar != 0 ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(mainMenu, IDM_GRID_LINES, MF_BYCOMMAND | (settings.gridLines != 0 ? MF_CHECKED : MF_UNCHECKED));
}

// The window's normal rectangle, the one worth storing at the close.
WindowPlacement RestoredPlacement(HWND window)
{
    // Twice: a window minimised from the maximised state comes back maximised
    // after the first call, and only its normal rectangle is worth storing.
    ShowWindow(window, SW_RESTORE);
    ShowWindow(window, SW_RESTORE);
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

void LoadSettings(ProgramRecord& settings, HWND window)
{
    ProgramRecord loaded{};
    MakeDefaultSettings(loaded);
    WindowPlacement placement = DEFAULT_PLACEMENT;
    const bool keyOpened = PROGRAM.readSettings(appInstance, loaded, placement);
    if (keyOpened) {
        ParseValueTexts(loaded);
    }
    settings = loaded;
    // Without a key the flags hold the program's defaults, and the items show them.
    ShowSettings(settings, window);
    if (keyOpened) {
        MoveWindow(window, placement.x, placement.y, placement.width, placement.height, TRUE);
    }
    graphDirty = 1;
}

void SaveSettings(const ProgramRecord& settings, HWND window)
{
    PROGRAM.writeSettings(appInstance, settings, RestoredPlacement(window));
}
