// The raster surface's own bitmap font: fixed-width cells as high as the
// system font's, each holding a 5 x 9 glyph (7 rows above the baseline, 2 of
// descent). Characters outside printable ASCII show an empty box.
#pragma once

#include <cstdint>

constexpr int32_t RASTER_FONT_CELL_WIDTH = 7;
constexpr int32_t RASTER_FONT_CELL_HEIGHT = 16;
constexpr int32_t RASTER_GLYPH_WIDTH = 5;
constexpr int32_t RASTER_GLYPH_HEIGHT = 9;
// Where the glyph sits inside its cell.
constexpr int32_t RASTER_GLYPH_LEFT = 1;
constexpr int32_t RASTER_GLYPH_TOP = 4;
// Text is drawn in black, as the system font draws on a fresh device context.
constexpr uint32_t RASTER_TEXT_COLOR = 0x00000000;

struct RasterGlyph {
    char character;
    // One text per row, '#' for a pixel in the text colour, '.' for none.
    const char* rows[RASTER_GLYPH_HEIGHT];
};

const RasterGlyph& GlyphForCharacter(char character);
