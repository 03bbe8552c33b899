// WritePng read back with libpng: an 8-bit RGB image of the surface's size
// whose bytes are the COLORREFs' red, green and blue.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "render/Png.h"
#include "render/RasterSurface.h"

namespace {

struct ReadImage {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    std::vector<png_byte> rgb;
};

bool ReadPng(const std::string& path, ReadImage& image)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool read = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        image.width = png_get_image_width(png, info);
        image.height = png_get_image_height(png, info);
        image.bitDepth = png_get_bit_depth(png, info);
        image.colorType = png_get_color_type(png, info);
        image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
        for (png_uint_32 y = 0; y < image.height; ++y) {
            png_read_row(png, image.rgb.data() + static_cast<size_t>(y) * image.width * 3, nullptr);
        }
        read = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return read;
}

TEST(WritePng, WritesTheSurfaceAsRgb)
{
    RasterSurface surface(3, 2, 0x00000000);
    surface.SetPixelV(0, 0, 0x000000FF); // red
    surface.SetPixelV(1, 0, 0x0000FF00); // green
    surface.SetPixelV(2, 0, 0x00FF0000); // blue
    surface.SetPixelV(0, 1, 0x00563412); // red 0x12, green 0x34, blue 0x56
    surface.SetPixelV(2, 1, 0x00FFFFFF);
    const std::string path = testing::TempDir() + "curvello_surface.png";
    ASSERT_TRUE(WritePng(surface, path.c_str()));

    ReadImage image;
    ASSERT_TRUE(ReadPng(path, image));
    std::remove(path.c_str());
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.bitDepth, 8);
    EXPECT_EQ(image.colorType, PNG_COLOR_TYPE_RGB);
    const std::vector<png_byte> expected = {
        0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF,
        0x12, 0x34, 0x56, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
    };
    EXPECT_EQ(image.rgb, expected);
}

TEST(WritePng, RefusesWhatCannotBeWritten)
{
    RasterSurface surface(2, 2);
    EXPECT_FALSE(WritePng(surface, (testing::TempDir() + "no-such-folder/surface.png").c_str()));
    EXPECT_FALSE(WritePng(surface, nullptr));
    RasterSurface empty(0, 4);
    const std::string path = testing::TempDir() + "curvello_empty.png";
    EXPECT_FALSE(WritePng(empty, path.c_str()));
    std::remove(path.c_str());
}

} // namespace
