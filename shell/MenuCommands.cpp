// The command dispatch of the main window: one table from command to action.
#include "shell/MenuCommands.h"

#include "app/ShellState.h"
#include "dialogs/GridProperties.h"
#include "print/PrintJob.h"
#include "shell/MainWindow.h"

namespace {

void OpenPageSetup(HWND window, int32_t)
{
    PageSetup(window);
}

void PrintGraphCommand(HWND window, int32_t)
{
    StartPrintGraph(window);
}

void SwitchGridLines(HWND window, int32_t id)
{
    ToggleMenuFlag(id, graphSettings.gridLines, window);
}

void SwitchPointSonar(HWND window, int32_t id)
{
    ToggleMenuFlag(id, graphSettings.pointSonar, window);
}

// One handler serves the three connection items, since the menu identifier is itself the code
// stored in the record.
void ChooseConnection(HWND, int32_t id)
{
    // The call takes the old code and the new one, so the field is overwritten only afterwards;
    // storing first would pass the new code twice.
    SetGraphMethod(graphSettings.connectMethod, id, nullptr);
    graphSettings.connectMethod = id;
}

void ChooseFunction(HWND window, int32_t id)
{
    SetGraphMethod(graphSettings.graphMethod, id, graphSettings.functionName);
    graphSettings.graphMethod = id;
    // Comes last because it reads the record, which by now holds the new function's code.
    UpdateTitle(window, graphSettings);
}

void OpenGridProperties(HWND window, int32_t)
{
    // The dialog marks the picture dirty itself.
    DialogBoxParamA(appInstance, "PROPERTIES", window, GridPropertiesDialogProc, 0);
    // Runs however the dialog ended. If it left graphDirty at 0, the repaint only copies the
    // cached bitmap.
    InvalidateRect(window, nullptr, TRUE);
}

void ShowAbout(HWND window, int32_t)
{
    DialogBoxParamA(appInstance, "ABOUT", window, AboutDialogProc, 0);
}

void Exit(HWND window, int32_t)
{
    CloseMainWindow(window);
}

struct Command {
    int32_t id;
    // Receives the identifier so that several rows can share one function, as the six curves share
    // ChooseFunction.
    void (*run)(HWND window, int32_t id);
    // Changes the graph: GraphChanged once the action is done. The switches'
    // ToggleMenuFlag has invalidated the window already, which adds nothing.
    bool changesGraph;
};

const Command COMMANDS[] = {
    {IDM_PAGE_SETUP, OpenPageSetup, false},
    {IDM_PRINT_GRAPH, PrintGraphCommand, false},
    {IDM_GRID_LINES, SwitchGridLines, true},
    {IDM_CONNECTED_DOTS, ChooseConnection, true},
    {IDM_NO_POINT_CONNECTION, ChooseConnection, true},
    {IDM_UNCONNECTED_DOTS, ChooseConnection, true},
    {IDM_POINT_SONAR, SwitchPointSonar, true},
    {IDM_GRID_PROPERTIES, OpenGridProperties, false},
    {IDM_SINE, ChooseFunction, true},
    {IDM_EXIT, Exit, false},
    {IDM_COTANGENT, ChooseFunction, true},
    {IDM_COSECANT, ChooseFunction, true},
    {IDM_SECANT, ChooseFunction, true},
    {IDM_TANGENT, ChooseFunction, true},
    {IDM_COSINE, ChooseFunction, true},
    {IDM_ABOUT, ShowAbout, false},
};

}  // namespace

// Searches the table from the top and stops at the first match, so an identifier needs just one
// row and the order of rows is free.
void DispatchCommand(HWND window, int32_t id)
{
    for (const Command& command : COMMANDS) {
        if (command.id == id) {
            command.run(window, id);
            // Tested after the action, when the record already holds the new choice. Exit's row
            // has false here, so a window it has destroyed is not used again.
            if (command.changesGraph) {
                GraphChanged(window);
            }
            return;
        }
    }
    // Reached only by identifiers without a row above; the result is dropped, so an unknown
    // command does nothing.
    RunProgramCommand(window, id);
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;  // the focus goes to the Ok button
    case WM_COMMAND:
        // IDCANCEL also covers Esc and the close box.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
        }
        return FALSE;
    default:
        return FALSE;
    }
}
