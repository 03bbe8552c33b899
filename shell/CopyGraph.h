// Copy Graph: the picture at the client size on the clipboard.
#pragma once

#include <windows.h>

// Puts the picture on the clipboard as CF_DIB and CF_ENHMETAFILE in one
// opening; when the clipboard is held by another program or the picture
// cannot be made, one message box says so and the clipboard stays as it was.
void CopyGraph(HWND window);
