// The print status dialog: what is printed, and the Cancel that decides how
// the document ends. It runs on the main thread; the worker closes it with
// IDM_PRINT_DONE once the page is drawn.
#include "print/PrintStatusDialog.h"

#include "app/ShellState.h"
#include "app/resource.h"

namespace {

struct ConnectionName {
    int32_t code;
    const char* text;
};

const ConnectionName CONNECTION_NAMES[] = {
    {IDM_CONNECTED_DOTS, "Connected Dots"},
    {IDM_NO_POINT_CONNECTION, "No Dot Connection"},
    {IDM_UNCONNECTED_DOTS, "Unconnected Dots"},
};

struct StatusValue {
    int32_t id;
    const char* (*text)(const ProgramRecord& settings);
};

// In the order the dialog fills them.
const StatusValue STATUS_VALUES[] = {
    {ID_STATUS_GRAPH_TYPE, [](const ProgramRecord& s) -> const char* { return s.functionName; }},
    {ID_STATUS_CONNECTION, [](const ProgramRecord& s) { return ConnectionText(s.connectMethod); }},
    {ID_STATUS_GRID_LINES, [](const ProgramRecord& s) { return OnOffText(s.gridLines); }},
    {ID_STATUS_SONAR, [](const ProgramRecord& s) { return OnOffText(s.pointSonar); }},
};

}  // namespace

const char* ConnectionText(int32_t connectMethod)
{
    for (const ConnectionName& name : CONNECTION_NAMES) {
        if (name.code == connectMethod) {
            return name.text;
        }
    }
    return "";
}

const char* OnOffText(int32_t flag)
{
    return flag != 0 ? "On" : "Off";
}

INT_PTR CALLBACK PrintStatusDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        printCancelled = 0;
        const auto& settings = *reinterpret_cast<const ProgramRecord*>(lParam);
        for (const StatusValue& value : STATUS_VALUES) {
            SetDlgItemTextA(dialog, value.id, value.text(settings));
        }
        return TRUE;
    }
    case WM_COMMAND:
        // Cancel only marks the job; the dialog stays until the page is drawn.
        if (LOWORD(wParam) == IDCANCEL) {
            printCancelled = 1;
        } else if (LOWORD(wParam) == IDM_PRINT_DONE) {
            DestroyWindow(dialog);
        }
        return FALSE;
    case WM_CLOSE:
        printCancelled = 1;
        return FALSE;
    default:
        return FALSE;
    }
}
