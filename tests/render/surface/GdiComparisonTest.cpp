// The raster surface against GDI itself: each scene is drawn through the same
// DrawingSurface calls on a GDI memory device context (a 32-bit top-down DIB
// section, read back) and on a RasterSurface, and every pixel outside text
// must agree. Where they differ, GDI is right. Each scene is also recorded on
// a display list and played back band by band, over band heights from one
// row to the whole surface, and must agree with GDI just the same.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/GdiSurface.h"
#include "render/RasterFont.h"
#include "render/RasterSurface.h"
#include "tests/support/BandedDrawing.h"

namespace {

// Two such coordinates lie up to 2^27 apart, which still fits int32_t, but a product of two such
// distances reaches 2^54 and needs 64 bits.
constexpr int32_t FAR_OFF = 67108864;  // 2^26, the farthest coordinate the mapping gives
// Colours here are written as COLORREFs, with red in the low byte: this one has red 0x60, green
// 0x50 and blue 0x40.
constexpr uint32_t START_COLOR = 0x00405060;
constexpr uint32_t PEN_COLOR = 0x000080FF;
constexpr uint32_t OTHER_PEN_COLOR = 0x0000C000;
// This is PEN_COLOR with red and blue exchanged. The gaps of a dotted or dashed line are drawn in
// it, so dashes and gaps stay distinct from each other and from START_COLOR underneath.
constexpr uint32_t BK_COLOR = 0x00FF8000;
constexpr uint32_t BRUSH_COLOR = 0x00C000C0;

// Half-open, like a GDI rectangle: the column right and the row bottom lie just outside the box.
struct TextBox {
    int32_t left, top, right, bottom;
};

// A GDI memory device context drawing into a DIB section of our own.
struct GdiCanvas {
    HDC deviceContext = nullptr;
    HBITMAP bitmap = nullptr;
    // The bitmap the context was created with. It is kept so that the destructor can select it
    // back before deleting ours.
    HGDIOBJ oldBitmap = nullptr;
    // Points into the DIB section's own memory, so it belongs to bitmap and is valid only as long
    // as that exists.
    uint32_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;

    // The context has to exist before the DIB section, and the section has to be selected into it
    // before any drawing reaches bits.
    GdiCanvas(int32_t canvasWidth, int32_t canvasHeight, uint32_t fill) : width(canvasWidth), height(canvasHeight)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // The negative height puts row 0 at the start of the memory, so that y * width + x finds a
        // pixel without turning the rows over.
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        // DIB rows are padded to four bytes. At 32 bits a pixel they need no padding, so the
        // distance between rows is exactly width pixels, which Pixel relies on.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* memory = nullptr;
        deviceContext = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateDIBSection(deviceContext, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
        bits = static_cast<uint32_t*>(memory);
        oldBitmap = ::SelectObject(deviceContext, bitmap);
        // Writes straight to the memory, so the colour has to be put in DIB order first:
        // START_COLOR 0x00405060 is stored as 0x00605040.
        std::fill(bits, bits + static_cast<size_t>(width) * height, ToDib(fill));
    }
    // The order matters: GDI does not delete a bitmap that is still selected into a device
    // context, so the old one goes back in first.
    ~GdiCanvas()
    {
        ::SelectObject(deviceContext, oldBitmap);
        ::DeleteObject(bitmap);
        ::DeleteDC(deviceContext);
    }
    // A copy would own the same handles, and both destructors would delete them.
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    // A DIB pixel is 0x00RRGGBB, a COLORREF 0x00BBGGRR.
    static uint32_t ToDib(uint32_t color) { return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF); }
    // Reads the memory behind GDI's back. GDI may hold drawing calls in a batch, so GdiFlush has
    // to come between the last call and the first read. The coordinates are not checked and must
    // lie on the canvas.
    uint32_t Pixel(int32_t x, int32_t y) const
    {
        // The conversion also masks off the top byte, so whatever GDI leaves there cannot count as
        // a difference.
        return ToDib(bits[static_cast<size_t>(y) * width + x]);  // the swap is its own inverse
    }
};

// One drawing and the size of the surface it is for. draw runs once for each surface and is also
// handed to the banded playback, so it must make the same calls whenever it runs and keep no state
// from one run to the next.
struct Scene {
    std::string name;
    int32_t width;
    int32_t height;
    std::function<void(DrawingSurface&)> draw;
};

// Selects a new pen for one drawing, as the painter's stages do.
void WithPen(DrawingSurface& surface, PenStyle style, uint32_t color, const std::function<void()>& draw)
{
    // The selection lasts until the function ends, so the pen stays selected throughout draw().
    // ExpectSamePixels expects no live objects after a scene, so the pen must be gone by then.
    const Selection pen(surface, surface.CreatePen(style, 1, color));
    draw();
}

// Uses one pen for the whole run of points, which lets a dot or dash pattern be followed across
// the corners. The list must not be empty, since front() is read; a single point only moves the
// position.
void Polyline(DrawingSurface& surface, PenStyle style, uint32_t color, const std::vector<SurfacePoint>& points)
{
    WithPen(surface, style, color, [&] {
        surface.MoveToEx(points.front().x, points.front().y, nullptr);
        for (size_t i = 1; i < points.size(); ++i) {
            // LineTo starts at the current position and leaves out its end pixel. A corner is
            // therefore drawn by the segment that starts there, and the last point of the run
            // stays undrawn.
            surface.LineTo(points[i].x, points[i].y);
        }
    });
}

void Line(DrawingSurface& surface, PenStyle style, uint32_t color, SurfacePoint from, SurfacePoint to)
{
    // Selects a new pen for this one line, unlike several points given to Polyline together.
    Polyline(surface, style, color, {from, to});
}

void FilledRectangle(DrawingSurface& surface, PenStyle style, uint32_t pen, uint32_t brush, int32_t left, int32_t top,
                     int32_t right, int32_t bottom)
{
    // The brush is selected outside WithPen, so it outlives the pen: Rectangle runs with both
    // selected, then the pen is released first and the brush after it.
    const Selection selectedBrush(surface, surface.CreateSolidBrush(brush));
    WithPen(surface, style, pen, [&] { surface.Rectangle(left, top, right, bottom); });
}

