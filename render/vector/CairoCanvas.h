// PDF and EPS through cairo's own surfaces. Pages are width / dpi by
// height / dpi inches, drawn in pixel units; nothing that changes from run
// to run is written: no creation date unless SOURCE_DATE_EPOCH gives one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "render/vector/VectorPicture.h"

enum class CairoFormat {
    Pdf,
    Eps
};

class CairoCanvas final : public VectorCanvas {
public:
    // `sourceDateEpoch` is the environment's SOURCE_DATE_EPOCH, or null.
    CairoCanvas(std::FILE* file, CairoFormat format, int32_t width, int32_t height, int32_t dotsPerInch,
                const char* sourceDateEpoch);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    // Ends the document and writes what is left; false when cairo or a write
    // failed, errno then ENOMEM when cairo ran out of memory, EINVAL for its
    // other errors, and the write's own for a failed write.
    bool Finish();

    void FillBoxes(uint32_t color, std::span<const PixelBox> boxes) override;
    void Dashes(uint32_t color, const PenPattern& pattern, std::span<const DashedBand> bands) override;
    void Text(int32_t x, int32_t y, std::string_view text, uint32_t color) override;

    struct Output;

private:
    Output* output_;
    struct _cairo_surface* surface_ = nullptr;
    struct _cairo* cairo_ = nullptr;
};

// SOURCE_DATE_EPOCH as seconds since 1970, when it is a whole number from 0
// up to the year 9999; false otherwise (ignored, as by other tools).
bool ParseSourceDateEpoch(const char* text, int64_t& seconds);
// The date as ISO 8601 in UTC, "2024-05-01T12:00:00", as cairo's PDF metadata takes it.
std::string IsoDate(int64_t seconds);
// A PostScript file's %%CreationDate line replaced by `line` (or taken out when empty).
std::string WithCreationDate(std::string postScript, const std::string& line);
