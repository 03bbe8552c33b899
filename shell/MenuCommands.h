// The commands of the Graph menu and its accelerators.
#pragma once

#include <windows.h>

#include <cstdint>

// Runs the command `id` for the main window; identifiers without a command are ignored.
void DispatchCommand(HWND window, int32_t id);

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