// Draws the scene on both surfaces and compares every pixel outside the
// boxes the text took on either.
void ExpectSamePixels(const Scene& scene, const std::vector<TextBox>& textBoxes = {})
{
    // Canvas and raster start from the same colour, so a pixel that neither touches agrees, and
    // one that only one of them touches normally shows up.
    GdiCanvas canvas(scene.width, scene.height, START_COLOR);
    ASSERT_NE(canvas.bits, nullptr) << scene.name;
    GdiSurface gdi(canvas.deviceContext);
    scene.draw(gdi);
    ::GdiFlush();

    RasterSurface raster(scene.width, scene.height, START_COLOR);
    scene.draw(raster);
    // Counts the pens and brushes the scene created and did not delete. A scene that leaks one
    // fails here even if its pixels agree.
    EXPECT_EQ(raster.LiveObjectCount(), 0) << scene.name;

    // With no boxes, any_of gives false and the whole surface is compared.
    auto inText = [&](int32_t x, int32_t y) {
        return std::any_of(textBoxes.begin(), textBoxes.end(), [&](const TextBox& box) {
            return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
        });
    };
    // Takes the other picture as a function from coordinates to a colour, so the same loop serves
    // the raster surface and the plain pixel vectors of the banded playback. It returns whether
    // the pictures agree, so that the caller can stop early.
    auto compare = [&](const std::string& how, const std::function<uint32_t(int32_t, int32_t)>& pixel) {
        int32_t differences = 0;
        std::ostringstream report;
        for (int32_t y = 0; y < scene.height; ++y) {
            for (int32_t x = 0; x < scene.width; ++x) {
                if (inText(x, y) || canvas.Pixel(x, y) == pixel(x, y)) {
                    continue;
                }
                // Counts all differences but writes out only the first twelve, so that a scene
                // that is wrong throughout still gives a readable message.
                if (++differences <= 12) {
                    report << " (" << x << "," << y << ") gdi " << std::hex << canvas.Pixel(x, y) << " raster "
                           << pixel(x, y) << std::dec;
                }
            }
        }
        EXPECT_EQ(differences, 0) << scene.name << how << ":" << report.str();
        return differences == 0;
    };
    // A scene that already fails on the whole surface is not compared band by band as well, which
    // would largely repeat the same differences.
    if (!compare("", [&](int32_t x, int32_t y) { return raster.Pixel(x, y); }))
        return;
    // Cleared at the first band height that disagrees. Later pictures are still handed over but no
    // longer compared, so one scene reports at most one banded mismatch.
    bool same = true;
    ForEachBandedPicture(scene.width, scene.height, START_COLOR, scene.draw,
                         [&](const std::vector<uint32_t>& pixels, const std::string& how) {
                             if (same) {
                                 same = compare(", " + how, [&](int32_t x, int32_t y) {
                                     // The vector holds the whole surface row by row, not a single
                                     // band, so it is indexed by the scene's width.
                                     return pixels[static_cast<size_t>(y) * scene.width + x];
                                 });
                             }
                         });
}

std::string Describe(SurfacePoint from, SurfacePoint to)
{
    std::ostringstream text;
    text << "(" << from.x << "," << from.y << ")-(" << to.x << "," << to.y << ")";
    return text.str();
}

// The kinds of drawing a graph is made of, at window size: a background
// rectangle in one colour, axes, dotted grid lines over the whole height and
// width, tick marks, a dashed line over the axis with its gaps in another
// background colour, a curve of short lines, points with square outlines.
TEST(GdiComparison, GraphLikeDrawing)
{
    ExpectSamePixels(
        {"graph", 640, 480, [](DrawingSurface& surface) {
             // Pen and brush have the same colour, so the outline merges with the filling. Right
             // and bottom are exclusive, so 640 and 480 cover the surface exactly.
             FilledRectangle(surface, PenStyle::Solid, 0x00FFFFFF, 0x00FFFFFF, 0, 0, 640, 480);
             surface.SetBkColor(0x00FFFFFF);
             // The end pixel is left out, so this axis stops at row 478 and row 479 keeps the
             // background.
             Line(surface, PenStyle::Solid, 0x00000000, {256, 0}, {256, 479});
             Line(surface, PenStyle::Solid, 0x00000000, {0, 240}, {639, 240});
             for (int32_t column = 21; column < 640; column += 21) {
                 Line(surface, PenStyle::Dot, 0x00C0C0C0, {column, 0}, {column, 479});
                 // Covers rows 237 to 243, as the end at 244 is not drawn, which centres the tick
                 // on the axis in row 240.
                 Line(surface, PenStyle::Solid, 0x00FF0000, {column, 237}, {column, 244});
             }
             for (int32_t row = 0; row < 480; row += 60) {
                 Line(surface, PenStyle::Dot, 0x00C0C0C0, {0, row}, {639, row});
             }
             {
                 const Selection pen(surface, surface.CreatePen(PenStyle::Solid, 1, 0x000000FF));
                 surface.MoveToEx(256, 240, nullptr);
                 // Steps run to 399, so x reaches 655 and the last part of the curve leaves the
                 // surface on the right while the pen stays the same.
                 for (int32_t step = 1; step < 400; ++step) {
                     const int32_t x = 256 + step;
                     // The remainder less 11 lies between -11 and 11, which keeps y between 180
                     // and 300. For step 1 it is 7 - 11 = -4, then 60 * -4 / 11 = -21 by integer
                     // division, so y is 261.
                     const int32_t y = 240 - static_cast<int32_t>(60 * ((step * 7) % 23 - 11) / 11);
                     surface.LineTo(x, y);
                 }
             }
             // SetBkColor returns the colour it replaces, here the white set above. It is put back
             // after the next line, so the dashed line at column 400 gets white gaps again.
             const uint32_t oldBk = surface.SetBkColor(0x00000000);
             Line(surface, PenStyle::Dash, 0x0000FF00, {256, 0}, {256, 479});
             surface.SetBkColor(oldBk);
             Line(surface, PenStyle::Dash, 0x0000FF00, {400, 0}, {400, 479});
             for (int32_t column = 0; column < 640; column += 21) {
                 // A closed square of five by five pixels around the axis. The last segment leaves
                 // out its end, but that is the starting corner, which the first segment has
                 // drawn. At column 0 the square begins at x = -2 and is clipped.
                 Polyline(
                     surface, PenStyle::Solid, 0x00808000,
                     {{column - 2, 238}, {column + 2, 238}, {column + 2, 242}, {column - 2, 242}, {column - 2, 238}});
                 surface.SetPixelV(column, 240, 0x00FF00FF);
             }
         }});
}

