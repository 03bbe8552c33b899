// Settings, window placement and custom colours of the 16-bit program in the
// registration database: texts only, one subkey per value.
#pragma once

#include <windows.h>

#include "win16/GraphSettings16.h"

constexpr char DATABASE_SETTINGS_KEY[] = "Software\\Ferrowind\\Curvello";
constexpr char DATABASE_CUSTOM_COLORS_KEY[] = "Software\\Ferrowind\\Curvello\\Custom Colors";

void LoadDatabaseSettings(GraphSettings16& settings, HWND window);
void SaveDatabaseSettings(const GraphSettings16& settings, HWND window);
void LoadDatabaseCustomColors(COLORREF colors[16]);
void SaveDatabaseCustomColors(const COLORREF colors[16]);
