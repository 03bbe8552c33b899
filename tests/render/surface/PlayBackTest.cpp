// Playback's shortcuts against drawing at once: the background's fill left
// out under later rows that cover it, wide fills copied from a strip, and
// long solid lines walked in runs; on a band that moves down the picture
// without being cleared, so that any pixel left unwritten shows; and the
// pixels as the web edition's RGBA.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/BandPlayer.h"
#include "render/DisplayList.h"
#include "render/RasterSurface.h"
#include "tests/support/BandedDrawing.h"

namespace {

constexpr uint32_t BRUSH = 0x00FFFFFF;
constexpr uint32_t STALE = 0x00123456;  // never drawn: what an unwritten pixel holds

struct Scene {
    const char* name;
    int32_t width;
    int32_t height;
    std::function<void(DrawingSurface&)> draw;
};

void Line(DrawingSurface& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    s.MoveToEx(x0, y0, nullptr);
    s.LineTo(x1, y1);
}

// The background first, as the painter draws it.
void Background(DrawingSurface& s, int32_t width, int32_t height)
{
    const SurfaceObject fill = s.CreateSolidBrush(BRUSH);
    const SurfaceObject outline = s.CreatePen(PenStyle::Solid, 1, BRUSH);
    s.SelectObject(fill);
    s.SelectObject(outline);
    s.Rectangle(0, 0, width, height);
}

void Pen(DrawingSurface& s, PenStyle style, uint32_t color)
{
    s.SelectObject(s.CreatePen(style, 1, color));
}

const Scene SCENES[] = {
    // Dotted rows over every row but the last, short of the last column
    // (a grid of tiny ticks); the axes drawn before them stay hidden.
    {"every row dotted", 150, 40,
     [](DrawingSurface& s) {
         Background(s, 150, 40);
         Pen(s, PenStyle::Solid, 0x000000FF);
         Line(s, 70, 0, 70, 39);
         Line(s, 0, 20, 149, 20);
         Pen(s, PenStyle::Dot, 0x00C0C0C0);
         s.SetBkColor(0x00F0F0F0);
         for (int32_t row = 0; row < 39; ++row)
             Line(s, 0, row, 149, row);
         s.SetPixelV(3, 5, 0x0000FF00);
     }},
    // Dotted columns over every column, rows 0 .. H - 2, downwards (a grid
    // of a huge range), and a curve over them.
    {"every column dotted", 130, 45,
     [](DrawingSurface& s) {
         Background(s, 130, 45);
         Pen(s, PenStyle::Dot, 0x00C0C0C0);
         s.SetBkColor(0x00F0F0F0);
         for (int32_t column = 0; column < 130; ++column)
             Line(s, column, 0, column, 44);
         Pen(s, PenStyle::Solid, 0x00FF0000);
         for (int32_t column = 0; column < 129; ++column)
             Line(s, column, (column * 37) % 45, column + 1, (column * 53 + 11) % 45);
     }},
    // Columns upwards, partly off the picture, in two wide spans and a
    // narrow one; rows covered twice, by stretches that meet and that do not.
    {"spans and stretches", 200, 50,
     [](DrawingSurface& s) {
         Background(s, 200, 50);
         Pen(s, PenStyle::Dash, 0x00008000);
         s.SetBkColor(0x00E0E0E0);
         for (int32_t column = -20; column < 80; ++column)
             Line(s, column, 60, column, 7);
         for (int32_t column = 120; column < 199; ++column)
             Line(s, column, 60, column, 7);
         Line(s, 100, 60, 100, 7);
         Pen(s, PenStyle::Dot, 0x00800000);
         Line(s, 250, 3, 10, 3);  // leftwards, from off the picture
         Line(s, 0, 4, 90, 4);    // two stretches that meet
         Line(s, 90, 4, 199, 4);
         Line(s, 5, 5, 100, 5);  // two apart: the wider is left out of the fill
         Line(s, 120, 5, 190, 5);
         Line(s, 10, 6, 40, 6);       // too short to leave out
         Line(s, -300, 49, 300, 49);  // the outline's row
         Line(s, 0, 30, 199, 30);
     }},
};

TEST(PlayBack, MovingBandsUncleared)
{
    for (const Scene& scene : SCENES) {
        RasterSurface whole(scene.width, scene.height, STALE);
        scene.draw(whole);
        DisplayList list(scene.width, scene.height);
        scene.draw(list);
        ASSERT_TRUE(list.CoversPicture()) << scene.name;
        for (int32_t rows : BandHeights(scene.height)) {
            RasterSurface band = RasterSurface::Band(scene.width, scene.height, rows, STALE);
            DisplayList::Bands bands(list);
            for (int32_t top = 0; top < scene.height; top += rows) {
                band.HoldRows(top, rows);
                band.PlayBack(list, bands.Next(top, top + band.BandRows()));
                for (int32_t y = top; y < top + band.BandRows(); ++y) {
                    for (int32_t x = 0; x < scene.width; ++x)
                        ASSERT_EQ(band.Pixel(x, y), whole.Pixel(x, y))
                            << scene.name << ", bands of " << rows << ", pixel (" << x << ", " << y << ")";
                }
            }
        }
    }
}

TEST(PlayBack, WholeSurfaceInBands)
{
    for (const Scene& scene : SCENES) {
        RasterSurface whole(scene.width, scene.height, STALE);
        scene.draw(whole);
        ForEachBandedPicture(scene.width, scene.height, STALE, scene.draw,
                             [&](const std::vector<uint32_t>& pixels, const std::string& how) {
                                 EXPECT_EQ(FirstDifference(whole.Pixels(), pixels, scene.width), "")
                                     << scene.name << ", " << how;
                             });
    }
}

// The web edition's picture: each pixel the COLORREF that drawing at once
// gives, its R, G and B as the first three bytes in memory and 255 as the
// fourth (A), whatever its top byte held; played in bands in place, as the
// page draws it, over a picture that was drawn before.
TEST(PlayBack, OpaqueRgbaIsTheColourWithFullAlpha)
{
    std::vector<Scene> scenes(std::begin(SCENES), std::end(SCENES));
    scenes.push_back({"text, and colours with a top byte", 120, 30, [](DrawingSurface& s) {
                          Background(s, 120, 30);
                          s.SetBkColor(0x0000FFFF);
                          s.TextOutA(3, 4, "Sine 1.5", 8);
                          s.SetPixelV(100, 20, 0x02345678);
                          Pen(s, PenStyle::Dash, 0x01ABCDEF);
                          Line(s, 0, 25, 119, 25);
                      }});
    for (const Scene& scene : scenes) {
        RasterSurface whole(scene.width, scene.height, STALE);
        scene.draw(whole);
        DisplayList list(scene.width, scene.height);
        scene.draw(list);
        RasterSurface rgba(scene.width, scene.height, STALE);
        rgba.WriteOpaqueRgba();
        for (int32_t rows : BandHeights(scene.height)) {
            PlayBands(list, rgba, BandPlayback{rows, BandStart::FilledUnlessCovered, 0}, nullptr);
            const auto* bytes = reinterpret_cast<const uint8_t*>(rgba.Pixels().data());
            for (int32_t y = 0; y < scene.height; ++y) {
                for (int32_t x = 0; x < scene.width; ++x) {
                    const uint32_t colorref = whole.Pixel(x, y);
                    const uint8_t* rgbaBytes = bytes + (static_cast<size_t>(y) * scene.width + x) * 4;
                    const uint8_t expected[4] = {static_cast<uint8_t>(colorref), static_cast<uint8_t>(colorref >> 8),
                                                 static_cast<uint8_t>(colorref >> 16), 255};
                    ASSERT_TRUE(std::equal(expected, expected + 4, rgbaBytes))
                        << scene.name << ", bands of " << rows << ", pixel (" << x << ", " << y << ") of COLORREF "
                        << std::hex << colorref;
                }
            }
        }
    }
}

// Whether the first entry covers the picture, so that a band need not be
// cleared: exactly when its rectangle, with a solid outline, sets every pixel.
// Its outline runs round the last column and row inside, so a rectangle one
// pixel wide or high still sets each of its pixels, but one of 1 x 1 runs
// from its one pixel to itself and draws nothing (as GDI, which
// GdiComparison.Rectangles holds the raster surface to). Dotted outlines are
// not trusted to cover.
TEST(PlayBack, CoversPictureExactly)
{
    struct Case {
        const char* name;
        int32_t width, height;
        int32_t left, top, right, bottom;
        PenStyle style;
        bool covers;
    };
    const Case cases[] = {
        {"1 x 1 rectangle on a 1 x 1 picture", 1, 1, 0, 0, 1, 1, PenStyle::Solid, false},
        {"1 x 1 rectangle on a 3 x 3 picture's corner", 3, 3, 0, 0, 1, 1, PenStyle::Solid, false},
        {"2 x 2 rectangle on a 1 x 1 picture", 1, 1, 0, 0, 2, 2, PenStyle::Solid, true},
        {"3 x 3 rectangle round a 1 x 1 picture", 1, 1, -1, -1, 2, 2, PenStyle::Solid, true},
        {"one column on a 1 x 2 picture", 1, 2, 0, 0, 1, 2, PenStyle::Solid, true},
        {"one row on a 2 x 1 picture", 2, 1, 0, 0, 2, 1, PenStyle::Solid, true},
        {"exactly the picture", 5, 4, 0, 0, 5, 4, PenStyle::Solid, true},
        {"beyond the picture", 5, 4, -3, -2, 9, 7, PenStyle::Solid, true},
        {"short of the last column", 5, 4, 0, 0, 4, 4, PenStyle::Solid, false},
        {"short of the last row", 5, 4, 0, 0, 5, 3, PenStyle::Solid, false},
        {"from the second column", 5, 4, 1, 0, 5, 4, PenStyle::Solid, false},
        {"dotted outline", 5, 4, 0, 0, 5, 4, PenStyle::Dot, false},
    };
    for (const Case& c : cases) {
        const auto draw = [&](DrawingSurface& s) {
            s.SelectObject(s.CreateSolidBrush(BRUSH));
            s.SelectObject(s.CreatePen(c.style, 1, BRUSH));
            s.Rectangle(c.left, c.top, c.right, c.bottom);
        };
        DisplayList list(c.width, c.height);
        draw(list);
        EXPECT_EQ(list.CoversPicture(), c.covers) << c.name;
        if (!c.covers)
            continue;
        RasterSurface drawn(c.width, c.height, STALE);
        draw(drawn);
        for (uint32_t pixel : drawn.Pixels())
            EXPECT_NE(pixel, STALE) << c.name << ": a pixel the rectangle does not set";
    }
}

// The band player fills each band first unless asked not to or the first
// entry covers the picture; a band it is refused ends the playback; a whole
// surface holds all its rows again after it.
TEST(PlayBands, BandsStartAsAskedAndStopWhenRefused)
{
    constexpr int32_t width = 20;
    constexpr int32_t height = 10;
    constexpr uint32_t fill = 0x00ABCDEF;
    // No background: most pixels keep what the band held.
    const auto draw = [](DrawingSurface& s) {
        Pen(s, PenStyle::Dot, 0x000000FF);
        Line(s, 0, 0, 19, 9);
        Line(s, 3, 0, 3, 10);
    };
    DisplayList list(width, height);
    draw(list);
    ASSERT_FALSE(list.CoversPicture());
    RasterSurface whole(width, height, fill);
    draw(whole);
    for (BandStart start : {BandStart::Filled, BandStart::FilledUnlessCovered}) {
        RasterSurface band = RasterSurface::Band(width, height, 3, STALE);
        std::vector<uint32_t> picture;
        EXPECT_TRUE(PlayBands(list, band, BandPlayback{3, start, fill}, [&](const RasterSurface& done) {
            const uint32_t* first = done.Row(done.BandTop());
            picture.insert(picture.end(), first, first + static_cast<size_t>(width) * done.BandRows());
            return true;
        }));
        EXPECT_EQ(FirstDifference(whole.Pixels(), picture, width), "") << static_cast<int>(start);
    }

    RasterSurface band = RasterSurface::Band(width, height, 4, STALE);
    int32_t bandsDone = 0;
    EXPECT_FALSE(PlayBands(list, band, BandPlayback{4, BandStart::Filled, fill}, [&](const RasterSurface& done) {
        ++bandsDone;
        return done.BandTop() == 0;
    }));
    EXPECT_EQ(bandsDone, 2);

    RasterSurface inPlace(width, height, fill);
    EXPECT_TRUE(PlayBands(list, inPlace, BandPlayback{3, BandStart::AsHeld, 0}, nullptr));
    EXPECT_EQ(inPlace.BandTop(), 0);
    EXPECT_EQ(inPlace.BandRows(), height);
    EXPECT_EQ(FirstDifference(whole.Pixels(), inPlace.Pixels(), width), "");
}

}  // namespace
