// The packed rows of a PNG file, as the floor programs of the PNG benchmark
// read them: the header's numbers, the palette and each row with its filter
// byte, exactly as they go into deflate. Also the safe write that
// curvello-render does: a temporary file beside the target, fsync, rename.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PackedRows {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 8;
    uint8_t colorType = 3;
    uint32_t pixelsPerMetre = 0;   // pHYs; none when 0
    std::vector<uint8_t> palette;  // three bytes an entry
    std::vector<uint8_t> rows;     // height rows of 1 + RowBytes() bytes
    size_t RowBytes() const;
};

bool SavePackedRows(const PackedRows& packed, const char* path);
bool LoadPackedRows(PackedRows& packed, const char* path);

// Writes `bytes` to a temporary file in `path`'s folder, fsyncs it and
// renames it to `path`.
bool WriteFileSafely(const char* path, const std::vector<uint8_t>& bytes);
