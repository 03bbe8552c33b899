// Fuzz target: a picture of up to 300 colours, in runs of one colour as a
// graph's rows have them, written by the PNG writer a few rows at a time and
// read back with zlib alone: the file must hold exactly the picture's pixels,
// through its palette at the depth the colours need, or as RGB beyond 256.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/Png.h"

namespace {

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint32_t Byte() { return at < size ? data[at++] : 0; }
};

uint32_t BigEndian(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The pixels of a PNG that the writer made, as COLORREFs; traps on anything
// it should not have written.
std::vector<uint32_t> ReadBack(const std::string& file, int32_t width, int32_t height, size_t colorCount)
{
    Check(file.size() > 8 && std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8) == 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    int bitDepth = 0;
    int colorType = 0;
    std::vector<uint32_t> palette;
    std::string compressed;
    bool ended = false;
    for (size_t at = 8; at < file.size();) {
        Check(at + 12 <= file.size() && !ended);
        const uint32_t length = BigEndian(bytes + at);
        Check(at + 12 + length <= file.size());
        const std::string type(file.data() + at + 4, 4);
        const uint8_t* body = bytes + at + 8;
        Check(crc32(crc32(0, bytes + at + 4, 4), body, length) == BigEndian(body + length));
        if (type == "IHDR") {
            Check(length == 13 && BigEndian(body) == uint32_t(width) && BigEndian(body + 4) == uint32_t(height));
            bitDepth = body[8];
            colorType = body[9];
        } else if (type == "PLTE") {
            for (uint32_t i = 0; i + 3 <= length; i += 3)
                palette.push_back(body[i] | (body[i + 1] << 8) | (body[i + 2] << 16));
        } else if (type == "IDAT") {
            compressed.append(reinterpret_cast<const char*>(body), length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    Check(ended && (colorType == 3 || (colorType == 2 && bitDepth == 8)));
    // The smallest depth that holds the colours given, RGB beyond 256.
    Check(colorType == 3 ? bitDepth == PaletteBitDepth(colorCount) : PaletteBitDepth(colorCount) == 0);
    const size_t pixelBits = colorType == 3 ? size_t(bitDepth) : 24;
    const size_t rowBytes = (size_t(width) * pixelBits + 7) / 8;
    std::vector<uint8_t> raw((rowBytes + 1) * size_t(height));
    uLongf rawSize = raw.size();
    Check(uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) ==
          Z_OK);
    Check(rawSize == raw.size());
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = raw.data() + size_t(y) * (rowBytes + 1);
        Check(row[0] == 0);  // the writer filters with none
        ++row;
        for (int32_t x = 0; x < width; ++x) {
            if (colorType == 2) {
                const uint8_t* p = row + 3 * size_t(x);
                pixels.push_back(p[0] | (p[1] << 8) | (p[2] << 16));
                continue;
            }
            const size_t bit = size_t(x) * size_t(bitDepth);
            const unsigned index = (row[bit / 8] >> (8 - bitDepth - bit % 8)) & ((1u << bitDepth) - 1);
            Check(index < palette.size());
            pixels.push_back(palette[index]);
        }
        // The bits after the last pixel of a row are zero.
        const size_t usedBits = size_t(width) * pixelBits;
        if (usedBits % 8 != 0)
            Check((row[rowBytes - 1] & ((1u << (8 - usedBits % 8)) - 1)) == 0);
    }
    return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input{data, size};
    const int32_t width = 1 + static_cast<int32_t>((input.Byte() << 8 | input.Byte()) % 300);
    const int32_t height = 1 + static_cast<int32_t>(input.Byte() % 16);
    const size_t colorCount = 1 + (input.Byte() << 8 | input.Byte()) % 300;
    std::vector<uint32_t> colors;
    for (size_t i = 0; i < colorCount; ++i) {
        const uint32_t color = input.Byte() | (input.Byte() << 8) | (input.Byte() << 16);
        if (std::find(colors.begin(), colors.end(), color) == colors.end())
            colors.push_back(color);
    }
    // Runs of one colour, each a colour and a length.
    std::vector<uint32_t> pixels;
    const size_t all = size_t(width) * size_t(height);
    while (pixels.size() < all) {
        const uint32_t color = colors[input.Byte() % colors.size()];
        const size_t run = input.at < input.size ? 1 + input.Byte() % 64 : all;
        pixels.insert(pixels.end(), std::min(run, all - pixels.size()), color);
    }

    char* buffer = nullptr;
    size_t length = 0;
    std::FILE* file = open_memstream(&buffer, &length);
    Check(file != nullptr);
    PngFileWriter writer;
    Check(writer.Open(file, nullptr, width, height, colors));
    for (int32_t top = 0; top < height;) {
        const int32_t rows = std::min(height - top, 1 + static_cast<int32_t>(input.Byte() % 4));
        Check(writer.WriteRows(pixels.data() + size_t(top) * size_t(width), rows));
        top += rows;
    }
    Check(writer.Close());
    std::fclose(file);
    const std::string png(buffer, length);
    std::free(buffer);
    Check(ReadBack(png, width, height, colors.size()) == pixels);
    return 0;
}
