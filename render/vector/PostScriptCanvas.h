// Encapsulated PostScript written as the drawing is played: the header's
// bounding box is known from the size, and short procedures of the prolog
// make each box a few bytes of plain text. The page is width x height pixels
// at `dotsPerInch`: boxes and text drawn in pixel units, strokes in points
// (see Dashes); text in Helvetica, which the interpreter supplies. No date
// unless SOURCE_DATE_EPOCH gives one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "render/vector/FileOutput.h"
#include "render/vector/VectorPicture.h"

class PostScriptCanvas final : public VectorCanvas {
public:
    // Writes the header, the prolog and the page's setup; `sourceDateEpoch`
    // is the environment's SOURCE_DATE_EPOCH, or null.
    PostScriptCanvas(std::FILE* file, int32_t width, int32_t height, int32_t dotsPerInch, const char* sourceDateEpoch);

    // Ends the page and the file; false when a write failed, errno then the write's own.
    bool Finish();

    void FillBoxes(uint32_t color, std::span<const PixelBox> boxes) override;
    void Dashes(uint32_t color, const PenPattern& pattern, std::span<const DashedBand> bands) override;
    void Text(int32_t x, int32_t y, std::string_view text, uint32_t color) override;

private:
    void Put(std::string_view text);
    void Flush();
    void SetColor(uint32_t color);
    // A stroke's place in pixels as the page's points, rounded to 1/256 and
    // then to three decimals.
    std::string Point(double pixels) const;

    FileOutput output_;
    std::string buffer_;           // a few KiB at most
    double scale_;                 // points a pixel
    uint32_t color_ = 0xFFFFFFFF;  // none set yet
};
