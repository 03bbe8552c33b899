// Settings, window placement and custom colours of the 16-bit program in the
// registration database: texts only, one subkey per value.
#pragma once

#include <windows.h>

#include "app/RegistryLayout.h"
#include "win16/GraphSettings16.h"

// The same key paths as the registry's, under HKEY_CLASSES_ROOT.
constexpr const char* DATABASE_SETTINGS_KEY = SETTINGS_KEY;
constexpr const char* DATABASE_CUSTOM_COLORS_KEY = CUSTOM_COLORS_KEY;

// Takes what the settings key holds over `settings` and `placement`; false,
// with both untouched, when the key cannot be opened. The placement is stored
// in 16 bits, as its low words.
bool ReadDatabaseSettings(HINSTANCE instance, GraphSettings16& settings, WindowPlacement& placement);
void WriteDatabaseSettings(HINSTANCE instance, const GraphSettings16& settings, const WindowPlacement& placement);
void LoadDatabaseCustomColors(COLORREF colors[CUSTOM_COLOR_COUNT]);
void SaveDatabaseCustomColors(const COLORREF colors[CUSTOM_COLOR_COUNT]);
