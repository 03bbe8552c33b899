#include "render/Png.h"

#include <csetjmp>
#include <utility>
#include <cstdio>
#include <vector>

#include <png.h>

namespace {

// Owns the file and libpng's structures. libpng reports errors by a long jump
// into WriteRows, whose frame holds nothing with a destructor.
struct PngWriter {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~PngWriter()
    {
        if (png != nullptr) {
            png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        }
        if (file != nullptr) {
            std::fclose(file);
        }
    }
};

// 0x00BBGGRR into red, green, blue bytes.
void ConvertRow(const uint32_t* colors, int32_t width, png_byte* rgb)
{
    for (int32_t x = 0; x < width; ++x) {
        const uint32_t color = colors[x];
        rgb[3 * x] = static_cast<png_byte>(color & 0xFF);
        rgb[3 * x + 1] = static_cast<png_byte>((color >> 8) & 0xFF);
        rgb[3 * x + 2] = static_cast<png_byte>((color >> 16) & 0xFF);
    }
}

bool WriteRows(PngWriter& writer, const RasterSurface& surface, std::vector<png_byte>& row)
{
    if (setjmp(png_jmpbuf(writer.png))) {
        return false;
    }
    png_init_io(writer.png, writer.file);
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(surface.Width()),
                 static_cast<png_uint_32>(surface.Height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    const uint32_t* pixels = surface.Pixels().data();
    for (int32_t y = 0; y < surface.Height(); ++y) {
        ConvertRow(pixels + static_cast<size_t>(y) * surface.Width(), surface.Width(), row.data());
        png_write_row(writer.png, row.data());
    }
    png_write_end(writer.png, writer.info);
    return true;
}

} // namespace

bool WritePng(const RasterSurface& surface, const char* path)
{
    // PNG has no empty images.
    if (surface.Width() <= 0 || surface.Height() <= 0 || path == nullptr) {
        return false;
    }
    std::vector<png_byte> row(static_cast<size_t>(surface.Width()) * 3);
    PngWriter writer;
    writer.file = std::fopen(path, "wb");
    if (writer.file == nullptr) {
        return false;
    }
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (writer.png == nullptr) {
        return false;
    }
    writer.info = png_create_info_struct(writer.png);
    if (writer.info == nullptr) {
        return false;
    }
    if (!WriteRows(writer, surface, row)) {
        return false;
    }
    return std::fclose(std::exchange(writer.file, nullptr)) == 0;
}