// A small, fixed generator, so that every run draws the same scenes.
struct SceneRandom {
    // The seed and the whole state. The unsigned multiplication wraps modulo 2^64 by definition,
    // so a seed gives the same numbers wherever it runs.
    uint64_t state;
    uint32_t Next()  // the upper half of a 64-bit linear congruential generator
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<uint32_t>(state >> 32);
    }
    int32_t Between(int32_t low, int32_t high)  // inclusive
    {
        // Needs low <= high and a range that fits int32_t. The widest one used, -FAR_OFF to
        // FAR_OFF, has 2^27 + 1 values. Between(1, 3) takes the remainder by 3, 0 to 2, and adds
        // 1.
        return low + static_cast<int32_t>(Next() % static_cast<uint32_t>(high - low + 1));
    }
};

// DrawRandomScene picks from this array with Between(0, 2), so a change to its length or order
// must be matched there and alters the random scenes.
constexpr PenStyle ALL_STYLES[] = {PenStyle::Solid, PenStyle::Dot, PenStyle::Dash};

const char* StyleName(PenStyle style)
{
    return style == PenStyle::Solid ? "solid" : style == PenStyle::Dot ? "dot" : "dash";
}

// Every direction and length up to 13 pixels from the middle of the surface,
// in each style: all octants, the axes, the diagonals and every exact half.
TEST(GdiComparison, LinesInAllOctantsAndLengths)
{
    for (PenStyle style : ALL_STYLES) {
        // The end runs over a square of 27 by 27 points, 729 lines for each style, including the
        // zero-length one in the middle.
        for (int32_t dy = -13; dy <= 13; ++dy) {
            for (int32_t dx = -13; dx <= 13; ++dx) {
                // With the middle at 14 the ends stay within 1 and 27 on a surface of 29 by 29, so
                // one free pixel is left on each side where a line drawn too far would show.
                const SurfacePoint from{14, 14};
                const SurfacePoint to{14 + dx, 14 + dy};
                ExpectSamePixels(
                    {std::string(StyleName(style)) + " " + Describe(from, to), 29, 29, [=](DrawingSurface& surface) {
                         surface.SetBkColor(BK_COLOR);
                         Line(surface, style, PEN_COLOR, from, to);
                     }});
            }
        }
    }
}

// Long lines at slopes whose halves fall at many places along the walk.
TEST(GdiComparison, LongLinesAtManySlopes)
{
    for (PenStyle style : ALL_STYLES) {
        for (int32_t rise = 0; rise <= 64; ++rise) {
            // Four lines for each rise, two mostly flat and two mostly steep, each walked from
            // both ends. When the exact line passes halfway between two pixels, the choice can
            // depend on the direction, so the reverse has to be compared too.
            const SurfacePoint ends[][2] = {
                {{0, 0}, {64, rise}}, {{64, rise}, {0, 0}}, {{0, 64}, {64, 64 - rise}}, {{64, 64 - rise}, {0, 64}},
                {{0, 0}, {rise, 64}}, {{rise, 64}, {0, 0}}, {{64, 0}, {64 - rise, 64}}, {{64 - rise, 64}, {64, 0}}};
            for (const auto& end : ends) {
                ExpectSamePixels({std::string(StyleName(style)) + " " + Describe(end[0], end[1]), 65, 65,
                                  [=](DrawingSurface& surface) {
                                      surface.SetBkColor(BK_COLOR);
                                      Line(surface, style, PEN_COLOR, end[0], end[1]);
                                  }});
            }
        }
    }
}

// Lines from, to and through the outside, near and FAR_OFF (to 2^26).
TEST(GdiComparison, LinesClippedNearAndFar)
{
    // clang-format off
    const SurfacePoint ends[][2] = {
        // near the surface
        {{-5, 3}, {45, 20}}, {{45, 20}, {-5, 3}}, {{-10, -10}, {50, 40}}, {{20, -7}, {3, 38}},
        {{-30, 29}, {70, 0}}, {{12, -1}, {12, 30}}, {{-1, 5}, {40, 5}}, {{39, 29}, {60, 60}},
        {{-20, -3}, {-2, 50}}, {{0, 0}, {-20, -20}}, {{39, 0}, {80, -41}}, {{-3, 31}, {43, -2}},
        // FAR_OFF off, crossing the surface
        {{5, -FAR_OFF}, {5, FAR_OFF}}, {{5, FAR_OFF}, {5, -FAR_OFF}}, {{-FAR_OFF, 7}, {FAR_OFF, 7}}, {{FAR_OFF, 7}, {-FAR_OFF, 7}},
        {{-FAR_OFF, -FAR_OFF}, {FAR_OFF, FAR_OFF}}, {{FAR_OFF, FAR_OFF}, {-FAR_OFF, -FAR_OFF}}, {{-FAR_OFF, FAR_OFF}, {FAR_OFF, -FAR_OFF}},
        {{-FAR_OFF, 10}, {FAR_OFF, 20}}, {{FAR_OFF, 20}, {-FAR_OFF, 10}}, {{-FAR_OFF, 29}, {FAR_OFF, 0}},
        {{3, -FAR_OFF}, {36, FAR_OFF}}, {{36, FAR_OFF}, {3, -FAR_OFF}}, {{-FAR_OFF, -FAR_OFF + 3}, {FAR_OFF, FAR_OFF - 7}},
        {{-FAR_OFF + 11, -FAR_OFF}, {FAR_OFF - 5, FAR_OFF}}, {{-FAR_OFF, FAR_OFF - 5}, {FAR_OFF, -FAR_OFF + 13}},
        // FAR_OFF off at one end only
        {{-FAR_OFF, 7}, {12, 9}}, {{12, 9}, {-FAR_OFF, 7}}, {{20, 15}, {FAR_OFF, -FAR_OFF}}, {{FAR_OFF, -FAR_OFF}, {20, 15}},
        {{17, 3}, {17, FAR_OFF}}, {{17, FAR_OFF}, {17, 3}}, {{-FAR_OFF, -FAR_OFF}, {30, 20}}, {{30, 20}, {FAR_OFF, 29}},
        // FAR_OFF off and missing the surface
        {{-FAR_OFF, -FAR_OFF}, {FAR_OFF, -FAR_OFF + 1}}, {{-FAR_OFF, -5}, {-5, FAR_OFF}}, {{FAR_OFF, FAR_OFF}, {41, FAR_OFF}},
    };
    // clang-format on
    for (PenStyle style : ALL_STYLES) {
        for (const auto& end : ends) {
            // The surface has columns 0 to 39 and rows 0 to 29, so {39,29} to {60,60} above starts
            // on the last corner pixel and leaves at once.
            ExpectSamePixels(
                {std::string(StyleName(style)) + " " + Describe(end[0], end[1]), 40, 30, [=](DrawingSurface& surface) {
                     surface.SetBkColor(BK_COLOR);
                     Line(surface, style, PEN_COLOR, end[0], end[1]);
                 }});
        }
    }
}

