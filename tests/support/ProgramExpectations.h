// What the two programs built from these sources show differently, from their
// descriptions: one row per program. Shared tests are built once for each
// program and take the row of the program they are linked with.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "shell/Program.h"

struct ProgramExpectations {
    int32_t bits;
    const char* className;
    bool classHasIcon;
    int32_t pointSonarDefault;
    const char* sonarWidthDefault;
    const char* aboutCaption;
    const char* aboutFirstLine;
    size_t aboutTexts;            // the box's controls with a text, the icon's included
    const char* exitRefusal;      // text and caption of the refusal to close while printing
    const char* exitRefusalCaption;
    LPCSTR piCursorAway;
    HKEY settingsRoot;            // where the settings key lives
};

inline const ProgramExpectations PROGRAM_EXPECTATIONS[] = {
    {32, "Curvello Class - version 1.6 for Win32", true, 0, ".006", "About Curvello 1.6",
     "Curvello 1.6 for Windows NT and 95", 11,
     "I am currently printing a graph; wait until I am done spooling, then try to exit again.", "Exit", IDC_NO,
     HKEY_CURRENT_USER},
    {16, "Curvello Class - version 1.8 for Win16", false, 1, ".01", "About Curvello 1.8 (Win16)",
     "Curvello 1.8 for Windows 3.1", 8, "I am currently printing a graph; please wait until I am done printing...",
     "Printing in Progress", IDC_ARROW, HKEY_CLASSES_ROOT},
};

// The row of the program this test is built for.
inline const ProgramExpectations& Expected()
{
    for (const ProgramExpectations& row : PROGRAM_EXPECTATIONS) {
        if (row.bits == PROGRAM.edition.bits) {
            return row;
        }
    }
    return PROGRAM_EXPECTATIONS[0];
}
