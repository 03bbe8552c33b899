// curvello.exe: the 32-bit program, version 1.6.
#pragma once

#include "model/GraphSettings.h"
#include "shell/Settings.h"
#include "shell/ShellProfile.h"

using ProgramRecord = GraphSettings;

// The print job on a worker (print/PrintJob.h, which names ProgramRecord).
void PrintGraph(HWND mainWindow);

inline constexpr ShellProfile<GraphSettings> PROGRAM = {
    .edition = EDITIONS[0],
    .className = "Curvello Class - version 1.6 for Win32",
    .classIcon = "SINE_ZZZICON",
    .exitRefusal = {"I am currently printing a graph; wait until I am done spooling, then try to exit again.", "Exit"},
    .piCursorAway = 32648,   // IDC_NO
    .loadSettings = LoadSettings,
    .saveSettings = SaveSettings,
    .loadCustomColors = LoadCustomColors,
    .saveCustomColors = SaveCustomColors,
    .printGraph = PrintGraph,
};
