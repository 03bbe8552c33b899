// Settings, window placement and custom colours of the 16-bit program in the
// registration database: texts only, one subkey per value.
#pragma once

#include <windows.h>

#include "shell/RegistryLayout.h"
#include "win16/GraphSettings16.h"

// The same key paths as the registry's, under HKEY_CLASSES_ROOT.
constexpr const char* DATABASE_SETTINGS_KEY = SETTINGS_KEY;
constexpr const char* DATABASE_CUSTOM_COLORS_KEY = CUSTOM_COLORS_KEY;

void LoadDatabaseSettings(GraphSettings16& settings, HWND window);
void SaveDatabaseSettings(const GraphSettings16& settings, HWND window);
void LoadDatabaseCustomColors(COLORREF colors[CUSTOM_COLOR_COUNT]);
void SaveDatabaseCustomColors(const COLORREF colors[CUSTOM_COLOR_COUNT]);
