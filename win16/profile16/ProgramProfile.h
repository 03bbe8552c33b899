// curvello16.exe: the Windows 3.1 program, version 1.8, built here as a
// second Win32 program that behaves as that one does.
#pragma once

#include "app/ShellProfile.h"
#include "win16/DatabaseSettings.h"
#include "win16/GraphSettings16.h"

using ProgramRecord = GraphSettings16;

inline constexpr ShellProfile<GraphSettings16> PROGRAM = {
    .edition = EDITIONS[1],
    .className = "Curvello Class - version 1.8 for Win16",
    // Not among the program's resources: the class ends up without an icon.
    .classIcon = "SINE_LARGEICON",
    // The one box for WM_CLOSE, Exit and Print Graph while printing.
    .exitRefusal = {"I am currently printing a graph; please wait until I am done printing...", "Printing in Progress"},
    .piCursorAway = 32512,  // IDC_ARROW
    // Windows 3.1 had no accessible objects: the window keeps the system's.
    .describesGraph = false,
    .readSettings = ReadDatabaseSettings,
    .writeSettings = WriteDatabaseSettings,
    .loadCustomColors = LoadDatabaseCustomColors,
    .saveCustomColors = SaveDatabaseCustomColors,
};
