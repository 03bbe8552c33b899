// The picture of the graph at the client area's size, drawn through GDI for
// the clipboard and for files: a packed DIB of the window's pixels and an
// enhanced metafile of the same drawing.
#pragma once

#include <windows.h>

#include "app/Program.h"

// The client area's size; false when it has none.
bool ClientSize(HWND window, int32_t& width, int32_t& height);

// A movable global block holding a BITMAPINFOHEADER and 24-bit rows, bottom
// row first, of the picture drawn on a bitmap like the window's cached one:
// the window's pixels. Null when GDI or memory fails.
HGLOBAL MakePackedDib(HWND window, int32_t width, int32_t height, const ProgramRecord& settings);

// The same drawing recorded in an enhanced metafile whose frame is the
// picture's size on the window's screen. Null on failure.
HENHMETAFILE MakeMetafile(HWND window, int32_t width, int32_t height, const ProgramRecord& settings);
