// SVG written directly: cairo's SVG surface sizes the picture in points and
// writes no shape-rendering, so a viewer smooths every one-pixel line. This
// writer gives the picture a pixel viewBox, crispEdges and a physical size
// (pixels at 96 dots per inch, else inches), and writes each gathered call
// of the canvas as one path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "render/vector/VectorPicture.h"

class SvgCanvas final : public VectorCanvas {
public:
    // A picture of width x height pixels at `dotsPerInch`; writes its header.
    SvgCanvas(std::FILE* file, int32_t width, int32_t height, int32_t dotsPerInch);
    // Ends the document; false when any write failed.
    bool Finish();

    void FillBoxes(uint32_t color, std::span<const PixelBox> boxes) override;
    void Dashes(uint32_t color, const PenPattern& pattern, std::span<const DashedBand> bands) override;
    void Text(int32_t x, int32_t y, std::string_view text, uint32_t color) override;

private:
    void Write(const std::string& text);

    std::FILE* file_;
    std::string buffer_;
};

// "#rrggbb" of a COLORREF (0x00BBGGRR).
std::string SvgColor(uint32_t color);
// Inches of `pixels` at `dotsPerInch`, cut down to nine decimals at most, and
// further while the nearest float times `dotsPerInch` exceeds `pixels`.
std::string InchesText(int32_t pixels, int32_t dotsPerInch);
// The width or height attribute: "640px" at 96 dots per inch, else inches.
std::string SvgLength(int32_t pixels, int32_t dotsPerInch);
