// Helvetica's advance widths, for scaling a line of text in PDF to its
// cells without the font at hand (the viewer supplies Helvetica).
#pragma once

#include <cstdint>

// In 1/1000 of the font size, by WinAnsiEncoding code.
extern const uint16_t HELVETICA_WIDTHS[256];
