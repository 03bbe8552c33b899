// Page Setup, Print Graph and the worker of a print job. Print Graph raises
// printInProgress and takes the job's copy of the graph on the main thread,
// before the worker exists, so that no second job and no change of the graph
// can slip in between; the worker lowers the flag as its last step.
#include "print/PrintJob.h"

#include <commdlg.h>

#include <cstring>

#include "print/PrintStatusDialog.h"
#include "render/GdiSurface.h"
#include "render/GraphPainter.h"
#include "shell/ShellState.h"
#include "shell/resource.h"

namespace {

constexpr DWORD PRINT_PAUSE_MS = 2000;

// The job being printed; written only while no job runs.
PrintOrder printOrder;

void Refuse(HWND owner, const char* text, const char* caption)
{
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBoxA(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// The worker could not be started: nothing runs, so the dialog and the flag go.
void GiveUpPrintJob(HWND mainWindow)
{
    if (printStatusDialog != nullptr) {
        DestroyWindow(printStatusDialog);
    }
    printInProgress = 0;
    Refuse(mainWindow, NOT_STARTED_TEXT, PRINT_GRAPH_CAPTION);
}

void ClosePrintStatusDialog()
{
    SendMessageA(printStatusDialog, WM_COMMAND, IDM_PRINT_DONE, 0);
}

}  // namespace

void PageSetup(HWND mainWindow)
{
    // The worker's Print dialog works on printSetup while a job runs.
    if (printInProgress != 0) {
        Refuse(mainWindow, PAGE_SETUP_REFUSED_TEXT, PAGE_SETUP_CAPTION);
        return;
    }
    printSetup.hwndOwner = mainWindow;
    printSetup.Flags = PD_PRINTSETUP;
    PrintDlgA(&printSetup);
}

void PrintGraph(HWND mainWindow)
{
    if (printInProgress != 0) {
        Refuse(mainWindow, ALREADY_PRINTING_TEXT, PRINT_GRAPH_CAPTION);
        return;
    }
    if (printThreadHandle != nullptr) {
        CloseHandle(printThreadHandle);
        printThreadHandle = nullptr;
    }

    printInProgress = 1;
    printCancelled = 0;
    printOrder.settings = graphSettings;
    printOrder.mainWindow = mainWindow;

    printStatusDialog = CreateDialogParamA(appInstance, "PRINT_DIALOG", nullptr, PrintStatusDialogProc,
                                           reinterpret_cast<LPARAM>(&printOrder.settings));
    if (printStatusDialog == nullptr) {
        // A job without its dialog could be neither followed nor cancelled.
        GiveUpPrintJob(mainWindow);
        return;
    }
    SetActiveWindow(printStatusDialog);

    printThreadHandle = CreateThread(nullptr, 0, PrintThread, &printOrder, 0, nullptr);
    if (printThreadHandle == nullptr) {
        GiveUpPrintJob(mainWindow);
    }
}

DWORD WINAPI PrintThread(void* order)
{
    printSetup.Flags = PD_RETURNDC | PD_NOSELECTION;
    const auto& given = *static_cast<const PrintOrder*>(order);
    const ProgramRecord settings = given.settings;
    const HWND mainWindow = given.mainWindow;
    printSetup.hwndOwner = printStatusDialog;

    bool refused = false;
    if (PrintDlgA(&printSetup) == 0) {
        ClosePrintStatusDialog();
    } else {
        HDC printer = printSetup.hDC;
        ShowWindow(printStatusDialog, SW_MINIMIZE);
        char name[40];
        MakeDocumentName(name, settings);
        Sleep(PRINT_PAUSE_MS);
        if (StartPrintDocument(printer, name)) {
            DrawPrintedPage(printer, settings);
            ClosePrintStatusDialog();
            EndPrintDocument(printer, printCancelled != 0);
        } else {
            ClosePrintStatusDialog();
            refused = true;
        }
        DeleteDC(printer);
    }

    printInProgress = 0;
    // The box belongs to the main thread, and comes when the job is over.
    if (refused) {
        PostMessageA(mainWindow, WM_PRINT_NOT_ACCEPTED, 0, 0);
    }
    return 0;
}

void MakeDocumentName(char (&name)[40], const ProgramRecord& settings)
{
    static constexpr char SUFFIX[] = " - Curvello";
    std::memset(name, 0, sizeof name);
    size_t length = strnlen(settings.functionName, FUNCTION_NAME_SIZE - 1);
    std::memcpy(name, settings.functionName, length);
    std::memcpy(name + length, SUFFIX, sizeof SUFFIX);
}

bool StartPrintDocument(HDC printer, const char* name)
{
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = name;
    document.lpszOutput = nullptr;     // to the chosen printer's port
    document.lpszDatatype = nullptr;
    document.fwType = 0;
    if (StartDocA(printer, &document) <= 0) {
        return false;
    }
    StartPage(printer);
    return true;
}

void DrawPrintedPage(HDC printer, const ProgramRecord& settings)
{
    RECT page = {0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
    GdiSurface surface(printer);
    DrawGraph(surface, page.left, page.top, page.right, page.bottom, settings);
}

void EndPrintDocument(HDC printer, bool cancelled)
{
    EndPage(printer);
    if (cancelled) {
        AbortDoc(printer);
    } else {
        EndDoc(printer);
    }
}

void ReportDocumentNotAccepted(HWND mainWindow)
{
    Refuse(mainWindow, NOT_ACCEPTED_TEXT, PRINT_GRAPH_CAPTION);
}
