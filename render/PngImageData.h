// The image data of a PNG file: the filtered rows through one zlib stream,
// written as IDAT chunks each time the output buffer fills, with the stream
// set up as libpng 1.6 sets it, so that the bytes are libpng's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <zlib.h>

struct PngImageData {
    std::FILE* file = nullptr;
    z_stream stream{};
    bool started = false;         // deflateInit2 succeeded: deflateEnd is owed
    bool chunkWritten = false;    // the first IDAT, which holds the stream's header, is out
    uint64_t imageBytes = 0;      // all rows with their type bytes
    std::vector<uint8_t> buffer;  // one IDAT's worth of output
};

// Starts the stream for an image of `imageBytes` filtered bytes in all;
// `level`, `memoryLevel` and `strategy` are zlib's.
bool StartImageData(PngImageData& data, std::FILE* file, uint64_t imageBytes, int level, int memoryLevel, int strategy);

// One filtered row (its type byte first) into the stream.
bool CompressImageData(PngImageData& data, const uint8_t* bytes, size_t count);

// Ends the stream and writes what is left of it.
bool FinishImageData(PngImageData& data);

// Frees the stream, finished or not.
void EndImageData(PngImageData& data);
