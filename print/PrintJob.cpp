// Page Setup, Print Graph and the worker of a print job. Print Graph raises
// printInProgress and takes the job's copy of the graph on the main thread,
// before the worker exists, so that no second job and no change of the graph
// can slip in between; the worker lowers the flag as its last step.
#include "print/PrintJob.h"

#include <commdlg.h>

#include "print/PrintStatusDialog.h"
#include "render/GdiSurface.h"
#include "render/GraphPainter.h"
#include "app/ShellState.h"
#include "app/resource.h"

namespace {

constexpr DWORD PRINT_PAUSE_MS = 2000;

// The job being printed; written only while no job runs.
PrintOrder printOrder;

// The worker could not be started: nothing runs, so the dialog and the flag go.
void GiveUpPrintJob(HWND mainWindow)
{
    if (printStatusDialog != nullptr) {
        DestroyWindow(printStatusDialog);
    }
    printInProgress = 0;
    Refuse(mainWindow, NOT_STARTED_TEXT, PRINT_GRAPH_CAPTION);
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
    const auto& given = *static_cast<const PrintOrder*>(order);
    const ProgramRecord settings = given.settings;
    const HWND mainWindow = given.mainWindow;
    const JobEnd end = RunPrintJob(settings, PRINT_PAUSE_MS, &printCancelled);
    printInProgress = 0;
    // The box belongs to the main thread, and comes when the job is over.
    if (end == JobEnd::Refused) {
        PostMessageA(mainWindow, WM_PRINT_NOT_ACCEPTED, 0, 0);
    }
    return 0;
}

JobEnd RunPrintJob(const ProgramRecord& settings, DWORD pauseMs, const std::atomic<int32_t>* cancelled)
{
    printSetup.Flags = PD_RETURNDC | PD_NOSELECTION;
    printSetup.hwndOwner = printStatusDialog;
    if (PrintDlgA(&printSetup) == 0) {
        ClosePrintStatusDialog();
        return JobEnd::Declined;
    }
    HDC printer = printSetup.hDC;
    ShowWindow(printStatusDialog, SW_MINIMIZE);
    char name[40];
    MakeDocumentName(name, settings);
    if (pauseMs > 0) {
        Sleep(pauseMs);
    }
    // Whichever spooler call fails, the user hears of it once, when the job is over.
    const bool started = StartPrintDocument(printer, name);
    if (started) {
        DrawPrintedPage(printer, settings);
    }
    ClosePrintStatusDialog();
    const bool ended = started && EndPrintDocument(printer, cancelled != nullptr && *cancelled != 0);
    const JobEnd end = ended ? JobEnd::Printed : JobEnd::Refused;
    DeleteDC(printer);
    return end;
}

void MakeDocumentName(char (&name)[40], const ProgramRecord& settings)
{
    MakeCaption(name, settings);
}

void ClosePrintStatusDialog()
{
    SendMessageA(printStatusDialog, WM_COMMAND, IDM_PRINT_DONE, 0);
}

bool StartPrintDocument(HDC printer, const char* name)
{
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = name;
    document.lpszOutput = nullptr;  // to the chosen printer's port
    document.lpszDatatype = nullptr;
    document.fwType = 0;
    if (StartDocA(printer, &document) <= 0) {
        return false;
    }
    if (StartPage(printer) <= 0) {
        AbortDoc(printer);
        return false;
    }
    return true;
}

void DrawPrintedPage(HDC printer, const ProgramRecord& settings)
{
    GdiSurface surface(printer);
    DrawGraph(surface, 0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES), settings);
}

bool EndPrintDocument(HDC printer, bool cancelled)
{
    if (EndPage(printer) <= 0) {
        // A page the spooler did not take must not go out as a document.
        AbortDoc(printer);
        return false;
    }
    if (cancelled) {
        // Nothing was to reach the printer. Wine's AbortDoc answers 0 for a
        // document it did abort, so its result would report every Cancel.
        AbortDoc(printer);
        return true;
    }
    return EndDoc(printer) > 0;
}

void ReportDocumentNotAccepted(HWND mainWindow)
{
    Refuse(mainWindow, NOT_ACCEPTED_TEXT, PRINT_GRAPH_CAPTION);
}
