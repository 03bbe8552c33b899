// The program's global state, shared by the main window, the menu commands,
// the settings persistence and the Grid Properties dialog. All of it lives on
// the main thread.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <cstdint>

#include "model/GraphSettings.h"
#include "shell/Program.h"

extern ProgramRecord graphSettings;
extern HINSTANCE appInstance;
extern HMENU mainMenu;
extern int32_t graphDirty;   // 1: the cached picture no longer matches graphSettings

extern PRINTDLGA printSetup;
extern HWND printStatusDialog;
extern HANDLE printThreadHandle;
extern volatile LONG printInProgress;
extern volatile LONG printCancelled;

// Picture cache of the main window.
extern HBITMAP cachedBitmap;
extern RECT cachedClientRect;

// Moves the check mark of a menu group from oldId to newId and, for a function
// code, writes its name into nameBuffer (which may be null otherwise).
void SetGraphMethod(int32_t oldId, int32_t newId, char* nameBuffer);
// Flips a 0/1 flag, sets the item's check mark to match and invalidates the window.
void ToggleMenuFlag(int32_t id, RecordInteger& flag, HWND window);
// Caption: functionName followed by " - Curvello".
void UpdateTitle(HWND window, const ProgramRecord& settings);