// Lines through two points of the surface, stretched out towards 2^26 at one
// or both ends: the visible part must be the one the whole walk gives.
SurfacePoint Stretched(SurfacePoint from, SurfacePoint to, int64_t times)
{
    // Goes from the first point by a whole multiple of the distance to the second, so the result
    // lies exactly on their line with no rounding. A negative multiple goes the other way, away
    // from the second point. The differences and products are taken in 64 bits.
    return {static_cast<int32_t>(from.x + times * (static_cast<int64_t>(to.x) - from.x)),
            static_cast<int32_t>(from.y + times * (static_cast<int64_t>(to.y) - from.y))};
}

void ExpectSameStretchedLine(PenStyle style, SurfacePoint first, SurfacePoint second, bool stretchStart,
                             bool stretchEnd)
{
    // The longer of the two extents decides how often the distance fits into FAR_OFF.
    const int64_t span = std::max(std::llabs(static_cast<int64_t>(second.x) - first.x),
                                  std::llabs(static_cast<int64_t>(second.y) - first.y));
    // Two equal points give no direction, and the division below would be by zero. The random
    // pairs can coincide, so this does happen.
    if (span == 0) {
        return;
    }
    // Rounded down, so the stretch itself never exceeds FAR_OFF on either axis. For {3,4} and
    // {30,20} the span is 27 and times is 2485513, which puts a stretched start at (-67108848,
    // -39768204).
    const int64_t times = FAR_OFF / span;
    const SurfacePoint from = stretchStart ? Stretched(first, second, -times) : first;
    // The end is stretched from second away from first, so both original points stay on the line
    // whichever ends are moved.
    const SurfacePoint to = stretchEnd ? Stretched(second, first, -times) : second;
    ExpectSamePixels({std::string(StyleName(style)) + " " + Describe(from, to), 40, 30, [=](DrawingSurface& surface) {
                          surface.SetBkColor(BK_COLOR);
                          Line(surface, style, PEN_COLOR, from, to);
                      }});
}

TEST(GdiComparison, StretchedLinesThroughTheSurface)
{
    const SurfacePoint throughs[][2] = {
        {{3, 4}, {30, 20}},   {{0, 0}, {39, 1}},   {{5, 29}, {6, 0}},   {{38, 2}, {1, 27}},
        {{10, 10}, {13, 11}}, {{20, 3}, {19, 25}}, {{0, 15}, {39, 14}}, {{7, 7}, {8, 9}},
    };
    for (PenStyle style : ALL_STYLES) {
        for (const auto& through : throughs) {
            // Both ends, then the start alone, then the end alone: clipping has to find the right
            // place in the walk and in the pattern in each case.
            ExpectSameStretchedLine(style, through[0], through[1], true, true);
            ExpectSameStretchedLine(style, through[0], through[1], true, false);
            ExpectSameStretchedLine(style, through[0], through[1], false, true);
        }
        // The style goes into the seed, so each style gets random lines of its own.
        SceneRandom random{static_cast<uint32_t>(style) + 99u};
        for (int32_t count = 0; count < 300; ++count) {
            // Braces fix the order of evaluation, so x is drawn before y with any compiler. The
            // ranges reach five pixels beyond each edge of the 40 by 30 surface.
            const SurfacePoint first{random.Between(-5, 44), random.Between(-5, 34)};
            const SurfacePoint second{random.Between(-5, 44), random.Between(-5, 34)};
            // Used as two bits: 1 stretches the start, 2 the end, 3 both. Zero is left out, as it
            // would stretch nothing.
            const int32_t ends = random.Between(1, 3);
            ExpectSameStretchedLine(style, first, second, (ends & 1) != 0, (ends & 2) != 0);
        }
    }
}

// Polylines: does the pattern go on from one LineTo to the next?
TEST(GdiComparison, DottedAndDashedPolylines)
{
    const std::vector<SurfacePoint> polylines[] = {
        {{0, 5}, {7, 5}, {30, 5}, {31, 5}, {59, 5}},
        {{2, 2}, {50, 2}, {50, 30}, {2, 30}, {2, 2}},
        {{0, 0}, {13, 7}, {26, 0}, {39, 30}, {5, 38}, {58, 39}},
        {{30, 20}, {30, 20}, {31, 20}, {31, 21}, {45, 35}, {45, 35}, {2, 39}},
        {{-10, 10}, {70, 12}, {-10, 14}, {70, 16}},
        {{5, -FAR_OFF}, {5, 10}, {FAR_OFF, 10}, {20, 30}, {-FAR_OFF, 35}},
    };
    // Solid lines have no pattern to carry over, so they are left out. The lists include repeated
    // points, which put zero-length segments in the middle of a pattern, and corners at FAR_OFF,
    // where a long invisible walk lies between visible parts.
    for (PenStyle style : {PenStyle::Dot, PenStyle::Dash}) {
        for (size_t i = 0; i < std::size(polylines); ++i) {
            const std::vector<SurfacePoint>& points = polylines[i];
            ExpectSamePixels({std::string(StyleName(style)) + " polyline " + std::to_string(i), 60, 40,
                              [=](DrawingSurface& surface) {
                                  surface.SetBkColor(BK_COLOR);
                                  Polyline(surface, style, PEN_COLOR, points);
                              }});
        }
    }
}

