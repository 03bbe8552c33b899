// WritePng and PngFileWriter read back with libpng: an image of the surface's
// size whose pixels, expanded to RGB, are the COLORREFs' red, green and blue;
// with a palette of the smallest bit depth for up to 256 colours.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "model/CommandIds.h"
#include "model/GraphSettings.h"
#include "render/DisplayList.h"
#include "render/DrawingColors.h"
#include "render/GraphPainter.h"
#include "render/Png.h"
#include "render/RasterSurface.h"

namespace {

// The rows of a surface that holds the whole picture.
bool WriteSurface(const RasterSurface& surface, const char* path)
{
    return WritePng(surface.Pixels().data(), surface.Width(), surface.Height(), path);
}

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
        // Palette indices of any depth come back as RGB bytes.
        png_set_expand(png);
        png_set_packing(png);
        png_read_update_info(png, info);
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

// The bytes a COLORREF picture must decode to: red, green, blue per pixel.
std::vector<png_byte> RgbOf(const uint32_t* colors, size_t count)
{
    std::vector<png_byte> rgb;
    for (size_t i = 0; i < count; ++i) {
        rgb.push_back(static_cast<png_byte>(colors[i] & 0xFF));
        rgb.push_back(static_cast<png_byte>((colors[i] >> 8) & 0xFF));
        rgb.push_back(static_cast<png_byte>((colors[i] >> 16) & 0xFF));
    }
    return rgb;
}

TEST(WritePng, WritesTheSurfaceWithAPalette)
{
    RasterSurface surface(3, 2, 0x00000000);
    surface.SetPixelV(0, 0, 0x000000FF);  // red
    surface.SetPixelV(1, 0, 0x0000FF00);  // green
    surface.SetPixelV(2, 0, 0x00FF0000);  // blue
    surface.SetPixelV(0, 1, 0x00563412);  // red 0x12, green 0x34, blue 0x56
    surface.SetPixelV(2, 1, 0x00FFFFFF);
    const std::string path = testing::TempDir() + "curvello_surface.png";
    ASSERT_TRUE(WriteSurface(surface, path.c_str()));

    ReadImage image;
    ASSERT_TRUE(ReadPng(path, image));
    std::remove(path.c_str());
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    // Six colours: four bits an index.
    EXPECT_EQ(image.bitDepth, 4);
    EXPECT_EQ(image.colorType, PNG_COLOR_TYPE_PALETTE);
    const std::vector<png_byte> expected = {
        0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x12, 0x34, 0x56, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
    };
    EXPECT_EQ(image.rgb, expected);
}

// A palette index takes the fewest bits that count the colours: 2 colours 1
// bit, 3 and 4 two, 5 to 16 four, 17 to 256 eight; more are written as RGB.
TEST(WritePng, BitDepthFollowsTheNumberOfColours)
{
    struct Row {
        int32_t colors;
        int bitDepth;
        int colorType;
    };
    const Row rows[] = {{1, 1, PNG_COLOR_TYPE_PALETTE},  {2, 1, PNG_COLOR_TYPE_PALETTE},
                        {3, 2, PNG_COLOR_TYPE_PALETTE},  {4, 2, PNG_COLOR_TYPE_PALETTE},
                        {5, 4, PNG_COLOR_TYPE_PALETTE},  {16, 4, PNG_COLOR_TYPE_PALETTE},
                        {17, 8, PNG_COLOR_TYPE_PALETTE}, {256, 8, PNG_COLOR_TYPE_PALETTE},
                        {257, 8, PNG_COLOR_TYPE_RGB},    {1000, 8, PNG_COLOR_TYPE_RGB}};
    for (const Row& row : rows) {
        // 37 columns, so that the last byte of a packed row is partly used.
        const int32_t width = 37;
        const int32_t height = (row.colors + width - 1) / width + 2;
        RasterSurface surface(width, height, 0x00000000);
        for (int32_t i = 0; i < row.colors; ++i)
            surface.SetPixelV(i % width, i / width, static_cast<uint32_t>(i) * 0x00010307u);
        const std::string path = testing::TempDir() + "curvello_depth.png";
        ASSERT_TRUE(WriteSurface(surface, path.c_str()));
        ReadImage image;
        ASSERT_TRUE(ReadPng(path, image));
        std::remove(path.c_str());
        EXPECT_EQ(image.bitDepth, row.bitDepth) << row.colors << " colours";
        EXPECT_EQ(image.colorType, row.colorType) << row.colors << " colours";
        EXPECT_EQ(image.rgb, RgbOf(surface.Pixels().data(), surface.Pixels().size())) << row.colors << " colours";
    }
}

// Graphs drawn at once, written whole, and drawn band by band, written as
// each band is done: both decode to the COLORREFs of the picture.
TEST(WritePng, GraphsDecodeToTheirPixelsWrittenWholeOrByBands)
{
    const int32_t functions[] = {IDM_SINE, IDM_TANGENT, IDM_COTANGENT};
    for (int32_t function : functions) {
        GraphSettings settings{};
        MakeDefaultSettings(settings);
        settings.graphMethod = function;
        settings.pointSonar = 1;
        const int32_t width = 333;
        const int32_t height = 250;
        RasterSurface whole(width, height);
        DrawGraph(whole, 0, 0, width, height, settings);
        const std::vector<png_byte> expected = RgbOf(whole.Pixels().data(), whole.Pixels().size());

        const std::string path = testing::TempDir() + "curvello_graph.png";
        ASSERT_TRUE(WriteSurface(whole, path.c_str()));
        ReadImage image;
        ASSERT_TRUE(ReadPng(path, image));
        EXPECT_EQ(image.colorType, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(image.rgb, expected) << "whole, function " << function;

        DisplayList list(width, height);
        DrawGraph(list, 0, 0, width, height, settings);
        for (int32_t bandRows : {1, 7, 64, height}) {
            RasterSurface band = RasterSurface::Band(width, height, bandRows);
            PngFileWriter writer;
            ASSERT_TRUE(writer.Open(nullptr, path.c_str(), width, height, ColorsOfDrawing(list, 0)));
            DisplayList::Bands bands(list);
            for (int32_t top = 0; top < height; top += bandRows) {
                band.HoldRows(top, bandRows);
                band.PlayBack(list, bands.Next(top, top + band.BandRows()));
                ASSERT_TRUE(writer.WriteRows(band.Row(top), band.BandRows()));
            }
            ASSERT_TRUE(writer.Close());
            ReadImage banded;
            ASSERT_TRUE(ReadPng(path, banded));
            EXPECT_EQ(banded.colorType, PNG_COLOR_TYPE_PALETTE);
            EXPECT_EQ(banded.rgb, expected) << "bands of " << bandRows << ", function " << function;
        }
        std::remove(path.c_str());
    }
}

// Pictures made at random, small and of odd sizes, each of a random palette
// (of every bit depth, and beyond 256 colours RGB) given in bands of random
// heights: each decodes to its own pixels.
TEST(PngFileWriter, RandomPicturesInRandomBandsDecodeToTheirPixels)
{
    std::mt19937 random(20270102);
    const size_t paletteSizes[] = {1, 2, 3, 4, 5, 15, 16, 17, 100, 255, 256, 257, 600};
    const std::string path = testing::TempDir() + "curvello_random.png";
    for (int picture = 0; picture < 120; ++picture) {
        const int32_t width = 1 + static_cast<int32_t>(random() % (picture % 4 == 0 ? 300 : 40));
        const int32_t height = 1 + static_cast<int32_t>(random() % 40);
        const size_t count = paletteSizes[random() % std::size(paletteSizes)];
        std::vector<uint32_t> palette;
        while (palette.size() < count) {
            const uint32_t color = random() & 0xFFFFFF;
            if (std::find(palette.begin(), palette.end(), color) == palette.end())
                palette.push_back(color);
        }
        // Runs of one colour of random lengths, as lines and backgrounds make.
        std::vector<uint32_t> pixels;
        while (pixels.size() < static_cast<size_t>(width) * height)
            pixels.insert(pixels.end(), 1 + random() % 20, palette[random() % count]);
        pixels.resize(static_cast<size_t>(width) * height);

        PngFileWriter writer;
        ASSERT_TRUE(writer.Open(nullptr, path.c_str(), width, height, palette));
        for (int32_t top = 0; top < height;) {
            const int32_t rows = std::min(height - top, 1 + static_cast<int32_t>(random() % 9));
            ASSERT_TRUE(writer.WriteRows(pixels.data() + static_cast<size_t>(top) * width, rows));
            top += rows;
        }
        ASSERT_TRUE(writer.Close());
        ReadImage image;
        ASSERT_TRUE(ReadPng(path, image));
        EXPECT_EQ(image.width, static_cast<png_uint_32>(width));
        EXPECT_EQ(image.height, static_cast<png_uint_32>(height));
        EXPECT_EQ(image.colorType, count <= 256 ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB) << count << " colours";
        EXPECT_EQ(image.rgb, RgbOf(pixels.data(), pixels.size()))
            << "picture " << picture << ", " << width << "x" << height << ", " << count << " colours";
    }
    std::remove(path.c_str());
}

// The writer refuses rows beyond the height and an image left short.
TEST(PngFileWriter, WantsExactlyTheImagesRows)
{
    const std::string path = testing::TempDir() + "curvello_rows.png";
    const std::vector<uint32_t> row(4, 0x00FFFFFF);
    PngFileWriter writer;
    ASSERT_TRUE(writer.Open(nullptr, path.c_str(), 4, 2, {0x00FFFFFF}));
    EXPECT_TRUE(writer.WriteRows(row.data(), 1));
    EXPECT_FALSE(writer.Close());
    ASSERT_TRUE(writer.Open(nullptr, path.c_str(), 4, 2, {0x00FFFFFF}));
    EXPECT_FALSE(writer.WriteRows(row.data(), 3));
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(writer.Open(nullptr, path.c_str(), 0, 2, {0x00FFFFFF}));
    std::remove(path.c_str());
}

TEST(WritePng, RefusesWhatCannotBeWritten)
{
    RasterSurface surface(2, 2);
    EXPECT_FALSE(WriteSurface(surface, (testing::TempDir() + "no-such-folder/surface.png").c_str()));
    EXPECT_FALSE(WriteSurface(surface, nullptr));
    RasterSurface empty(0, 4);
    const std::string path = testing::TempDir() + "curvello_empty.png";
    EXPECT_FALSE(WriteSurface(empty, path.c_str()));
    std::remove(path.c_str());
}

}  // namespace
