// curvello16.exe prints on the main thread.
#include "shell/MenuCommands.h"
#include "win16/PrintJob16.h"

void StartPrintGraph(HWND mainWindow)
{
    PrintGraphOnMainThread(mainWindow);
}
