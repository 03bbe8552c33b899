// The Grid Properties dialog "PROPERTIES": the twelve values and eight colours.
#pragma once

#include <windows.h>

#include "app/Program.h"

extern ProgramRecord editSettings;    // what the dialog's controls edit
extern ProgramRecord backupSettings;  // graphSettings as it was at opening

INT_PTR CALLBACK GridPropertiesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
