// Save Graph As: the picture at the client size into a PNG, SVG or EMF file.
#pragma once

#include <windows.h>

// Asks for the file with the Save As dialog, opened in the folder of the last
// save, and writes it; a file that cannot be written keeps its old content,
// and one message box names it and the reason.
void SaveGraphAs(HWND window);
