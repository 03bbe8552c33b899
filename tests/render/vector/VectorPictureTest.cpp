// The shapes of a recorded drawing, filled as a rasteriser fills them (every
// pixel of a box; a band's pixels whose distance from its start falls in the
// pattern's "on" part), give the pixels of the raster surface exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/HardScenes.h"
#include "render/DisplayList.h"
#include "render/GraphPainter.h"
#include "render/RasterSurface.h"
#include "render/vector/VectorPicture.h"

namespace {

// The canvas's contract, pixel by pixel; text only counted.
class PixelCanvas final : public VectorCanvas {
public:
    PixelCanvas(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0xFEFEFE) {}

    void Set(int64_t x, int64_t y, uint32_t color)
    {
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels[size_t(y) * width + size_t(x)] = color;
    }
    void FillBoxes(uint32_t color, std::span<const PixelBox> boxes) override
    {
        ++calls;
        for (const PixelBox& box : boxes) {
            EXPECT_LT(box.left, box.right);
            EXPECT_LT(box.top, box.bottom);
            for (int64_t y = box.top; y < box.bottom; ++y)
                for (int64_t x = box.left; x < box.right; ++x)
                    Set(x, y, color);
        }
    }
    void Dashes(uint32_t color, const PenPattern& pattern, std::span<const DashedBand> bands) override
    {
        ++calls;
        for (const DashedBand& band : bands) {
            const PixelBox& b = band.box;
            for (int64_t y = b.top; y < b.bottom; ++y) {
                for (int64_t x = b.left; x < b.right; ++x) {
                    const int64_t along = band.vertical ? (band.backwards ? b.bottom - 1 - y : y - b.top)
                                                        : (band.backwards ? b.right - 1 - x : x - b.left);
                    if (along % pattern.period < pattern.onLength)
                        Set(x, y, color);
                }
            }
        }
    }
    void Text(int32_t, int32_t, std::string_view, uint32_t) override { ++texts; }

