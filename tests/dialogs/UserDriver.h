// Drives the real main window and its modal windows as a user would: real
// mouse and keyboard input, one step at a time from a timer of the main thread.
//
// A timer message comes only when the thread's queue holds no input, no posted
// message and no paint, so each step sees what the previous step's input did.
// Steps run inside whatever modal loop is running (the dialog's, a message
// box's, the colour chooser's), and act only by input or posted messages, so
// that no step runs a modal loop itself.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct UserStep {
    std::string what;           // named in the failure when the step never gets done
    std::function<bool()> act;  // tried at each turn until it returns true
};

// Runs the steps in order with the main window's message loop (accelerators
// of "GRAPH" included) until the last is done. A step that waits for more
// than ten seconds fails the test; every modal window is then closed.
void RunUserSteps(HWND mainWindow, const std::vector<UserStep>& steps);

// Real input.
void MovePointerTo(POINT screenPoint);
void PressKey(WORD virtualKey);
void PressKeyWithAlt(WORD virtualKey);
void TypeText(const char* text);

POINT CentreOf(HWND window);
// A click as a step: the pointer moves to `where()`, and once the system
// reports it there, the left button goes down and up.
UserStep ClickStep(std::string what, std::function<POINT()> where);
// Moves the pointer and is done once the system reports it there.
UserStep MoveStep(std::string what, std::function<POINT()> where);

// Windows of this thread.
HWND FindGridPropertiesDialog();
// The "Range Error" message box owned by `dialog`, or null.
HWND FindRangeError(HWND dialog);
// The text of a message box.
std::string MessageBoxText(HWND box);
// The colour chooser owned by `dialog`, or null.
HWND FindColorChooser(HWND dialog);
// A child of `parent` whose text is `text`, or null.
HWND ChildWithText(HWND parent, const char* text);
// True when a dialog other than the Grid Properties dialog is showing.
bool OtherModalWindowShowing();

std::string WindowText(HWND window);
std::string BoxText(HWND dialog, int id);
// The cursor the system shows now.
HCURSOR CurrentCursor();
// The colour of one pixel of a window's client area, as it shows.
COLORREF PixelOf(HWND window, int x, int y);