TEST(GdiComparison, ZeroLengthLinesDrawNothing)
{
    for (PenStyle style : ALL_STYLES) {
        ExpectSamePixels({std::string(StyleName(style)) + " zero length", 5, 5, [=](DrawingSurface& surface) {
                              // Two corners, the middle, a point just outside and one far away.
                              // Since LineTo leaves out its end, a line that ends where it starts
                              // has no pixel to draw.
                              const SurfacePoint points[] = {{0, 0}, {2, 2}, {4, 4}, {-1, 2}, {FAR_OFF, FAR_OFF}};
                              for (const SurfacePoint& point : points) {
                                  Line(surface, style, PEN_COLOR, point, point);
                              }
                          }});
    }
}

TEST(GdiComparison, Rectangles)
{
    struct Box {
        int32_t left, top, right, bottom;
    };
    // clang-format off
    const Box boxes[] = {
        {1, 1, 6, 5}, {6, 5, 1, 1}, {6, 1, 1, 5}, {1, 5, 6, 1}, {3, 3, 3, 3}, {3, 3, 3, 8},
        {3, 3, 8, 3}, {3, 3, 4, 4}, {3, 3, 5, 5}, {3, 3, 4, 9}, {3, 3, 9, 4}, {3, 3, 5, 9},
        {0, 0, 20, 15}, {-1, -1, 21, 16}, {-5, 2, 8, 9}, {12, -3, 25, 7}, {-FAR_OFF, -FAR_OFF, FAR_OFF, FAR_OFF},
        {-FAR_OFF, 4, FAR_OFF, 9}, {5, -FAR_OFF, 11, FAR_OFF}, {-FAR_OFF, -FAR_OFF, 10, 10}, {10, 10, FAR_OFF, FAR_OFF},
        {19, 14, 20, 15}, {18, 13, 20, 15}, {0, 0, 1, 1}, {0, 0, 2, 2},
    };
    // clang-format on
    for (PenStyle style : ALL_STYLES) {
        // The boxes include one with its corners given in all four orders, some without width or
        // height, and {3,3,4,4}, which covers the single pixel (3,3) because right and bottom are
        // exclusive.
        for (const Box& box : boxes) {
            std::ostringstream name;
            name << StyleName(style) << " rectangle " << box.left << "," << box.top << "," << box.right << ","
                 << box.bottom;
            ExpectSamePixels({name.str(), 20, 15, [=](DrawingSurface& surface) {
                                  surface.SetBkColor(BK_COLOR);
                                  FilledRectangle(surface, style, PEN_COLOR, BRUSH_COLOR, box.left, box.top, box.right,
                                                  box.bottom);
                              }});
        }
    }
    // A dotted outline long enough for its pattern to turn the corners.
    for (PenStyle style : {PenStyle::Dot, PenStyle::Dash}) {
        // On a surface of 50 by 41, {0,0,50,41} puts the outline right on the edges, and
        // {5,5,30,6} is one row high, so that its top and bottom sides fall on the same pixels.
        for (const Box& box : {Box{1, 1, 48, 30}, Box{2, 3, 9, 40}, Box{0, 0, 50, 41}, Box{5, 5, 30, 6}}) {
            ExpectSamePixels({std::string(StyleName(style)) + " long outline", 50, 41, [=](DrawingSurface& surface) {
                                  surface.SetBkColor(BK_COLOR);
                                  FilledRectangle(surface, style, PEN_COLOR, BRUSH_COLOR, box.left, box.top, box.right,
                                                  box.bottom);
                              }});
        }
    }
}

// Vertical lines one after another in one pen over the same rows, as a grid
// draws them: in rising, falling and mixed order, side by side, twice over
// the same column, upwards, partly and wholly off the surface.
TEST(GdiComparison, VerticalLinesInARow)
{
    // One pen and one pair of rows, shared by lines in the given columns. A fromY greater than toY
    // draws upwards.
    struct Run {
        PenStyle style;
        int32_t fromY, toY;
        std::vector<int32_t> columns;
    };
    const Run runs[] = {
        {PenStyle::Dot, 0, 29, {1, 3, 5, 7, 9, 30, 31, 32}},
        {PenStyle::Dash, 29, -3, {39, 20, 4, 0, 0, 17, 18, 19, 2}},
        {PenStyle::Solid, -FAR_OFF, FAR_OFF, {-1, 10, 11, 40, 12, -FAR_OFF, 36}},
        {PenStyle::Dot, 7, 8, {5, 6, 7, 8}},
        {PenStyle::Dash, 5, 60, {33, 34, 35, 25, 26}},
    };
    for (const Run& run : runs) {
        // The second round breaks up the run of vertical lines with slanted ones in the same pen,
        // so anything a surface keeps from one vertical line to the next must survive a different
        // line in between.
        for (bool otherLineBetween : {false, true}) {
            ExpectSamePixels(
                {std::string(StyleName(run.style)) + " vertical lines", 40, 30, [=](DrawingSurface& surface) {
                     surface.SetBkColor(BK_COLOR);
                     WithPen(surface, run.style, PEN_COLOR, [&] {
                         for (int32_t x : run.columns) {
                             // Each vertical line starts with its own move, so it does not depend
                             // on where the line before it, or a slanted one, ended.
                             surface.MoveToEx(x, run.fromY, nullptr);
                             surface.LineTo(x, run.toY);
                             if (otherLineBetween && x % 2 == 0)
                                 surface.LineTo(x + 3, run.toY - 2);
                         }
                     });
                     // The same rows and style in another colour, straight after the run: nothing
                     // kept for the first pen may show up in this line.
                     Line(surface, run.style, OTHER_PEN_COLOR, {14, run.fromY}, {14, run.toY});
                 }});
        }
    }
}

TEST(GdiComparison, SinglePixels)
{
    ExpectSamePixels({"pixels", 6, 4, [](DrawingSurface& surface) {
                          // Three points on the surface, one just beyond each of its four edges,
                          // and two far away, which must all be ignored without touching a
                          // neighbouring pixel.
                          const SurfacePoint points[] = {{0, 0},       {5, 3}, {2, 1},  {-1, 0},
                                                         {6, 0},       {0, 4}, {0, -1}, {FAR_OFF, FAR_OFF},
                                                         {-FAR_OFF, 2}};
                          uint32_t color = 0x00102030;
                          for (const SurfacePoint& point : points) {
                              surface.SetPixelV(point.x, point.y, color);
                              // Also steps on for the points outside, so a pixel that lands in the
                              // wrong place can be told by its colour. Over nine points no byte
                              // overflows: the last colour is 0x0090A0B0.
                              color += 0x00101010;
                          }
                      }});
}

