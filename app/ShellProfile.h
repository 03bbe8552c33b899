// What one program does differently from the other below the window: one
// profile per program, chosen by the build (app/Program.h).
#pragma once

#include <windows.h>

#include <cstdint>

#include "app/RegistryLayout.h"
#include "model/Edition.h"

// A refusal while printing: the box's text and caption.
struct Refusal {
    const char* text;
    const char* caption;
};

template <class Record>
struct ShellProfile {
    const Edition& edition;  // defaults and drawing: the record type chooses them
    const char* className;
    const char* classIcon;  // the icon resource the class names
    Refusal exitRefusal;    // WM_CLOSE and Exit while printing
    int32_t piCursorAway;   // pi insertion, pointer away from a value box
    // The main window answers WM_GETOBJECT with the graph in words
    // (shell/AccessibleGraph.cpp, in the programs that set this only).
    bool describesGraph;
    // The settings store: records in and out, no window. Reading takes what
    // is stored over what `settings` and `placement` hold, and is false when
    // there is no key to read.
    bool (*readSettings)(HINSTANCE instance, Record& settings, WindowPlacement& placement);
    void (*writeSettings)(HINSTANCE instance, const Record& settings, const WindowPlacement& placement);
    void (*loadCustomColors)(COLORREF colors[CUSTOM_COLOR_COUNT]);
    void (*saveCustomColors)(const COLORREF colors[CUSTOM_COLOR_COUNT]);
};
