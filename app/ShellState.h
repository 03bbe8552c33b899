// The program's global state, shared by the main window, the menu commands,
// the settings persistence, the Grid Properties dialog and printing. All of it
// lives on the main thread, except the print state that the print worker
// shares: its words are atomic, as two threads read and write them.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <atomic>
#include <cstdint>

#include "app/Program.h"
#include "model/GraphSettings.h"

extern ProgramRecord graphSettings;
extern HINSTANCE appInstance;
extern HMENU mainMenu;
extern int32_t graphDirty;  // 1: the cached picture no longer matches graphSettings

extern PRINTDLGA printSetup;  // used by one thread at a time: the worker while a job runs
extern std::atomic<HWND> printStatusDialog;
extern HANDLE printThreadHandle;
extern std::atomic<int32_t> printInProgress;  // 1 from Print Graph until the worker's last step
extern std::atomic<int32_t> printCancelled;

// Picture cache of the main window.
extern HBITMAP cachedBitmap;
extern RECT cachedClientRect;

// Moves the check mark of a menu group from oldId to newId and, for a function
// code, writes its name into nameBuffer (which may be null otherwise).
void SetGraphMethod(int32_t oldId, int32_t newId, char* nameBuffer);
// Flips a 0/1 flag, sets the item's check mark to match and invalidates the window.
// graphDirty is its callers'.
void ToggleMenuFlag(int32_t id, RecordInteger& flag, HWND window);
// functionName followed by " - Curvello", zero-filled: the caption, and the
// name of a print job.
void MakeCaption(char (&caption)[40], const ProgramRecord& settings);
void UpdateTitle(HWND window, const ProgramRecord& settings);

// graphSettings changed what `window` shows: its picture is redrawn at the
// next paint, which the invalidation brings.
void GraphChanged(HWND window);

// A beep, then an exclamation box owned by `owner`.
void Refuse(HWND owner, const char* text, const char* caption);