// The same handful of drawings on the smallest surfaces.
TEST(GdiComparison, SmallSurfaces)
{
    const SurfaceSize sizes[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 3}, {1, 7}, {7, 1}, {4, 9}, {9, 4}};
    for (const SurfaceSize& size : sizes) {
        ExpectSamePixels({"small " + std::to_string(size.cx) + "x" + std::to_string(size.cy), size.cx, size.cy,
                          [=](DrawingSurface& surface) {
                              surface.SetBkColor(BK_COLOR);
                              FilledRectangle(surface, PenStyle::Solid, OTHER_PEN_COLOR, BRUSH_COLOR, 0, 0, size.cx,
                                              size.cy);
                              // Ends one step beyond the lower right corner, so leaving out the
                              // end pixel does not cost a pixel of the surface. On the 1 by 1
                              // surface it still draws (0,0).
                              Line(surface, PenStyle::Dot, PEN_COLOR, {0, 0}, {size.cx, size.cy});
                              Line(surface, PenStyle::Solid, PEN_COLOR, {size.cx - 1, -1}, {-1, size.cy});
                              // At height 1 both ends lie in row 0 and the line is level;
                              // otherwise it falls by size.cy - 1 rows over the full 2^27 columns.
                              Line(surface, PenStyle::Dash, OTHER_PEN_COLOR, {-FAR_OFF, 0}, {FAR_OFF, size.cy - 1});
                              surface.SetPixelV(size.cx - 1, 0, 0x00123456);
                          }});
    }
}

SurfacePoint RandomPoint(SceneRandom& random, int32_t width, int32_t height)
{
    // One point in ten lies anywhere in the far square, one in ten is far off to the left or right
    // at a nearby height, and the rest lie within half a surface around the edges: for width 70, x
    // runs from -35 to 105.
    switch (random.Between(0, 9)) {
    case 0:  // FAR_OFF off
        return {random.Between(-FAR_OFF, FAR_OFF), random.Between(-FAR_OFF, FAR_OFF)};
    case 1:  // FAR_OFF off on one axis
        return {random.Between(0, 1) != 0 ? FAR_OFF : -FAR_OFF, random.Between(-height, 2 * height)};
    default:
        return {random.Between(-width / 2, width + width / 2), random.Between(-height / 2, height + height / 2)};
    }
}

void DrawRandomScene(DrawingSurface& surface, uint32_t seed, int32_t width, int32_t height)
{
    // Seeded anew on each call, so the GDI surface, the raster surface and the recording get
    // exactly the same sequence of calls.
    SceneRandom random{seed};
    const uint32_t colors[] = {PEN_COLOR, OTHER_PEN_COLOR, 0x00FFFFFF, 0x00000000, 0x00123456};
    for (int32_t step = random.Between(5, 25); step > 0; --step) {
        // Colour and style are drawn even for steps that do not use them. The number and order of
        // draws define the scenes, so moving or dropping one changes everything that follows it.
        const uint32_t color = colors[random.Between(0, 4)];
        const PenStyle style = ALL_STYLES[random.Between(0, 2)];
        // Of ten steps, on average one changes the background colour, which then holds for later
        // gaps, one is a rectangle, one a pixel and seven are polylines.
        switch (random.Between(0, 9)) {
        case 0:
            surface.SetBkColor(colors[random.Between(0, 4)]);
            break;
        case 1: {
            // Two separate statements fix which point is drawn first; as arguments of one call
            // their order would be up to the compiler. The points are not sorted, so rectangles
            // with exchanged corners occur here too.
            const SurfacePoint a = RandomPoint(random, width, height);
            const SurfacePoint b = RandomPoint(random, width, height);
            FilledRectangle(surface, style, color, colors[random.Between(0, 4)], a.x, a.y, b.x, b.y);
            break;
        }
        case 2: {
            const SurfacePoint a = RandomPoint(random, width, height);
            surface.SetPixelV(a.x, a.y, color);
            break;
        }
        default: {
            std::vector<SurfacePoint> points;
            for (int32_t count = random.Between(2, 6); count > 0; --count) {
                points.push_back(RandomPoint(random, width, height));
            }
            Polyline(surface, style, color, points);
            break;
        }
        }
    }
}

TEST(GdiComparison, RandomScenes)
{
    // Gives only the sizes; the contents come from each scene's own seed. The size of a scene
    // depends on all pairs drawn before it, so running one scene alone means drawing the earlier
    // sizes first.
    SceneRandom sizes{20261222};
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        const int32_t width = sizes.Between(1, 70);
        const int32_t height = sizes.Between(1, 70);
        ExpectSamePixels({"random scene " + std::to_string(seed), width, height,
                          [=](DrawingSurface& surface) { DrawRandomScene(surface, seed, width, height); }});
    }
}

// Many random polylines in one style each, over a background colour.
TEST(GdiComparison, RandomPolylinesPerStyle)
{
    for (PenStyle style : ALL_STYLES) {
        for (uint32_t seed = 1; seed <= 400; ++seed) {
            // The factor keeps the seeds of neighbouring scenes far enough apart that adding the
            // style does not make two of them equal.
            SceneRandom random{seed * 7919u + static_cast<uint32_t>(style)};
            const int32_t width = random.Between(1, 90);
            const int32_t height = random.Between(1, 90);
            // The points are made before the scene and copied into it, so drawing uses no random
            // numbers and repeats exactly.
            std::vector<std::vector<SurfacePoint>> polylines;
            for (int32_t count = 30; count > 0; --count) {
                std::vector<SurfacePoint> points;
                for (int32_t corners = random.Between(2, 5); corners > 0; --corners) {
                    points.push_back(RandomPoint(random, width, height));
                }
                polylines.push_back(points);
            }
            ExpectSamePixels({std::string(StyleName(style)) + " random polylines " + std::to_string(seed), width,
                              height, [=](DrawingSurface& surface) {
                                  surface.SetBkColor(BK_COLOR);
                                  // Local to the drawing, so the alternation starts with PEN_COLOR
                                  // each time the scene is drawn. Two colours in turn make it
                                  // visible which of two crossing lines came last.
                                  uint32_t color = PEN_COLOR;
                                  for (const std::vector<SurfacePoint>& points : polylines) {
                                      Polyline(surface, style, color, points);
                                      color = color == PEN_COLOR ? OTHER_PEN_COLOR : PEN_COLOR;
                                  }
                              }});
        }
    }
}

