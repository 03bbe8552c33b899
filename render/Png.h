// Writing pictures as PNG files: with a palette of the smallest bit depth
// that holds their colours, or as 8-bit RGB where they hold more than 256.
// The rows may come a band at a time, so that a picture need never be held
// whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "render/PngRowFilter.h"

// Writes `height` rows of `width` COLORREFs, one after another from the
// top, to `path`; false when the file cannot be written.
bool WritePng(const uint32_t* pixels, int32_t width, int32_t height, const char* path);

// Bits per palette index for `count` colours: 1, 2, 4 or 8; 0 beyond 256.
int32_t PaletteBitDepth(size_t count);

// How the rows are compressed: the PNG row filters they may take (bits
// PNG_ROW_FILTER_NONE ...), a zlib strategy, level and memory level. The
// default was chosen by measurement (README, "Speed").
struct PngCompression {
    int filter;
    int strategy;
    int level;
    int memoryLevel;
};
extern const PngCompression PNG_COMPRESSION;

// A PNG file written row by row from the top. Every colour of the rows must
// be one of the colours given at Open.
class PngFileWriter {
public:
    PngFileWriter() = default;
    ~PngFileWriter();
    PngFileWriter(const PngFileWriter&) = delete;
    PngFileWriter& operator=(const PngFileWriter&) = delete;

    // The physical size in a pHYs chunk, pixels per inch; none when 0 (the
    // default). Takes effect at Open.
    void SetDotsPerInch(int32_t dotsPerInch) { dotsPerInch_ = dotsPerInch; }
    // To `file` (not closed here) or, with none, to the file at `path`.
    bool Open(std::FILE* file, const char* path, int32_t width, int32_t height, const std::vector<uint32_t>& colors,
              const PngCompression& compression = PNG_COMPRESSION);
    // The next `count` rows of COLORREFs, each `width` long, one after another.
    bool WriteRows(const uint32_t* rows, int32_t count);
    // Ends the image; false when anything went wrong on the way.
    bool Close();

private:
    struct Writer;
    Writer* writer_ = nullptr;
    int32_t dotsPerInch_ = 0;
};

// Pixels per metre of `dotsPerInch`, rounded, as pHYs holds them.
uint32_t PixelsPerMetre(int32_t dotsPerInch);
