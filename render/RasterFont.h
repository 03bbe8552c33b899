// The raster surface's own bitmap font: fixed-width cells as high as the
// system font's, each holding a 5 x 9 glyph (7 rows above the baseline, 2 of
// descent). Characters outside printable ASCII show an empty box.
#pragma once

#include <cstdint>

constexpr int32_t rasterFontCellWidth = 7;
constexpr int32_t rasterFontCellHeight = 16;
constexpr int32_t rasterGlyphWidth = 5;
constexpr int32_t rasterGlyphHeight = 9;
// Where the glyph sits inside its cell.
constexpr int32_t rasterGlyphLeft = 1;
constexpr int32_t rasterGlyphTop = 4;
// Text is drawn in black, as the system font draws on a fresh device context.
constexpr uint32_t rasterTextColor = 0x00000000;

struct RasterGlyph {
    char character;
    // One text per row, '#' for a pixel in the text colour, '.' for none.
    const char* rows[rasterGlyphHeight];
};

const RasterGlyph& GlyphForCharacter(char character);
