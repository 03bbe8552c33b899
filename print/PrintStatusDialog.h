// The modeless status dialog of a print job, "PRINT_DIALOG".
#pragma once

#include <windows.h>

#include "model/GraphSettings.h"
#include "app/Program.h"

// What the dialog's four value controls show for `settings`; the connection
// text is empty for a code without a name.
const char* ConnectionText(int32_t connectMethod);
const char* OnOffText(int32_t flag);

// lParam of WM_INITDIALOG: the record printed (a ProgramRecord).
INT_PTR CALLBACK PrintStatusDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