// Text may differ in its glyphs and width, but not around its cells.
TEST(GdiComparison, TextLeavesItsSurroundings)
{
    const char errorLine[] = "Error in Graph.  Check the Grid Properties by pressing [Alt]+[Enter].";
    // std::size counts the terminating zero, which is not part of the text.
    const int32_t length = static_cast<int32_t>(std::size(errorLine) - 1);
    ASSERT_EQ(length, 69);

    // Only needed for its device context, which has the system font selected from the start;
    // nothing is drawn on it.
    GdiCanvas measure(1, 1, START_COLOR);
    SIZE extent{};
    ASSERT_TRUE(::GetTextExtentPoint32A(measure.deviceContext, errorLine, length, &extent));
    EXPECT_EQ(extent.cy, 16) << "the system font's cell height";
    EXPECT_EQ(extent.cy, RASTER_FONT_CELL_HEIGHT);

    // The two fonts may differ in width, so each surface has its own box and pixels in either one
    // are skipped. Both take rows 7 to 22.
    const TextBox gdiBox{5, 7, 5 + extent.cx, 7 + extent.cy};
    const TextBox rasterBox{5, 7, 5 + length * RASTER_FONT_CELL_WIDTH, 7 + RASTER_FONT_CELL_HEIGHT};
    ExpectSamePixels({"error line", 640, 40,
                      [&](DrawingSurface& surface) {
                          surface.SetBkColor(BK_COLOR);
                          // Row 6 is the last above the cells and row 23 the first below them, so
                          // text that spills over by one row in either direction damages one of
                          // these lines.
                          Line(surface, PenStyle::Dot, PEN_COLOR, {0, 6}, {640, 6});
                          Line(surface, PenStyle::Solid, PEN_COLOR, {0, 23}, {640, 23});
                          surface.TextOutA(5, 7, errorLine, length);
                          // Drawn after the text and to the left of it, through the same rows, so
                          // it also shows whether the pen and background colour still work as
                          // before once text has been drawn.
                          Line(surface, PenStyle::Dash, PEN_COLOR, {2, 0}, {2, 40});
                      }},
                     {gdiBox, rasterBox});

    // The cells are opaque on both: nothing of what was under them shows.
    // (Wine smooths the system font's edges, so GDI's glyphs have more than
    // two colours; only the cells are compared.)
    GdiCanvas canvas(extent.cx, extent.cy, START_COLOR);
    GdiSurface gdi(canvas.deviceContext);
    RasterSurface raster(length * RASTER_FONT_CELL_WIDTH, RASTER_FONT_CELL_HEIGHT, START_COLOR);
    // Both canvases are exactly as large as the text, so every pixel belongs to a cell. The casts
    // give the list one common pointer type.
    for (DrawingSurface* surface : {static_cast<DrawingSurface*>(&gdi), static_cast<DrawingSurface*>(&raster)}) {
        surface->SetBkColor(BK_COLOR);
        EXPECT_TRUE(surface->TextOutA(0, 0, errorLine, length));
    }
    ::GdiFlush();
    int32_t gdiBackground = 0;
    for (int32_t y = 0; y < extent.cy; ++y) {
        for (int32_t x = 0; x < extent.cx; ++x) {
            // A pixel still in the starting colour would mean that the text let the old background
            // through.
            ASSERT_NE(canvas.Pixel(x, y), START_COLOR) << x << "," << y;
            gdiBackground += canvas.Pixel(x, y) == BK_COLOR ? 1 : 0;
        }
    }
    // More than half the pixels must be plain background, so a solid block in place of the letters
    // would not pass.
    EXPECT_GT(gdiBackground, extent.cx * extent.cy / 2);
    int32_t rasterBackground = 0;
    for (uint32_t pixel : raster.Pixels()) {
        // The raster font is not smoothed: a pixel is either background or the black text colour,
        // with nothing in between.
        ASSERT_TRUE(pixel == BK_COLOR || pixel == 0x00000000) << std::hex << pixel;
        rasterBackground += pixel == BK_COLOR ? 1 : 0;
    }
    EXPECT_GT(rasterBackground, raster.Width() * raster.Height() / 2);
    std::cout << "system font: the error line is " << extent.cx << " x " << extent.cy << " pixels\n";
}

