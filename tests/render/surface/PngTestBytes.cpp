// PngFileWriter's bytes against libpng's own encoder set up as the writer
// once set it up (filter, strategy, level and memory level as asked, a
// 64 KiB compression buffer, the palette given whole, indices packed by
// libpng): the files must be the same byte for byte, at every size, window
// and number of IDAT chunks, so that pictures written before and after stay
// the same files.
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "render/Png.h"

namespace {

struct Picture {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> colors;  // the palette, all different, in its order
    std::vector<uint32_t> pixels;  // COLORREFs, rows from the top
};

void AppendBytes(png_structp png, png_bytep data, size_t size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

// The refused filters are expected: no message for them.
[[noreturn]] void QuietError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}
void QuietWarning(png_structp, png_const_charp) {}

// The rows, one byte a pixel (the palette index, or red, green, blue), for
// libpng to pack.
void WriteLibpngRows(png_structp png, const Picture& picture, bool palette)
{
    std::vector<png_byte> row(static_cast<size_t>(picture.width) * (palette ? 1 : 3));
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            const uint32_t color = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            if (palette) {
                row[x] = static_cast<png_byte>(std::find(picture.colors.begin(), picture.colors.end(), color) -
                                               picture.colors.begin());
            } else {
                row[3 * static_cast<size_t>(x)] = static_cast<png_byte>(color & 0xFF);
                row[3 * static_cast<size_t>(x) + 1] = static_cast<png_byte>((color >> 8) & 0xFF);
                row[3 * static_cast<size_t>(x) + 2] = static_cast<png_byte>((color >> 16) & 0xFF);
            }
        }
        png_write_row(png, row.data());
    }
}

// libpng reports errors by a long jump; this frame changes nothing after it.
bool EncodeWithLibpng(png_structp png, png_infop info, std::vector<uint8_t>& out, const Picture& picture,
                      const std::vector<png_color>& entries, const PngCompression& compression, int32_t dotsPerInch)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const bool palette = picture.colors.size() <= 256;
    const size_t count = picture.colors.size();
    const int bitDepth = !palette ? 8 : count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), bitDepth,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette)
        png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    if (dotsPerInch > 0) {
        const png_uint_32 perMetre = PixelsPerMetre(dotsPerInch);
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, compression.filter);
    png_set_compression_strategy(png, compression.strategy);
    png_set_compression_level(png, compression.level);
    png_set_compression_buffer_size(png, 1 << 16);
    png_set_compression_mem_level(png, compression.memoryLevel);
    png_write_info(png, info);
    png_set_packing(png);
    WriteLibpngRows(png, picture, palette);
    png_write_end(png, info);
    return true;
}

// libpng writes the picture as the writer did when it wrote through it.
std::vector<uint8_t> LibpngBytes(const Picture& picture, const PngCompression& compression, int32_t dotsPerInch)
{
    std::vector<png_color> entries;
    for (uint32_t color : picture.colors) {
        entries.push_back(png_color{static_cast<png_byte>(color & 0xFF), static_cast<png_byte>((color >> 8) & 0xFF),
                                    static_cast<png_byte>((color >> 16) & 0xFF)});
    }
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    png_infop info = png_create_info_struct(png);
    if (!EncodeWithLibpng(png, info, out, picture, entries, compression, dotsPerInch))
        out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

// The writer's file, its rows given in bands of `bandRows`.
std::vector<uint8_t> WriterBytes(const Picture& picture, const PngCompression& compression, int32_t dotsPerInch,
                                 int32_t bandRows)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        return {};
    PngFileWriter writer;
    writer.SetDotsPerInch(dotsPerInch);
    bool written = writer.Open(file, nullptr, picture.width, picture.height, picture.colors, compression);
    for (int32_t top = 0; written && top < picture.height; top += bandRows) {
        const int32_t rows = std::min(bandRows, picture.height - top);
        written = writer.WriteRows(picture.pixels.data() + static_cast<size_t>(top) * picture.width, rows);
    }
    written = writer.Close() && written;
    std::vector<uint8_t> bytes;
    std::rewind(file);
    for (int c = std::fgetc(file); written && c != EOF; c = std::fgetc(file))
        bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(file);
    return bytes;
}

