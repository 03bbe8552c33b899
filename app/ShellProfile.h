// What the shell of one program does differently from the other's: one
// profile per program, chosen by the build (shell/Program.h).
#pragma once

#include <windows.h>

#include <cstdint>

#include "model/Edition.h"

// A refusal while printing: the box's text and caption.
struct Refusal {
    const char* text;
    const char* caption;
};

template <class Record>
struct ShellProfile {
    const Edition& edition;            // defaults and drawing: the record type chooses them
    const char* className;
    const char* classIcon;             // the icon resource the class names
    Refusal exitRefusal;               // WM_CLOSE and Exit while printing
    int32_t piCursorAway;              // pi insertion, pointer away from a value box
    // The settings store.
    void (*loadSettings)(Record& settings, HWND window);
    void (*saveSettings)(const Record& settings, HWND window);
    void (*loadCustomColors)(COLORREF colors[16]);
    void (*saveCustomColors)(const COLORREF colors[16]);
    // Print Graph: the job on a worker, or on the main thread.
    void (*printGraph)(HWND mainWindow);
};