// What the calls hand back, where the painter could look: the same on both.
TEST(GdiComparison, CallResults)
{
    // A call and its result as a number. Handles differ between the two surfaces, so an entry that
    // returns one compares it with the pen or null itself and gives back only the yes or no.
    struct Call {
        const char* what;
        std::function<int64_t(DrawingSurface&, SurfaceObject pen, SurfaceObject initialPen)> call;
    };
    // clang-format off
    const Call calls[] = {
        {"pixel inside", [](DrawingSurface& s, SurfaceObject, SurfaceObject) { return int64_t{s.SetPixelV(1, 1, PEN_COLOR)}; }},
        {"pixel outside", [](DrawingSurface& s, SurfaceObject, SurfaceObject) { return int64_t{s.SetPixelV(-1, 9, PEN_COLOR)}; }},
        {"line", [](DrawingSurface& s, SurfaceObject, SurfaceObject) { return int64_t{s.LineTo(3, 2)}; }},
        {"zero-length line", [](DrawingSurface& s, SurfaceObject, SurfaceObject) { return int64_t{s.LineTo(3, 2)}; }},
        {"line off the surface", [](DrawingSurface& s, SurfaceObject, SurfaceObject) { return int64_t{s.LineTo(-FAR_OFF, 2)}; }},
        {"rectangle", [](DrawingSurface& s, SurfaceObject, SurfaceObject) { return int64_t{s.Rectangle(0, 0, 3, 3)}; }},
        {"empty rectangle", [](DrawingSurface& s, SurfaceObject, SurfaceObject) { return int64_t{s.Rectangle(2, 2, 2, 5)}; }},
        {"rectangle off the surface", [](DrawingSurface& s, SurfaceObject, SurfaceObject) { return int64_t{s.Rectangle(9, 9, 12, 12)}; }},
        {"empty text", [](DrawingSurface& s, SurfaceObject, SurfaceObject) { return int64_t{s.TextOutA(0, 0, "", 0)}; }},
        {"text", [](DrawingSurface& s, SurfaceObject, SurfaceObject) { return int64_t{s.TextOutA(1, 1, "ab", 2)}; }},
        {"select null", [](DrawingSurface& s, SurfaceObject, SurfaceObject) { return int64_t{s.SelectObject(nullptr) == nullptr}; }},
        {"select the pen", [](DrawingSurface& s, SurfaceObject pen, SurfaceObject) { return int64_t{s.SelectObject(pen) != nullptr}; }},
        {"select it again", [](DrawingSurface& s, SurfaceObject pen, SurfaceObject) { return int64_t{s.SelectObject(pen) == pen}; }},
        // GDI deletes a selected object once it is selected out.
        {"delete the selected pen", [](DrawingSurface& s, SurfaceObject pen, SurfaceObject) { return int64_t{s.DeleteObject(pen)}; }},
        {"select it out", [](DrawingSurface& s, SurfaceObject pen, SurfaceObject initial) {
             // The pen has been deleted by now but was still selected, so this asks whether its
             // handle is still handed back when it is selected out.
             return int64_t{s.SelectObject(initial) == pen};
         }},
        {"delete it again", [](DrawingSurface& s, SurfaceObject pen, SurfaceObject) { return int64_t{s.DeleteObject(pen)}; }},
        {"select the deleted pen", [](DrawingSurface& s, SurfaceObject pen, SurfaceObject) {
             // Asks whether a deleted pen is refused, which SelectObject shows by returning null.
             return int64_t{s.SelectObject(pen) == nullptr};
         }},
        {"delete the initial pen", [](DrawingSurface& s, SurfaceObject, SurfaceObject initial) {
             return int64_t{s.DeleteObject(initial)};
         }},
    };
    // clang-format on
    GdiCanvas canvas(4, 4, START_COLOR);
    GdiSurface gdi(canvas.deviceContext);
    RasterSurface raster(4, 4);
    for (DrawingSurface* surface : {static_cast<DrawingSurface*>(&gdi), static_cast<DrawingSurface*>(&raster)}) {
        // Gives both surfaces the same starting point for the line entries: the first one goes
        // from (0,0) to (3,2), and the second is zero-length because it starts where the first
        // ended.
        surface->MoveToEx(0, 0, nullptr);
    }
    // Created without a Selection, because the table itself selects, deletes and deselects these
    // pens.
    SurfaceObject gdiPen = gdi.CreatePen(PenStyle::Dot, 1, PEN_COLOR);
    SurfaceObject rasterPen = raster.CreatePen(PenStyle::Dot, 1, PEN_COLOR);
    // The entries build on each other, through the current position and the selected and deleted
    // pen, so their order must stay. Each one runs on both surfaces before the next.
    for (const Call& call : calls) {
        EXPECT_EQ(call.call(gdi, gdiPen, ::GetStockObject(BLACK_PEN)),
                  call.call(raster, rasterPen, raster.InitialPen()))
            << call.what;
    }
    EXPECT_EQ(raster.LiveObjectCount(), 0);
    // The one counted is the entry that deletes the pen while it is selected; the second deletion
    // and that of the initial pen must not add to it.
    EXPECT_EQ(raster.DeletedWhileSelectedCount(), 1);
}

// The state a fresh memory device context starts in, which the raster
// surface copies, and what selecting hands back.
TEST(GdiComparison, InitialStateAndSelection)
{
    GdiCanvas canvas(4, 4, START_COLOR);
    GdiSurface gdi(canvas.deviceContext);
    RasterSurface raster(4, 4);

    EXPECT_EQ(::GetBkMode(canvas.deviceContext), OPAQUE);
    EXPECT_EQ(::GetTextColor(canvas.deviceContext), 0x00000000u);
    // SetBkColor returns the colour it replaces, so the first call on each surface reveals the
    // initial one, white.
    EXPECT_EQ(gdi.SetBkColor(BK_COLOR), 0x00FFFFFFu);
    EXPECT_EQ(raster.SetBkColor(BK_COLOR), 0x00FFFFFFu);
    EXPECT_EQ(::GetCurrentObject(canvas.deviceContext, OBJ_PEN), ::GetStockObject(BLACK_PEN));
    EXPECT_EQ(::GetCurrentObject(canvas.deviceContext, OBJ_BRUSH), ::GetStockObject(WHITE_BRUSH));

    for (DrawingSurface* surface : {static_cast<DrawingSurface*>(&gdi), static_cast<DrawingSurface*>(&raster)}) {
        // Starts at values that differ from the expected (0,0), so a MoveToEx that writes nothing
        // is noticed.
        SurfacePoint position{-1, -1};
        surface->MoveToEx(3, 2, &position);
        EXPECT_EQ(position.x, 0);
        EXPECT_EQ(position.y, 0);
        SurfaceSize extent{};
        // Hands back the extent from before the call, which is 1 by 1 on a fresh context. extent
        // starts at zero, so an unwritten result would show here too.
        EXPECT_TRUE(surface->SetViewportExtEx(639, 479, &extent));
        EXPECT_EQ(extent.cx, 1);
        EXPECT_EQ(extent.cy, 1);

        SurfaceObject pen = surface->CreatePen(PenStyle::Dash, 1, PEN_COLOR);
        SurfaceObject brush = surface->CreateSolidBrush(BRUSH_COLOR);
        // Pen and brush are selected independently: each call returns the previous object of its
        // own kind, so selecting the brush does not disturb the pen. The initial objects have to
        // be kept in order to select ours out again.
        SurfaceObject initialPen = surface->SelectObject(pen);
        SurfaceObject initialBrush = surface->SelectObject(brush);
        EXPECT_NE(initialPen, nullptr);
        EXPECT_NE(initialBrush, nullptr);
        EXPECT_EQ(surface->SelectObject(initialPen), pen);
        EXPECT_EQ(surface->SelectObject(initialBrush), brush);
        // Deleted only after both have been selected out, the order that GDI asks for.
        EXPECT_TRUE(surface->DeleteObject(pen));
        EXPECT_TRUE(surface->DeleteObject(brush));
    }
    // After the round trip the raster surface must be back at its own initial pen, not merely at
    // some other valid one.
    EXPECT_EQ(raster.SelectedPen(), raster.InitialPen());
}

}  // namespace