enum class Pattern {
    Noise,    // any palette colour anywhere: little to compress, many IDATs when large
    Stripes,  // runs of one colour, shifted from row to row: long matches
    Graph,    // one background and a few lines, as the painter's pictures are
    Echo,     // noise whose last row ends with the start of the image: one far match
};

Picture MakePicture(int32_t width, int32_t height, size_t colors, Pattern pattern, uint32_t seed)
{
    std::mt19937 random(seed);
    Picture picture{width, height, {}, {}};
    while (picture.colors.size() < colors) {
        const uint32_t color = random() & 0xFFFFFF;
        if (std::find(picture.colors.begin(), picture.colors.end(), color) == picture.colors.end())
            picture.colors.push_back(color);
    }
    std::vector<size_t> indices;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            size_t index = 0;
            if (pattern == Pattern::Noise)
                index = random() % colors;
            else if (pattern == Pattern::Stripes)
                index = static_cast<size_t>((x + 3 * y) / 5) % colors;
            else if (pattern == Pattern::Echo)
                // The last 60 bytes of the image data are its first (the first
                // row's type byte, 0, then its first 59 indices).
                index = y < height - 1 || x < width - 60 ? random() % colors
                        : x == width - 60                ? 0
                                                         : indices[x - (width - 59)];
            else
                index = x == width / 3 || y == height / 2 || (x * 7 + y * 3) % 97 == 0 ? 1 + (x + y) % (colors - 1) : 0;
            indices.push_back(index % colors);
            picture.pixels.push_back(picture.colors[index % colors]);
        }
    }
    return picture;
}

// Sizes at the edges of libpng's choices: one row or column (which leave out
// filters), every bit depth and RGB, the filtered image at and beside the
// sizes where the window halves (its bytes plus 262 at a power of two,
// 16384 in all) and beside those where the header's window halves, and
// pictures large enough for several 64 KiB IDATs. 486x8 at 8 bits holds
// 487 * 8 = 3896 bytes: a window of 8 KiB, as 3896 + 262 > 4096, and its echo
// lies 3836 bytes back, beyond the reach of a 4 KiB window (4096 - 262).
// Graphs at 1, 2, 4 and 8 bits, whose long runs of one colour the writer
// fills a block at a time, of widths that leave a short block at the end.
struct SizeCase {
    int32_t width;
    int32_t height;
    size_t colors;  // 1 bit for 2, 2 for 4, 4 for 16, 8 up to 256, RGB beyond
    Pattern pattern;
};
const SizeCase SIZE_CASES[] = {
    {1, 1, 1, Pattern::Noise},        {1, 1, 300, Pattern::Noise},     {2, 1, 2, Pattern::Noise},
    {1, 2, 2, Pattern::Noise},        {3, 7, 3, Pattern::Stripes},     {7, 3, 5, Pattern::Noise},
    {9, 4, 2, Pattern::Stripes},      {37, 23, 9, Pattern::Graph},     {100, 1, 17, Pattern::Noise},
    {1, 100, 17, Pattern::Noise},     {15, 16, 17, Pattern::Noise},    {256, 1, 17, Pattern::Noise},
    {127, 64, 17, Pattern::Noise},    {8192, 1, 17, Pattern::Noise},   {129, 61, 17, Pattern::Noise},
    {7930, 1, 17, Pattern::Stripes},  {7931, 1, 17, Pattern::Stripes}, {127, 128, 256, Pattern::Noise},
    {128, 128, 256, Pattern::Noise},  {16383, 1, 200, Pattern::Noise}, {16384, 1, 200, Pattern::Noise},
    {333, 250, 8, Pattern::Graph},    {640, 480, 6, Pattern::Graph},   {1000, 700, 256, Pattern::Noise},
    {300, 300, 1000, Pattern::Noise}, {701, 3, 4, Pattern::Stripes},   {1920, 40, 16, Pattern::Noise},
    {5, 5000, 2, Pattern::Noise},     {486, 8, 256, Pattern::Echo},    {200, 200, 257, Pattern::Stripes},
    {32767, 2, 3, Pattern::Graph},    {203, 40, 2, Pattern::Graph},    {150, 30, 4, Pattern::Graph},
    {250, 40, 100, Pattern::Graph},
};

