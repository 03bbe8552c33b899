// LoadSettings and SaveSettings: the program's settings store (its profile's)
// composed with what the main window shows of the record: the check marks,
// the caption and the window's placement.
#pragma once

#include <windows.h>

#include "app/Program.h"

// Defaults, then what the store holds; then the check marks of the four menu
// groups, the caption and, when there was a key to read, the stored placement.
// Ends with graphDirty set.
void LoadSettings(ProgramRecord& settings, HWND window);
// The record and the window's normal rectangle into the store.
void SaveSettings(const ProgramRecord& settings, HWND window);
