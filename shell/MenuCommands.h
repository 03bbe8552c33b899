// The commands of the Graph menu and its accelerators.
#pragma once

#include <windows.h>

#include <cstdint>

// Runs the command `id` for the main window; identifiers without a command are ignored.
void DispatchCommand(HWND window, int32_t id);

// The commands that one program adds to the shared ones: Copy Graph and Save
// Graph As in curvello, none in curvello16; false for any other `id`. Each
// program's own sources define it.
bool RunProgramCommand(HWND window, int32_t id);

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Print Graph, command 117, as this program prints: a worker per job in
// curvello, the job on the main thread in curvello16. Each program's own
// sources define it.
void StartPrintGraph(HWND mainWindow);
