// The registry store of curvello.exe: the graph, the window placement and the
// colour chooser's custom colours under HKEY_CURRENT_USER. Records in and
// out; what the window shows of them is LoadSettings's (shell/Persistence.h).
#pragma once

#include <windows.h>

#include "app/RegistryLayout.h"
#include "model/GraphSettings.h"

// Takes what the settings key holds over `settings` and `placement`; false,
// with both untouched, when the key cannot be opened.
bool ReadRegistrySettings(HINSTANCE instance, GraphSettings& settings, WindowPlacement& placement);
void WriteRegistrySettings(HINSTANCE instance, const GraphSettings& settings, const WindowPlacement& placement);
void LoadCustomColors(COLORREF colors[CUSTOM_COLOR_COUNT]);
void SaveCustomColors(const COLORREF colors[CUSTOM_COLOR_COUNT]);
