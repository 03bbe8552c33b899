// curvello.exe prints on a worker thread per job.
#include "print/PrintJob.h"
#include "shell/MenuCommands.h"

void StartPrintGraph(HWND mainWindow)
{
    PrintGraph(mainWindow);
}
