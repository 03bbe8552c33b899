// The 16-bit program has no worker thread: Print Graph shows the status
// dialog and then runs the worker's steps itself, without the pause and
// without pumping messages while the page is drawn. The status dialog owns the
// Print dialog and so is disabled while it is open; afterwards it gets no
// message before IDM_PRINT_DONE destroys it, so its Cancel cannot take effect
// and every confirmed job ends with EndDoc. The main window stays enabled
// during the Print dialog, where the one "Printing in Progress" box refuses
// Exit, closing and a second Print Graph.
#include "win16/PrintJob16.h"

#include <commdlg.h>

#include "print/PrintJob.h"
#include "print/PrintStatusDialog.h"
#include "shell/ShellState.h"
#include "shell/resource.h"

namespace {

void ClosePrintStatusDialog()
{
    SendMessageA(printStatusDialog, WM_COMMAND, IDM_PRINT_DONE, 0);
}

}  // namespace

void PrintGraphOnMainThread(HWND mainWindow)
{
    if (printInProgress != 0) {
        MessageBeep(MB_ICONEXCLAMATION);
        MessageBoxA(mainWindow, PROGRAM.exitRefusal.text, PROGRAM.exitRefusal.caption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The job's copy, taken before anything can change the graph.
    const ProgramRecord settings = graphSettings;
    printStatusDialog = CreateDialogParamA(appInstance, "PRINT_DIALOG", nullptr, PrintStatusDialogProc,
                                           reinterpret_cast<LPARAM>(&settings));
    if (printStatusDialog == nullptr) {
        return;   // a job without its dialog is not started
    }
    SetActiveWindow(printStatusDialog);

    printInProgress = 1;
    printSetup.Flags = PD_RETURNDC | PD_NOSELECTION;
    printSetup.hwndOwner = printStatusDialog;
    if (PrintDlgA(&printSetup) == 0) {
        ClosePrintStatusDialog();
        printInProgress = 0;
        return;
    }
    HDC printer = printSetup.hDC;
    ShowWindow(printStatusDialog, SW_MINIMIZE);
    char name[40];
    MakeDocumentName(name, settings);
    if (StartPrintDocument(printer, name)) {
        DrawPrintedPage(printer, settings);
        ClosePrintStatusDialog();
        EndPrintDocument(printer, false);
    } else {
        ClosePrintStatusDialog();
        ReportDocumentNotAccepted(mainWindow);
    }
    DeleteDC(printer);
    printInProgress = 0;
}
