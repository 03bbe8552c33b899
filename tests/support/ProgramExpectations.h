// What the two programs built from these sources show differently, from their
// descriptions: one row per program. Shared tests are built once for each
// program and take the row of the program they are linked with.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/Program.h"

struct ProgramExpectations {
    int32_t bits;
    const char* className;
    bool classHasIcon;
    int32_t pointSonarDefault;
    const char* sonarWidthDefault;
    const char* aboutCaption;
    const char* aboutFirstLine;
    size_t aboutTexts;        // the box's controls with a text, the icon's included
    const char* exitRefusal;  // text and caption of the refusal to close while printing
    const char* exitRefusalCaption;
    LPCSTR piCursorAway;
    HKEY settingsRoot;                   // where the settings key lives
    std::vector<int16_t> aboutNoteRows;  // y of each one-line note of the About box
    const char* classIconResource;       // the icon the class names: a resource of the program or not
    uint32_t version;                    // major and minor as in VS_FIXEDFILEINFO
    const char* versionText;
};

inline const ProgramExpectations PROGRAM_EXPECTATIONS[] = {
    {32,
     "Curvello Class - version 1.6 for Win32",
     true,
     0,
     ".006",
     "About Curvello 1.6",
     "Curvello 1.6 for Windows NT and 95",
     11,
     "I am currently printing a graph; wait until I am done spooling, then try to exit again.",
     "Exit",
     IDC_NO,
     HKEY_CURRENT_USER,
     {38, 47, 56, 65, 74, 83, 92, 101},
     "SINE_ZZZICON",
     0x00010006,
     "1.6"},
    {16,
     "Curvello Class - version 1.8 for Win16",
     false,
     1,
     ".01",
     "About Curvello 1.8 (Win16)",
     "Curvello 1.8 for Windows 3.1",
     8,
     "I am currently printing a graph; please wait until I am done printing...",
     "Printing in Progress",
     IDC_ARROW,
     HKEY_CLASSES_ROOT,
     {38, 47, 56, 65, 92},
     nullptr,
     0x00010008,
     "1.8"},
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
