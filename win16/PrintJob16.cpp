// The 16-bit program has no worker thread: Print Graph shows the status
// dialog and then runs the worker's steps itself, without the pause and
// without pumping messages while the page is drawn. The status dialog owns the
// Print dialog and so is disabled while it is open; afterwards it gets no
// message before IDM_PRINT_DONE destroys it, so its Cancel cannot take effect
// and every confirmed job ends with EndDoc, unless the spooler did not take
// its page, which is aborted and reported. The main window stays enabled
// during the Print dialog, where the one "Printing in Progress" box refuses
// Exit, closing and a second Print Graph.
#include "win16/PrintJob16.h"

#include <commdlg.h>

#include "print/PrintJob.h"
#include "print/PrintStatusDialog.h"
#include "app/ShellState.h"
#include "app/resource.h"

void PrintGraphOnMainThread(HWND mainWindow)
{
    if (printInProgress != 0) {
        Refuse(mainWindow, PROGRAM.exitRefusal.text, PROGRAM.exitRefusal.caption);
        return;
    }
    // The job's copy, taken before anything can change the graph.
    const ProgramRecord settings = graphSettings;
    printStatusDialog = CreateDialogParamA(appInstance, "PRINT_DIALOG", nullptr, PrintStatusDialogProc,
                                           reinterpret_cast<LPARAM>(&settings));
    if (printStatusDialog == nullptr) {
        return;  // a job without its dialog is not started
    }
    SetActiveWindow(printStatusDialog);

    printInProgress = 1;
    // No pause, and no Cancel that can take effect: a confirmed job ends with EndDoc.
    if (RunPrintJob(settings, 0, nullptr) == JobEnd::Refused) {
        ReportDocumentNotAccepted(mainWindow);
    }
    printInProgress = 0;
}
