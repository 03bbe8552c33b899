// The painter as each edition draws: tick and sonar halves, and device
// coordinates held within the 16-bit range by a clamp, never by their low bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/CommandIds.h"
#include "model/Edition.h"
#include "model/GraphSettings.h"
#include "model/ValueTexts.h"
#include "render/GraphPainter.h"
#include "render/RasterSurface.h"
#include "tests/render/painter/ElementScene.h"
#include "tests/support/BandedDrawing.h"

namespace {

// Drawn at once; every picture is also checked to come out the same band by
// band, where the clamped far coordinates cross many bands.
RasterSurface Draw(const GraphSettings& s, const Edition& edition)
{
    RasterSurface surface(640, 480);
    DrawGraph(surface, 0, 0, 640, 480, s, edition);
    ForEachBandedPicture(
        640, 480, 0, [&](DrawingSurface& banded) { DrawGraph(banded, 0, 0, 640, 480, s, edition); },
        [&](const std::vector<uint32_t>& pixels, const std::string& how) {
            EXPECT_EQ(FirstDifference(surface.Pixels(), pixels, 640), "") << edition.bits << "-bit, " << how;
        },
        {1, 16, 77, 480});
    return surface;
}

int32_t Count(const RasterSurface& s, uint32_t color)
{
    int32_t n = 0;
    for (uint32_t p : s.Pixels())
        n += p == color;
    return n;
}

// A size whose area comes to 64 pixels at 640 x 480 in integers, and just
// under 64 in reals (worked out above the tick test).
constexpr char SQUARE_OF_EIGHT[] = "0.0209094978126705";

void SetText(GraphSettings& s, ValueIndex i, const char* text)
{
    std::strcpy(ValueText(s, i), text);
    ParseValueTexts(s);
}

TEST(EditionTableTest, FindsBothEditionsByTheirBits)
{
    ASSERT_NE(FindEdition(32), nullptr);
    ASSERT_NE(FindEdition(16), nullptr);
    EXPECT_EQ(FindEdition(32), &EDITION_32);
    EXPECT_EQ(FindEdition(16), &EDITION_16);
    EXPECT_EQ(FindEdition(8), nullptr);
    EXPECT_STREQ(EDITION_16.version, "1.8");
    EXPECT_STREQ(EDITION_32.version, "1.6");
}

// Sonar on and Sonar Width ".01" (value 0.01) in the 16-bit edition; every
// other default as in the 32-bit one.
TEST(EditionDefaultsTest, SixteenBitDefaultsHaveSonarOnAndWidthPointZeroOne)
{
    GraphSettings wide{};
    GraphSettings narrow{};
    MakeDefaultSettings(wide, EDITION_32);
    MakeDefaultSettings(narrow, EDITION_16);
    EXPECT_EQ(wide.pointSonar, 0);
    EXPECT_EQ(narrow.pointSonar, 1);
    EXPECT_STREQ(ValueText(wide, ValueIndex::SonarWidth), ".006");
    EXPECT_STREQ(ValueText(narrow, ValueIndex::SonarWidth), ".01");
    EXPECT_EQ(Value(narrow, ValueIndex::SonarWidth), 0.01);
    EXPECT_STREQ(LookUpString(305, EDITION_16), ".01");
    EXPECT_STREQ(LookUpString(305, EDITION_32), ".006");
    EXPECT_STREQ(LookUpString(304, EDITION_16), ".01");
    narrow.pointSonar = 0;
    std::strcpy(ValueText(narrow, ValueIndex::SonarWidth), ".006");
    Value(narrow, ValueIndex::SonarWidth) = Value(wide, ValueIndex::SonarWidth);
    EXPECT_EQ(std::memcmp(&wide, &narrow, sizeof wide), 0);
}

// Tick Mark Size on 640 x 480 (W x H = 306081): 0.01 gives L = 5 (sqrt
// 30.6081), 0.0118 gives L = 6 (sqrt 36.12). The 32-bit edition halves with
// MulDiv (1, L, 2), the 16-bit one by truncation: 5 gives 3 and 2, 6 gives 3
// in both. The x tick at pi/12 stands on column 266 round the x axis on row 240.
// SQUARE_OF_EIGHT's size is where the two editions' products part:
// 639.0 x 479.0 x v rounds to 6399.999999999999, and / 100 to 63.99999999999999,
// so the 16-bit L is 7 (half 3); 0.01 x v rounds to 0.000209094978126705, and
// 306081 times it to 64 exactly, so the 32-bit L is 8 (half 4).
TEST(EditionPainterTest, TickMarksHalveByTheEditionsRule)
{
    struct Row {
        const Edition& edition;
        const char* size;
        int32_t half;
    };
    // clang-format off
    const Row rows[] = {
        {EDITION_32, ".01", 3},
        {EDITION_16, ".01", 2},
        {EDITION_32, ".0118", 3},
        {EDITION_16, ".0118", 3},
        {EDITION_32, SQUARE_OF_EIGHT, 4},
        {EDITION_16, SQUARE_OF_EIGHT, 3},
    };
    // clang-format on
    for (const Row& row : rows) {
        GraphSettings s = ElementScene();
        s.pointSonar = 0;
        SetText(s, ValueIndex::TickMarkSize, row.size);
        const RasterSurface picture = Draw(s, row.edition);
        const std::string where = std::to_string(row.edition.bits) + "-bit, size " + row.size;
        for (int32_t y = 240 - row.half; y <= 240 + row.half; ++y)
            EXPECT_EQ(picture.Pixel(266, y), TICK_MARK) << where << ", row " << y;
        EXPECT_EQ(picture.Pixel(266, 240 - row.half - 1), BACKGROUND) << where;
        EXPECT_EQ(picture.Pixel(266, 240 + row.half + 1), BACKGROUND) << where;
        // The y tick of y = 1 on row 180, round the y axis on column 256.
        EXPECT_EQ(picture.Pixel(256 - row.half, 180), TICK_MARK) << where;
        EXPECT_EQ(picture.Pixel(256 - row.half - 1, 180), BACKGROUND) << where;
    }
}

// Sonar Width 0.006 gives S = 4 (sqrt 18.36), 0.01 gives S = 5: the half-side
// is 2 in both editions for 4; for 5 it is 3 in the 32-bit edition and 2 in
// the 16-bit one. SQUARE_OF_EIGHT gives S = 8 (half 4) in the 32-bit edition
// and 7 (half 3) in the 16-bit one, as for the ticks above. The point at 0 lies on (256, 240); the square's top left
// corner is (256 - h, 240 - h), clear of every axis and tick.
TEST(EditionPainterTest, SonarSquaresHalveByTheEditionsRule)
{
    struct Row {
        const Edition& edition;
        const char* width;
        int32_t half;
    };
    // clang-format off
    const Row rows[] = {
        {EDITION_32, ".006", 2},
        {EDITION_16, ".006", 2},
        {EDITION_32, ".01", 3},
        {EDITION_16, ".01", 2},
        {EDITION_32, SQUARE_OF_EIGHT, 4},
        {EDITION_16, SQUARE_OF_EIGHT, 3},
    };
    // clang-format on
    for (const Row& row : rows) {
        GraphSettings s = ElementScene();
        s.pointSonar = 1;
        SetText(s, ValueIndex::SonarWidth, row.width);
        const RasterSurface picture = Draw(s, row.edition);
        const std::string where = std::to_string(row.edition.bits) + "-bit, width " + row.width;
        const int32_t h = row.half;
        EXPECT_EQ(picture.Pixel(256 - h, 240 - h), POINT_SONAR) << where;
        EXPECT_EQ(picture.Pixel(256 + h, 240 - h + 1), POINT_SONAR) << where;
        EXPECT_EQ(picture.Pixel(256 - h - 1, 240 - h - 1), BACKGROUND) << where;
        EXPECT_EQ(picture.Pixel(256 - h + 1, 240 - h + 1), BACKGROUND) << where;
    }
}

// Far below the picture: D = -1096 puts every point near y = -1096, rows
// (4 + 1096 -+ 1) x 479 / 8, about 65862 -+ 60, beyond the 16-bit range. A
// clamp keeps them at 32767, below the picture, as the 32-bit edition's rows
// are; their low 16 bits (about 326) would put them, and the lines between
// them, into it. So in both editions no point, sonar square or curve shows.
TEST(EditionPainterTest, FarPointsStayOffThePicture)
{
    for (const Edition* edition : {&EDITION_32, &EDITION_16}) {
        for (int32_t connection : {IDM_CONNECTED_DOTS, IDM_UNCONNECTED_DOTS, IDM_NO_POINT_CONNECTION}) {
            GraphSettings s = ElementScene();
            s.pointSonar = 1;
            s.connectMethod = connection;
            SetText(s, ValueIndex::D, "-1096");
            const RasterSurface picture = Draw(s, *edition);
            const std::string where = std::to_string(edition->bits) + "-bit, method " + std::to_string(connection);
            EXPECT_EQ(Count(picture, POINT), 0) << where;
            EXPECT_EQ(Count(picture, POINT_SONAR), 0) << where;
            EXPECT_EQ(Count(picture, POINT_CONNECTION), 0) << where;
        }
    }
}

// Minimum Y 1088.25, Maximum Y 1096.25: the x axis (y = 0) lies on v =
// 1096.25 x 479 / 8 = 65638.97, row 65639, far below the picture, whose low
// 16 bits would be row 103. Clamped, neither the axis nor its x ticks show:
// axis pixels stand only on the y axis's column 256, tick pixels only round it.
TEST(EditionPainterTest, FarAxisAndTicksStayOffThePicture)
{
    for (const Edition* edition : {&EDITION_32, &EDITION_16}) {
        GraphSettings s = ElementScene();
        s.pointSonar = 0;
        SetText(s, ValueIndex::MinimumY, "1088.25");
        SetText(s, ValueIndex::MaximumY, "1096.25");
        SetText(s, ValueIndex::D, "1092.25");
        const RasterSurface picture = Draw(s, *edition);
        for (int32_t y = 0; y < 480; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                const uint32_t p = picture.Pixel(x, y);
                if (p == AXIS) {
                    EXPECT_EQ(x, 256) << edition->bits << "-bit, row " << y;
                }
                if (p == TICK_MARK) {
                    EXPECT_LE(std::abs(x - 256), 3) << edition->bits << "-bit, row " << y;
                }
            }
        }
        // The curve itself is in the picture: the point at 0, y = 1092.25, row 240.
        EXPECT_EQ(picture.Pixel(256, 240), POINT) << edition->bits;
    }
}

