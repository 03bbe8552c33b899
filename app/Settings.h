// Settings, window placement and the colour chooser's custom colours in the
// registry of the current user.
#pragma once

#include <windows.h>

#include "model/GraphSettings.h"
#include "shell/RegistryLayout.h"

void LoadSettings(GraphSettings& settings, HWND window);
void SaveSettings(const GraphSettings& settings, HWND window);
void LoadCustomColors(COLORREF colors[CUSTOM_COLOR_COUNT]);
void SaveCustomColors(const COLORREF colors[CUSTOM_COLOR_COUNT]);
