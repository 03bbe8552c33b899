// png-floor-libpng: the floor of a small PNG's whole process, a program that
// links libpng and zlib and writes a PNG from rows it was given, with the
// settings curvello-render uses, as safely (temporary file, fsync, rename).
//   png-floor-libpng --unpack IN.png ROWS   the rows of IN.png (read with libpng) into ROWS
//   png-floor-libpng ROWS OUT.png           ROWS written as OUT.png by libpng
//   png-floor-libpng --plain ROWS OUT.png   the same straight into OUT.png, without
//                                           the temporary file and fsync
// Only the second is timed; for the renderer's own pictures OUT.png is IN.png byte for byte.
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "render/Png.h"
#include "tools/bench/PackedRows.h"

namespace {

bool Unpack(const char* in, const char* out)
{
    std::FILE* file = std::fopen(in, "rb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PackedRows packed;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    packed.width = png_get_image_width(png, info);
    packed.height = png_get_image_height(png, info);
    packed.bitDepth = png_get_bit_depth(png, info);
    packed.colorType = png_get_color_type(png, info);
    png_colorp colors = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colors, &count) != 0) {
        for (int i = 0; i < count; ++i)
            packed.palette.insert(packed.palette.end(), {colors[i].red, colors[i].green, colors[i].blue});
    }
    png_uint_32 x = 0;
    png_uint_32 y = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &x, &y, &unit) != 0)
        packed.pixelsPerMetre = x;
    const size_t rowBytes = packed.RowBytes();
    packed.rows.assign((rowBytes + 1) * packed.height, 0);
    for (png_uint_32 row = 0; row < packed.height; ++row)
        png_read_row(png, packed.rows.data() + row * (rowBytes + 1) + 1, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return SavePackedRows(packed, out);
}

void Append(png_structp png, png_bytep data, png_size_t size)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + size);
}

void NoFlush(png_structp) {}

bool WritePlainly(const char* path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

bool Write(const char* in, const char* out, bool safely)
{
    PackedRows packed;
    if (!LoadPackedRows(packed, in))
        return false;
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, Append, NoFlush);
    // The renderer's settings: no row filter, deflate at its level, memory
    // level and strategy, and libpng's IDATs of the 64 KiB it writes.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, PNG_COMPRESSION.level);
    png_set_compression_mem_level(png, PNG_COMPRESSION.memoryLevel);
    png_set_compression_strategy(png, PNG_COMPRESSION.strategy);
    png_set_compression_buffer_size(png, 1 << 16);
    png_set_IHDR(png, info, packed.width, packed.height, packed.bitDepth, packed.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    std::vector<png_color> colors;
    for (size_t i = 0; i + 2 < packed.palette.size(); i += 3)
        colors.push_back({packed.palette[i], packed.palette[i + 1], packed.palette[i + 2]});
    if (!colors.empty())
        png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    if (packed.pixelsPerMetre != 0)
        png_set_pHYs(png, info, packed.pixelsPerMetre, packed.pixelsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    const size_t rowBytes = packed.RowBytes();
    for (png_uint_32 row = 0; row < packed.height; ++row)
        png_write_row(png, packed.rows.data() + row * (rowBytes + 1) + 1);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return safely ? WriteFileSafely(out, bytes) : WritePlainly(out, bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--unpack") == 0)
        return Unpack(argv[2], argv[3]) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "--plain") == 0)
        return Write(argv[2], argv[3], false) ? 0 : 1;
    if (argc == 3)
        return Write(argv[1], argv[2], true) ? 0 : 1;
    std::fputs("usage: png-floor-libpng --unpack IN.png ROWS | png-floor-libpng [--plain] ROWS OUT.png\n", stderr);
    return 2;
}