// A steep tangent, A = 1000, whose rows near the asymptotes run far beyond
// 16 bits: clamped, every line between two samples still joins them on their
// own sides, so each column right of the y axis up to pi/2 (columns 257 to
// 319) holds curve pixels only above the x axis, where tan is positive.
TEST(EditionPainterTest, SteepTangentIsNotFoldedAcrossThePicture)
{
    GraphSettings s = ElementScene();
    s.pointSonar = 0;
    s.connectMethod = IDM_CONNECTED_DOTS;
    s.graphMethod = IDM_TANGENT;
    SetText(s, ValueIndex::A, "1000");
    const RasterSurface picture = Draw(s, EDITION_16);
    for (int32_t x = 258; x < 319; ++x) {
        for (int32_t y = 242; y < 480; ++y)
            EXPECT_NE(picture.Pixel(x, y), POINT_CONNECTION) << "column " << x << ", row " << y;
    }
}

TEST(DeviceCoordinateTest, ClampsToTheEditionsRange)
{
    struct Row {
        const Edition& edition;
        double v;
        int32_t expected;
    };
    // clang-format off
    const Row rows[] = {
        {EDITION_16, 100, 100},
        {EDITION_16, -100, -100},
        {EDITION_16, 32767, 32767},
        {EDITION_16, 32768, 32767},
        {EDITION_16, 65636, 32767},   // its low 16 bits would be 100
        {EDITION_16, -32768, -32768},
        {EDITION_16, -65436, -32768},  // its low 16 bits would be 100
        {EDITION_16, 1e300, 32767},
        {EDITION_16, std::nan(""), -32768},
        {EDITION_32, 65636, 65636},
        {EDITION_32, 1e300, 67108864},
        {EDITION_32, -1e300, -67108864},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(DeviceCoordinate(row.edition, row.v), row.expected) << row.edition.bits << ", " << row.v;
}

}  // namespace