    int32_t width, height;
    std::vector<uint32_t> pixels;
    int calls = 0;
    int texts = 0;
};

// Pixels that differ between the shapes of `list` and its playback.
int64_t Differences(const DisplayList& list, PixelCanvas* shapes = nullptr)
{
    PixelCanvas canvas(list.Width(), list.Height());
    PaintDisplayList(list, canvas);
    RasterSurface raster(list.Width(), list.Height(), 0x00000000);
    raster.PlayBack(list);
    int64_t differences = 0;
    for (int32_t y = 0; y < list.Height(); ++y)
        for (int32_t x = 0; x < list.Width(); ++x)
            differences += canvas.pixels[size_t(y) * list.Width() + size_t(x)] != raster.Pixel(x, y);
    if (shapes != nullptr)
        *shapes = canvas;
    return differences;
}

// Every scene of the table in both editions, at a size of many bands of the
// grid and at the scene's own area.
TEST(VectorPicture, HardScenesGiveTheRasterSurfacesPixels)
{
    for (const Edition* edition : {&EDITION_32, &EDITION_16}) {
        for (const HardScene& scene : HARD_SCENES) {
            const int32_t width = scene.area.width > 0 ? scene.area.width : 203;
            const int32_t height = scene.area.height > 0 ? scene.area.height : 157;
            DisplayList list(width, height);
            DrawGraph(list, 0, 0, width, height, SceneSettings(scene, *edition), *edition);
            EXPECT_EQ(Differences(list), 0) << scene.name << ", edition " << edition->bits;
        }
    }
}

// Lines of every slope and direction in every pen, from inside and from far
// outside the picture, whose patterns must keep their place where the
// picture cuts them; the gaps over something drawn before.
TEST(VectorPicture, LinesInEveryPenAndDirection)
{
    struct Line {
        int32_t fromX, fromY, toX, toY;
    };
    const Line lines[] = {
        {3, 5, 40, 5},         {40, 7, 3, 7},        {6, 2, 6, 33},      {8, 33, 8, 2},    {-1000, 9, 1000, 9},
        {1000, 11, -1001, 11}, {12, -997, 12, 1000}, {14, 1003, 14, -5}, {0, 0, 47, 31},   {47, 31, 0, 0},
        {47, 0, 0, 31},        {0, 31, 47, 0},       {5, 0, 9, 31},      {9, 31, 5, 0},    {-40, -70, 60, 90},
        {30, 2, 31, 3},        {2, 2, 3, 3},         {-5, 20, 70, 21},   {20, 40, 21, -9}, {17, 17, 17, 17},
    };
    for (const PenStyle style : {PenStyle::Solid, PenStyle::Dot, PenStyle::Dash}) {
        for (const Line& line : lines) {
            DisplayList list(48, 32);
            list.SetBkColor(0x00112233);
            SurfaceObject brush = list.CreateSolidBrush(0x00445566);
            SurfaceObject pen = list.CreatePen(style, 1, 0x00778899);
            list.SelectObject(brush);
            list.Rectangle(0, 0, 48, 32);
            list.MoveToEx(0, 16, nullptr);
            list.LineTo(48, 16);  // drawn over by the gaps
            list.SelectObject(pen);
            list.MoveToEx(line.fromX, line.fromY, nullptr);
            list.LineTo(line.toX, line.toY);
            EXPECT_EQ(Differences(list), 0)
                << int(style) << ": " << line.fromX << "," << line.fromY << " to " << line.toX << "," << line.toY;
        }
    }
}

// Rectangles in each pen, the picture's edges cutting some; one pixel wide
// or high; a single pixel, which draws nothing.
TEST(VectorPicture, RectanglesInEveryPen)
{
    struct Box {
        int32_t left, top, right, bottom;
    };
    const Box boxes[] = {{2, 3, 30, 20}, {30, 20, 2, 3}, {-5, -5, 60, 40}, {4, 4, 5, 20},
                         {4, 4, 20, 5},  {7, 7, 8, 8},   {10, 10, 12, 12}, {40, 25, 90, 90}};
    for (const PenStyle style : {PenStyle::Solid, PenStyle::Dot, PenStyle::Dash}) {
        for (const Box& box : boxes) {
            DisplayList list(48, 32);
            list.SelectObject(list.CreateSolidBrush(0x00010203));
            list.Rectangle(0, 0, 48, 32);
            list.SelectObject(list.CreatePen(style, 1, 0x00A0B0C0));
            list.SelectObject(list.CreateSolidBrush(0x00D0E0F0));
            list.Rectangle(box.left, box.top, box.right, box.bottom);
            EXPECT_EQ(Differences(list), 0)
                << int(style) << ": " << box.left << "," << box.top << "," << box.right << "," << box.bottom;
        }
    }
}

// The error line: its cells in the background colour, its text handed on;
// a picture its first entry does not cover starts black, as the PNG's rows.
TEST(VectorPicture, TextCellsAndAnUncoveredPicture)
{
    DisplayList list(300, 20);
    list.SetBkColor(0x0000FF00);
    list.TextOutA(5, 2, "Error", 5);
    PixelCanvas canvas(300, 20);
    PaintDisplayList(list, canvas);
    EXPECT_EQ(canvas.texts, 1);
    EXPECT_EQ(canvas.pixels[0], 0x00000000u);             // uncovered: black
    EXPECT_EQ(canvas.pixels[3 * 300 + 5], 0x0000FF00u);   // a cell's corner
    EXPECT_EQ(canvas.pixels[3 * 300 + 40], 0x00000000u);  // past the five cells of 7 columns
}

// Small files: the default graph's dotted grid lines are one call for the
// gaps and one for the dots per direction, not a shape per dot, and the
// curve's pixels gather into about a box a column.
TEST(VectorPicture, FewShapesForTheDefaultGraph)
{
    struct Counter final : VectorCanvas {
        size_t boxes = 0, bands = 0;
        void FillBoxes(uint32_t, std::span<const PixelBox> b) override { boxes += b.size(); }
        void Dashes(uint32_t, const PenPattern&, std::span<const DashedBand> b) override { bands += b.size(); }
        void Text(int32_t, int32_t, std::string_view, uint32_t) override {}
    } counter;
    GraphSettings settings{};
    MakeDefaultSettings(settings);
    DisplayList list(1920, 1080);
    DrawGraph(list, 0, 0, 1920, 1080, settings);
    PaintDisplayList(list, counter);
    // 60 vertical and 33 horizontal grid lines (x ticks of pi/12 over
    // [-2pi, 3pi] but 0; y of 1 over [-4, 4] but 0 and the edges' rounding).
    EXPECT_LE(counter.bands, 100u);
    EXPECT_LE(counter.boxes, 4000u);
}

}  // namespace
