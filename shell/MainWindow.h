// The main window and its class.
#pragma once

#include <windows.h>

#include "app/Program.h"

constexpr const char* MAIN_WINDOW_CLASS = PROGRAM.className;

// Registers the window class with appInstance; false on failure.
bool RegisterMainWindowClass(HINSTANCE instance);
// Creates the main window (its WM_CREATE loads the settings); null on failure.
HWND CreateMainWindow(HINSTANCE instance);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Close box and Exit: refused while printing, otherwise saves the settings,
// destroys the window and posts the quit message.
void CloseMainWindow(HWND window);

// What is left when the message loop has ended: the print state's handles,
// the window class and the cached picture.
void ReleaseMainWindowResources(HINSTANCE instance);
