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
// The folder of the last picture saved, the REG_SZ "Save Folder" of the
// settings key, apart from the values of the layout (which the 16-bit program
// and the renderer read): empty when there is none or it does not fit.
void LoadSaveFolder(char (&folder)[MAX_PATH]);
void StoreSaveFolder(const char* folder);
void SaveCustomColors(const COLORREF colors[CUSTOM_COLOR_COUNT]);