TEST(PngFileWriter, WritesLibpngsBytesAtEverySize)
{
    uint32_t seed = 1;
    for (const SizeCase& size : SIZE_CASES) {
        const Picture picture = MakePicture(size.width, size.height, size.colors, size.pattern, seed++);
        for (int32_t dotsPerInch : {0, 96, 300}) {
            const std::vector<uint8_t> expected = LibpngBytes(picture, PNG_COMPRESSION, dotsPerInch);
            ASSERT_FALSE(expected.empty());
            EXPECT_TRUE(WriterBytes(picture, PNG_COMPRESSION, dotsPerInch, 7) == expected)
                << size.width << "x" << size.height << ", " << size.colors << " colours, " << dotsPerInch << " dpi";
        }
    }
}

// The other filters, strategies, levels and memory levels the bench weighs,
// on pictures that give each filter of libpng's choice rows to win.
TEST(PngFileWriter, WritesLibpngsBytesForEveryCompression)
{
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                           PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_FILTER_UP | PNG_FILTER_PAETH,
                           PNG_ALL_FILTERS};
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE, Z_HUFFMAN_ONLY};
    const SizeCase sizes[] = {{1, 1, 2, Pattern::Noise},      {1, 40, 300, Pattern::Stripes},
                              {40, 1, 300, Pattern::Stripes}, {61, 47, 300, Pattern::Stripes},
                              {83, 29, 17, Pattern::Graph},   {300, 220, 5, Pattern::Noise}};
    // The PNG filter bits are libpng's, so that the bench's choices mean what they meant.
    static_assert(PNG_ROW_FILTER_NONE == PNG_FILTER_NONE && PNG_ROW_FILTER_SUB == PNG_FILTER_SUB &&
                  PNG_ROW_FILTER_UP == PNG_FILTER_UP && PNG_ROW_FILTER_AVERAGE == PNG_FILTER_AVG &&
                  PNG_ROW_FILTER_PAETH == PNG_FILTER_PAETH && PNG_ROW_FILTERS_ALL == PNG_ALL_FILTERS);
    uint32_t seed = 100;
    for (const SizeCase& size : sizes) {
        const Picture picture = MakePicture(size.width, size.height, size.colors, size.pattern, seed++);
        for (int filter : filters) {
            for (int strategy : strategies) {
                for (int level : {1, 6, 9}) {
                    for (int memoryLevel : {1, 8, 9}) {
                        const PngCompression compression{filter, strategy, level, memoryLevel};
                        EXPECT_TRUE(WriterBytes(picture, compression, 0, 64) == LibpngBytes(picture, compression, 0))
                            << size.width << "x" << size.height << ", filter " << filter << ", strategy " << strategy
                            << ", level " << level << ", memory level " << memoryLevel;
                    }
                }
            }
        }
    }
}

// Every value of the filter argument as libpng took it (a set of bits in its
// low byte, 0 for its default, refusing 5 to 7: then neither writes a file),
// for a palette and for RGB.
TEST(PngFileWriter, TakesEveryFilterArgumentAsLibpngDid)
{
    const Picture pictures[] = {MakePicture(23, 19, 5, Pattern::Noise, 7),
                                MakePicture(29, 17, 300, Pattern::Stripes, 8),
                                MakePicture(1, 9, 300, Pattern::Noise, 9), MakePicture(9, 1, 300, Pattern::Noise, 10)};
    for (const Picture& picture : pictures) {
        for (int filter = 0; filter < 0x200; ++filter) {
            const PngCompression compression{filter, Z_DEFAULT_STRATEGY, 6, 8};
            EXPECT_TRUE(WriterBytes(picture, compression, 0, 5) == LibpngBytes(picture, compression, 0))
                << picture.width << "x" << picture.height << ", " << picture.colors.size() << " colours, filter "
                << filter;
        }
    }
}

}  // namespace
