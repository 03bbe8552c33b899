// curvello.exe: the 32-bit program, version 1.6.
#pragma once

#include "app/RegistryStore.h"
#include "app/ShellProfile.h"
#include "model/GraphSettings.h"

using ProgramRecord = GraphSettings;

// Ties the shared shell to the 32-bit edition, row 0 of EDITIONS, so that row must stay first.
// Dialogs reach the colour storage through these pointers; piCursorAway stays a plain number
// because MAKEINTRESOURCE's pointer cast is not constexpr.
inline constexpr ShellProfile<GraphSettings> PROGRAM = {
    .edition = EDITIONS[0],
    .className = "Curvello Class - version 1.6 for Win32",
    .classIcon = "SINE_ZZZICON",
    .exitRefusal = {"I am currently printing a graph; wait until I am done spooling, then try to exit again.", "Exit"},
    .piCursorAway = 32648,  // IDC_NO
    .describesGraph = true,
    .readSettings = ReadRegistrySettings,
    .writeSettings = WriteRegistrySettings,
    .loadCustomColors = LoadCustomColors,
    .saveCustomColors = SaveCustomColors,
};
