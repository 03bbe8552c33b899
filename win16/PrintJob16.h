// Print Graph of the 16-bit program: the whole job on the main thread.
#pragma once

#include <windows.h>

// Command 117: after the busy guard, the status dialog, then the job's steps
// run by the command itself; returns when the job is over.
void PrintGraphOnMainThread(HWND mainWindow);
