// The main window as a screen reader sees it: the standard client object,
// named by the caption and described by the graph in words. curvello.exe only
// (PROGRAM.describesGraph).
#pragma once

#include <windows.h>

// WM_GETOBJECT: the described object for OBJID_CLIENT, DefWindowProc's answer
// for every other object.
LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam);

// Ends what the first answer began, once the window is gone (clients still
// holding the object get errors from then on).
void LeaveAccessibilityApartment();

// Tells accessibility clients that the description changed; the paint path
// calls it when it redraws the picture of a changed graph.
void ReportDescriptionChanged(HWND window);
