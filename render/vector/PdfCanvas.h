// PDF written as the drawing is played: the page's content stream deflated
// as it goes, its length an object after it, and the cross-reference table
// from the offsets counted on the way, so that nothing the size of the page
// is held. The page is width x height pixels at `dotsPerInch`, drawn in
// pixel units; text in Helvetica, which the viewer supplies. Nothing that
// changes from run to run is written: no date unless SOURCE_DATE_EPOCH gives one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "render/vector/FileOutput.h"
#include "render/vector/VectorPicture.h"

class PdfCanvas final : public VectorCanvas {
public:
    // Writes the objects before the content; `sourceDateEpoch` is the
    // environment's SOURCE_DATE_EPOCH, or null.
    PdfCanvas(std::FILE* file, int32_t width, int32_t height, int32_t dotsPerInch, const char* sourceDateEpoch);
    ~PdfCanvas() override;
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    // Ends the content and writes the rest; false when a write failed
    // (errno then the write's own) or zlib did (errno ENOMEM).
    bool Finish();

    void FillBoxes(uint32_t color, std::span<const PixelBox> boxes) override;
    void Dashes(uint32_t color, const PenPattern& pattern, std::span<const DashedBand> bands) override;
    void Text(int32_t x, int32_t y, std::string_view text, uint32_t color) override;

    struct Deflater;

private:
    void Put(std::string_view content);
    void Compress(bool last);
    void BeginObject();
    void SetFill(uint32_t color);
    void SetStroke(uint32_t color);

    FileOutput output_;
    std::unique_ptr<Deflater> deflater_;
    bool deflateFailed_ = false;
    std::string content_;  // content not yet deflated, a few KiB at most
    std::vector<uint64_t> objectOffsets_;
    uint64_t streamStart_ = 0;
    std::string date_;
    uint32_t fill_ = 0xFFFFFFFF;  // none set yet
    uint32_t stroke_ = 0xFFFFFFFF;
};
