// The bounded painter against the literal loops, on random settings whose
// literal loops finish quickly: the pixels must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <random>
#include <set>
#include <string>

#include "model/CommandIds.h"
#include "model/Edition.h"
#include "model/GraphSettings.h"
#include "model/ValueTexts.h"
#include "render/GraphPainter.h"
#include "render/MultipleSearch.h"
#include "render/PainterStages.h"
#include "render/RasterSurface.h"
#include "tests/render/painter/CountingSurface.h"
#include "tests/render/painter/LiteralPainter.h"
#include "tests/support/BandedDrawing.h"

namespace {

constexpr int32_t FUNCTION_CODES[] = {IDM_SINE, IDM_COSINE, IDM_TANGENT, IDM_COTANGENT, IDM_SECANT, IDM_COSECANT};
constexpr int32_t CONNECTION_CODES[] = {IDM_CONNECTED_DOTS, IDM_UNCONNECTED_DOTS, IDM_NO_POINT_CONNECTION};

// Draws from a fixed generator, so that every run tests the same settings.
struct Dice {
    std::mt19937_64 engine;
    double Uniform(double low, double high)
    {
        return low + (high - low) * (static_cast<double>(engine() >> 11) * 0x1p-53);
    }
    double LogUniform(double low, double high) { return std::exp(Uniform(std::log(low), std::log(high))); }
    int32_t Pick(int32_t count) { return static_cast<int32_t>(engine() % static_cast<uint64_t>(count)); }
};

struct Case {
    GraphSettings settings;
    int32_t width;
    int32_t height;
};

// A visible range of the given width: across 0, or wholly on one side of it
// at up to 50 widths' distance.
void PickRange(Dice& dice, double width, double& minimum, double& maximum)
{
    switch (dice.Pick(3)) {
    case 0:
        minimum = -width * dice.Uniform(0.05, 0.95);
        break;
    case 1:
        minimum = width * dice.LogUniform(0.01, 50);
        break;
    default:
        minimum = -width * (1 + dice.LogUniform(0.01, 50));
        break;
    }
    maximum = minimum + width;
}

Case RandomCase(Dice& dice)
{
    Case c{};
    MakeDefaultSettings(c.settings);
    GraphSettings& s = c.settings;
    s.graphMethod = FUNCTION_CODES[dice.Pick(6)];
    s.connectMethod = CONNECTION_CODES[dice.Pick(3)];
    s.gridLines = dice.Pick(2);
    s.pointSonar = dice.Pick(2);
    // Every element its own colour, so that a stage drawn in the wrong order shows.
    for (int32_t e = 0; e < COLOR_ELEMENT_COUNT; ++e)
        s.colors[e] = 0x00102030u * static_cast<uint32_t>(e + 1) + 0x000A0000u;
    c.width = 1 + dice.Pick(dice.Pick(4) == 0 ? 4 : 240);
    c.height = 1 + dice.Pick(dice.Pick(4) == 0 ? 4 : 180);

    Value(s, ValueIndex::A) = (dice.Pick(2) ? 1 : -1) * dice.LogUniform(0.2, 20);
    Value(s, ValueIndex::B) = dice.Pick(3) == 0 ? 1 : (dice.Pick(2) ? 1 : -1) * dice.LogUniform(0.05, 20);
    Value(s, ValueIndex::C) = dice.Pick(2) == 0 ? 0 : dice.Uniform(-4, 4);
    Value(s, ValueIndex::D) = dice.Pick(2) == 0 ? 0 : dice.Uniform(-2, 2);
    Value(s, ValueIndex::TickMarkSize) = dice.Uniform(-0.5, 4);
    Value(s, ValueIndex::SonarWidth) = dice.Uniform(-0.5, 4);

    double minX, maxX, minY, maxY;
    const double xWidth = dice.LogUniform(0.05, 500);
    PickRange(dice, xWidth, minX, maxX);
    const double yWidth = dice.LogUniform(0.05, 100);
    PickRange(dice, yWidth, minY, maxY);
    Value(s, ValueIndex::MinimumX) = minX;
    Value(s, ValueIndex::MaximumX) = maxX;
    Value(s, ValueIndex::MinimumY) = minY;
    Value(s, ValueIndex::MaximumY) = maxY;
    // Spacings from a fiftieth of a column (many multiples and samples per
    // column) to twice the range (none or one in view).
    const double column = xWidth / std::max(1, c.width - 1);
    const double row = yWidth / std::max(1, c.height - 1);
    Value(s, ValueIndex::XTickMarkFrequency) = dice.LogUniform(column / 50, 2 * xWidth);
    Value(s, ValueIndex::YTickMarkFrequency) = dice.LogUniform(row / 50, 2 * yWidth);
    switch (dice.Pick(4)) {
    case 0: {
        // Samples and ticks on the asymptotes: B = +-1 or +-2, C = 0 and an
        // x spacing of pi / 2^k, so that multiples of pi / 2 are multiples of it.
        Value(s, ValueIndex::B) = (dice.Pick(2) ? 1 : -1) * (1 + dice.Pick(2));
        Value(s, ValueIndex::C) = 0;
        const double pi = 3.141592653589793;
        const int32_t k = static_cast<int32_t>(std::floor(std::log2(pi / (column / 50)))) - dice.Pick(12);
        Value(s, ValueIndex::XTickMarkFrequency) = std::ldexp(pi, -std::max(k, -2));
        break;
    }
    case 1:
        // A small B makes zones wider than the sampling step.
        Value(s, ValueIndex::B) = (dice.Pick(2) ? 1 : -1) * dice.LogUniform(1e-4, 0.05);
        break;
    default:
        break;
    }
    return c;
}

std::string Describe(const Case& c)
{
    const GraphSettings& s = c.settings;
    char text[400];
    std::snprintf(text, sizeof text,
                  "%dx%d function %d connect %d grid %d sonar %d A %.17g B %.17g C %.17g D %.17g tick %.17g sonar "
                  "%.17g x %.17g..%.17g step %.17g y %.17g..%.17g step %.17g",
                  c.width, c.height, s.graphMethod, s.connectMethod, s.gridLines, s.pointSonar, Value(s, ValueIndex::A),
                  Value(s, ValueIndex::B), Value(s, ValueIndex::C), Value(s, ValueIndex::D),
                  Value(s, ValueIndex::TickMarkSize), Value(s, ValueIndex::SonarWidth), Value(s, ValueIndex::MinimumX),
                  Value(s, ValueIndex::MaximumX), Value(s, ValueIndex::XTickMarkFrequency),
                  Value(s, ValueIndex::MinimumY), Value(s, ValueIndex::MaximumY),
                  Value(s, ValueIndex::YTickMarkFrequency));
    return text;
}

void ExpectSamePixels(const Case& c)
{
    RasterSurface literal(c.width, c.height);
    RasterSurface bounded(c.width, c.height);
    LiteralDrawGraph(literal, 0, 0, c.width, c.height, c.settings);
    DrawGraph(bounded, 0, 0, c.width, c.height, c.settings);
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            if (literal.Pixel(x, y) != bounded.Pixel(x, y)) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << bounded.Pixel(x, y)
                              << ", the literal loops give " << literal.Pixel(x, y) << std::dec << "\n"
                              << Describe(c);
                return;
            }
        }
    }
    // Drawn band by band, the bounded painter gives the literal loops' pixels too.
    ForEachBandedPicture(
        c.width, c.height, 0, [&](DrawingSurface& s) { DrawGraph(s, 0, 0, c.width, c.height, c.settings); },
        [&](const std::vector<uint32_t>& pixels, const std::string& how) {
            const std::string difference = FirstDifference(literal.Pixels(), pixels, c.width);
            EXPECT_EQ(difference, "") << how << "\n" << Describe(c);
        });
}

TEST(BoundedLoopsTest, RandomSettingsDrawTheSamePixelsAsTheLiteralLoops)
{
    Dice dice{std::mt19937_64(20261222)};
    for (int32_t n = 0; n < 500; ++n) {
        SCOPED_TRACE("case " + std::to_string(n));
        ExpectSamePixels(RandomCase(dice));
    }
}

// Where the sampling step is the tick spacing and each column holds more
// than 64 multiples, the points reuse the columns and samples the curve's
// walk computed: the pixels must stay those of the literal loops, with and
// without sonar squares, across asymptotes, far from 0 and on either side.
TEST(BoundedLoopsTest, PointsSharingTheWalksMultiplesDrawTheLiteralPixels)
{
    struct Row {
        int32_t function;
        int32_t sonar;
        double minX, maxX, xTick, a, b;
        int32_t width, height;
    };
    const Row rows[] = {
        {IDM_SINE, 0, -3000, 3000, 1, 3, 1, 60, 40},
        {IDM_SINE, 1, -3000, 3000, 1, 3, 1, 60, 40},
        {IDM_TANGENT, 0, -5000, 4000, 1, 1, 0.002, 60, 40},
        {IDM_COTANGENT, 1, 0.5, 20000.5, 1, 1, 0.001, 61, 40},
        {IDM_SINE, 0, -1e6, -1e6 + 8000, 1, 3, 0.001, 50, 30},
        {IDM_COSINE, 0, -10, 10, 1e-3, 3, 1, 50, 30},
        {IDM_SECANT, 1, -7000.25, 50.75, 0.5, 2, 0.002, 45, 33},
    };
    for (const Row& row : rows) {
        Case c{};
        MakeDefaultSettings(c.settings);
        GraphSettings& s = c.settings;
        s.graphMethod = row.function;
        s.connectMethod = IDM_CONNECTED_DOTS;
        s.pointSonar = row.sonar;
        Value(s, ValueIndex::MinimumX) = row.minX;
        Value(s, ValueIndex::MaximumX) = row.maxX;
        Value(s, ValueIndex::XTickMarkFrequency) = row.xTick;
        Value(s, ValueIndex::A) = row.a;
        Value(s, ValueIndex::B) = row.b;
        c.width = row.width;
        c.height = row.height;
        // The premise: the walk's step is the spacing.
        ASSERT_EQ(painter::SamplingStep(c.width - 1, s), row.xTick) << Describe(c);
        SCOPED_TRACE(Describe(c));
        ExpectSamePixels(c);
    }
}

// Hand-picked corners of the random space: the default graph, ranges on one
// side of 0 far away, spacings wider than the range, a 1 x 1 area.
TEST(BoundedLoopsTest, ChosenSettingsDrawTheSamePixelsAsTheLiteralLoops)
{
    struct Row {
        int32_t function;
        int32_t connect;
        double minX, maxX, xTick, minY, maxY, yTick;
        int32_t width, height;
    };
    const double pi = 3.141592653589793;
    const Row rows[] = {
        {IDM_SINE, IDM_CONNECTED_DOTS, -2 * pi, 3 * pi, pi / 12, -4, 4, 1, 640, 480},
        {IDM_TANGENT, IDM_CONNECTED_DOTS, -2 * pi, 3 * pi, pi / 12, -4, 4, 1, 640, 480},
        {IDM_COTANGENT, IDM_CONNECTED_DOTS, -2 * pi, 3 * pi, pi / 12, -4, 4, 1, 640, 480},
        {IDM_SINE, IDM_CONNECTED_DOTS, 5, 10, 1, -4, 4, 1, 320, 200},
        {IDM_SINE, IDM_CONNECTED_DOTS, -10, -5, 1, -4, 4, 1, 320, 200},
        {IDM_COSECANT, IDM_CONNECTED_DOTS, 1, 2, 1, -4, 4, 1, 320, 200},
        {IDM_SECANT, IDM_NO_POINT_CONNECTION, 300, 320, 0.25, 5, 9, 0.5, 200, 150},
        {IDM_TANGENT, IDM_CONNECTED_DOTS, -320, -300, 0.01, -9, -5, 0.5, 200, 150},
        {IDM_COSINE, IDM_UNCONNECTED_DOTS, -1, 1, 5, -1, 1, 5, 200, 150},
        {IDM_SINE, IDM_CONNECTED_DOTS, -2 * pi, 3 * pi, pi / 12, -4, 4, 1, 1, 1},
        {IDM_COTANGENT, IDM_CONNECTED_DOTS, 0.001, 4, 0.001, -4, 4, 0.01, 100, 80},
        // v = x - 2.5: the ticks at x = 0.5 and 1.5 map to v = -2 and -1,
        // which RoundCoordinate puts on columns -2 and -1, while x = 1 (v =
        // -1.5) lands on column 0 between them.
        {IDM_SINE, IDM_NO_POINT_CONNECTION, 2.5, 12.5, 0.5, -1, 1, 0.5, 11, 100},
        {IDM_COSINE, IDM_CONNECTED_DOTS, 2.5, 12.5, 0.5, -1, 1, 0.5, 11, 100},
    };
    for (const Row& row : rows) {
        Case c{};
        MakeDefaultSettings(c.settings);
        GraphSettings& s = c.settings;
        s.graphMethod = row.function;
        s.connectMethod = row.connect;
        s.pointSonar = 1;
        Value(s, ValueIndex::MinimumX) = row.minX;
        Value(s, ValueIndex::MaximumX) = row.maxX;
        Value(s, ValueIndex::XTickMarkFrequency) = row.xTick;
        Value(s, ValueIndex::MinimumY) = row.minY;
        Value(s, ValueIndex::MaximumY) = row.maxY;
        Value(s, ValueIndex::YTickMarkFrequency) = row.yTick;
        c.width = row.width;
        c.height = row.height;
        SCOPED_TRACE(Describe(c));
        ExpectSamePixels(c);
    }
}

}  // namespace

namespace {

// One column (W = 0) holds all 51 samples of the walk (the step search ends
// at the spacing 1) and some 16000 asymptotes of sec (1000 x + C) between
// them; with C = pi/2 - 1000 only the sample at x = 1 lies on one. Its dashed
// line must show as in the literal walk, though it is far from the column's end.
TEST(BoundedLoopsTest, OneColumnWithMoreAsymptotesThanSamples)
{
    Case c{};
    MakeDefaultSettings(c.settings);
    GraphSettings& s = c.settings;
    s.graphMethod = IDM_SECANT;
    s.connectMethod = IDM_CONNECTED_DOTS;
    s.gridLines = 0;
    for (int32_t e = 0; e < COLOR_ELEMENT_COUNT; ++e)
        s.colors[e] = 0x00102030u * static_cast<uint32_t>(e + 1) + 0x000A0000u;
    Value(s, ValueIndex::B) = 1000;
    Value(s, ValueIndex::C) = 3.141592653589793 / 2 - 1000;
    Value(s, ValueIndex::MinimumX) = 40;
    Value(s, ValueIndex::MaximumX) = 50;
    Value(s, ValueIndex::XTickMarkFrequency) = 1;
    c.width = 1;
    c.height = 50;
    RasterSurface literal(c.width, c.height);
    LiteralDrawGraph(literal, 0, 0, c.width, c.height, c.settings);
    int32_t dashes = 0;
    for (int32_t y = 0; y < c.height; ++y)
        dashes += literal.Pixel(0, y) == s.colors[static_cast<int32_t>(ColorElement::Asymptote)];
    ASSERT_GT(dashes, 0);  // the case is what it says
    ExpectSamePixels(c);
}

}  // namespace

namespace {

// Forwards to a raster surface up to the points stage, which begins with the
// pen in the Point Sonar colour. From there on it draws nothing, and only
// notes the columns of the asymptote lines (a dashed pen, then a move to
// row 0) that fall on the surface. So the curve stages of two painters can be
// compared pixel for pixel, and their points stages by the asymptote lines
// alone, where the points are an approximation.
class StageSplitter final : public DrawingSurface {
public:
    StageSplitter(RasterSurface& inner, uint32_t pointSonarColor) : inner_(inner), pointSonar_(pointSonarColor) {}
    std::set<int32_t> pointAsymptotes;

    SurfaceObject CreatePen(PenStyle style, int32_t w, uint32_t color) override
    {
        if (style == PenStyle::Solid && color == pointSonar_)
            inPoints_ = true;
        const SurfaceObject pen = inner_.CreatePen(style, w, color);
        if (style == PenStyle::Dash)
            dashPens_.insert(pen);
        return pen;
    }
    SurfaceObject CreateSolidBrush(uint32_t color) override { return inner_.CreateSolidBrush(color); }
    SurfaceObject SelectObject(SurfaceObject o) override
    {
        const SurfaceObject old = inner_.SelectObject(o);
        if (o == inner_.SelectedPen())
            dashed_ = dashPens_.count(o) > 0;
        return old;
    }
    bool DeleteObject(SurfaceObject o) override { return inner_.DeleteObject(o); }
    bool Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override
    {
        return inPoints_ || inner_.Rectangle(l, t, r, b);
    }
    bool MoveToEx(int32_t x, int32_t y, SurfacePoint* old) override
    {
        if (inPoints_ && dashed_ && y == 0 && x >= 0 && x < inner_.Width())
            pointAsymptotes.insert(x);
        return inner_.MoveToEx(x, y, old);
    }
    bool LineTo(int32_t x, int32_t y) override
    {
        if (inPoints_)
            return inner_.MoveToEx(x, y, nullptr);
        return inner_.LineTo(x, y);
    }
    bool SetPixelV(int32_t x, int32_t y, uint32_t c) override { return inPoints_ || inner_.SetPixelV(x, y, c); }
    uint32_t SetBkColor(uint32_t c) override { return inner_.SetBkColor(c); }
    bool TextOutA(int32_t x, int32_t y, const char* t, int32_t n) override { return inner_.TextOutA(x, y, t, n); }
    bool SetViewportExtEx(int32_t cx, int32_t cy, SurfaceSize* old) override
    {
        return inner_.SetViewportExtEx(cx, cy, old);
    }

private:
    RasterSurface& inner_;
    uint32_t pointSonar_;
    bool inPoints_ = false;
    bool dashed_ = false;  // the selected pen is a dashed one
    std::set<SurfaceObject> dashPens_;
};

// The curve stages pixel for pixel and the asymptote lines of the points stages.
void ExpectSameCurveAndPointAsymptotes(const Case& c)
{
    const uint32_t pointSonar = c.settings.colors[static_cast<int32_t>(ColorElement::PointSonar)];
    RasterSurface literalRaster(c.width, c.height);
    RasterSurface boundedRaster(c.width, c.height);
    StageSplitter literal(literalRaster, pointSonar);
    StageSplitter bounded(boundedRaster, pointSonar);
    LiteralDrawGraph(literal, 0, 0, c.width, c.height, c.settings);
    DrawGraph(bounded, 0, 0, c.width, c.height, c.settings);
    EXPECT_EQ(bounded.pointAsymptotes, literal.pointAsymptotes) << Describe(c);
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            if (literalRaster.Pixel(x, y) != boundedRaster.Pixel(x, y)) {
                ADD_FAILURE() << "curve pixel (" << x << ", " << y << ") is " << std::hex << boundedRaster.Pixel(x, y)
                              << ", the literal loops give " << literalRaster.Pixel(x, y) << std::dec << "\n"
                              << Describe(c);
                return;
            }
        }
    }
}

Case DefaultCase(int32_t function, int32_t connect, int32_t width, int32_t height)
{
    Case c{};
    MakeDefaultSettings(c.settings);
    c.settings.graphMethod = function;
    c.settings.connectMethod = connect;
    for (int32_t e = 0; e < COLOR_ELEMENT_COUNT; ++e)
        c.settings.colors[e] = 0x00102030u * static_cast<uint32_t>(e + 1) + 0x000A0000u;
    c.width = width;
    c.height = height;
    return c;
}

// One column holds all 9800 samples of the walk and 94 asymptotes; one
// sample far from the column's end lies in a zone, and its dashed line shows.
TEST(BoundedLoopsTest, OneColumnFindsTheOneUndefinedSampleAmongManyAsymptotes)
{
    Case c = DefaultCase(IDM_SECANT, IDM_CONNECTED_DOTS, 1, 175);
    GraphSettings& s = c.settings;
    Value(s, ValueIndex::B) = 1.20436;
    Value(s, ValueIndex::MinimumX) = -0.599602;
    Value(s, ValueIndex::MaximumX) = 246.466;
    Value(s, ValueIndex::XTickMarkFrequency) = 0.0250824;
    RasterSurface literal(c.width, c.height);
    LiteralDrawGraph(literal, 0, 0, c.width, c.height, s);
    int32_t dashes = 0;
    for (int32_t y = 0; y < c.height; ++y)
        dashes += literal.Pixel(0, y) == s.colors[static_cast<int32_t>(ColorElement::Asymptote)];
    ASSERT_GT(dashes, 0);  // the case is what it says
    ExpectSameCurveAndPointAsymptotes(c);
}

// About 245 tick positions and 78 asymptotes of tan (10000 x) per column: the
// points are approximated, but every column whose tick positions meet an
// asymptote gets its dashed line, column 43 among them.
TEST(BoundedLoopsTest, PointsWithManyTicksPerColumnKeepEveryAsymptoteLine)
{
    Case c = DefaultCase(IDM_TANGENT, IDM_NO_POINT_CONNECTION, 640, 480);
    Value(c.settings, ValueIndex::B) = 10000;
    Value(c.settings, ValueIndex::XTickMarkFrequency) = 0.0001;
    const uint32_t pointSonar = c.settings.colors[static_cast<int32_t>(ColorElement::PointSonar)];
    RasterSurface raster(c.width, c.height);
    StageSplitter literal(raster, pointSonar);
    LiteralDrawGraph(literal, 0, 0, c.width, c.height, c.settings);
    ASSERT_EQ(literal.pointAsymptotes.count(43), 1u);
    ExpectSameCurveAndPointAsymptotes(c);
}

// Hundreds to thousands of asymptotes per column at 640 x 480, more than the
// searches look at one by one: only those whose zones hold a tick position
// or a sample count, and every dashed line of the literal loops still shows.
TEST(BoundedLoopsTest, ColumnsWithThousandsOfAsymptotesKeepEveryAsymptoteLine)
{
    struct Row {
        int32_t function;
        int32_t connect;
        double b, c, xTick;
    };
    // clang-format off
    const Row rows[] = {
        {IDM_TANGENT, IDM_NO_POINT_CONNECTION, 1e5, 0, 1e-4},
        {IDM_SECANT, IDM_NO_POINT_CONNECTION, 3e5, 0.1, 3e-5},
        {IDM_COTANGENT, IDM_NO_POINT_CONNECTION, 1e6, 0, 1e-5},
        {IDM_TANGENT, IDM_CONNECTED_DOTS, 1e5, 0, 1e-4},
        {IDM_COSECANT, IDM_CONNECTED_DOTS, 2e5, 0.3, 7e-5},
    };
    // clang-format on
    for (const Row& row : rows) {
        Case c = DefaultCase(row.function, row.connect, 640, 480);
        Value(c.settings, ValueIndex::B) = row.b;
        Value(c.settings, ValueIndex::C) = row.c;
        Value(c.settings, ValueIndex::XTickMarkFrequency) = row.xTick;
        ExpectSameCurveAndPointAsymptotes(c);
    }
}

// Samples that fall on every other asymptote: the walk jumps over each
// column's alternation and draws what the literal walk draws.
TEST(BoundedLoopsTest, AlternatingSamplesDrawTheLiteralCurve)
{
    struct Row {
        int32_t function;
        double b, minX, maxX, xTick;
        int32_t width, height;
    };
    const double pi = 3.141592653589793;
    // clang-format off
    const Row rows[] = {
        {IDM_COSECANT, 1, -1e5, 3 * pi, pi / 2, 30, 20},
        {IDM_COTANGENT, 90, -2 * pi, 1e5, pi / 12, 30, 20},
        {IDM_COSECANT, 1, -1e5, 3 * pi, pi / 2, 1, 20},
        {IDM_TANGENT, 1, -3e4, 3e4, pi, 7, 5},
        {IDM_SECANT, 3, -1e4, 1e4, pi / 3, 13, 40},
    };
    // clang-format on
    for (const Row& row : rows) {
        Case c = DefaultCase(row.function, IDM_CONNECTED_DOTS, row.width, row.height);
        Value(c.settings, ValueIndex::B) = row.b;
        Value(c.settings, ValueIndex::MinimumX) = row.minX;
        Value(c.settings, ValueIndex::MaximumX) = row.maxX;
        Value(c.settings, ValueIndex::XTickMarkFrequency) = row.xTick;
        ExpectSameCurveAndPointAsymptotes(c);
    }
}

// One-pixel-wide and one-pixel-high areas of the random settings: all samples
// in one column, or every row on row 0.
TEST(BoundedLoopsTest, RandomOnePixelWideAndHighAreasDrawTheLiteralCurve)
{
    Dice dice{std::mt19937_64(20261223)};
    for (int32_t n = 0; n < 600; ++n) {
        SCOPED_TRACE("case " + std::to_string(n));
        Case c = RandomCase(dice);
        if (n % 2 == 0)
            c.width = 1;
        else
            c.height = 1;
        ExpectSameCurveAndPointAsymptotes(c);
    }
}

// The settings of the other tests pushed towards the cases that once went
// wrong, at sizes where the literal loops finish: samples on every other
// asymptote over ranges of up to 2 10^4, and many asymptotes per column.
TEST(BoundedLoopsTest, RandomHostileSettingsDrawTheLiteralCurve)
{
    Dice dice{std::mt19937_64(20261224)};
    const double pi = 3.141592653589793;
    const int32_t withZones[] = {IDM_TANGENT, IDM_COTANGENT, IDM_SECANT, IDM_COSECANT};
    for (int32_t n = 0; n < 300; ++n) {
        SCOPED_TRACE("case " + std::to_string(n));
        Case c = RandomCase(dice);
        GraphSettings& s = c.settings;
        s.graphMethod = withZones[dice.Pick(4)];
        c.width = 1 + dice.Pick(40);
        c.height = 1 + dice.Pick(40);
        const double width = dice.LogUniform(10, 2e4);
        double minX, maxX;
        PickRange(dice, width, minX, maxX);
        Value(s, ValueIndex::MinimumX) = minX;
        Value(s, ValueIndex::MaximumX) = maxX;
        if (n % 2 == 0) {
            // B x on multiples of pi / 2 at every tick and every sample.
            Value(s, ValueIndex::B) = (dice.Pick(2) ? 1 : -1) * (1 + dice.Pick(90));
            Value(s, ValueIndex::C) = 0;
            Value(s, ValueIndex::XTickMarkFrequency) = pi / (1 << dice.Pick(3)) * (1 + dice.Pick(3));
        } else {
            // tan (B x) with tens to thousands of asymptotes per column.
            const double column = width / std::max(1, c.width - 1);
            Value(s, ValueIndex::B) = (dice.Pick(2) ? 1 : -1) * dice.LogUniform(10, 3000) * pi / column;
            Value(s, ValueIndex::XTickMarkFrequency) = column / dice.LogUniform(10, 1000);
            s.connectMethod = dice.Pick(2) ? IDM_CONNECTED_DOTS : IDM_NO_POINT_CONNECTION;
        }
        ExpectSameCurveAndPointAsymptotes(c);
    }
}

// The same rounding at a size where the literal walk finishes: with C the
// multiple of pi nearest 10^12, u = x + C is rounded to units of 1.2e-4, so
// that on samples 6 pi to 20 pi apart rounding alone decides which are
// undefined. Some columns hold more than eight jumps over alternations, past
// which the walk goes to the column's last undefined sample; the curve's
// pixels must stay those of the literal walk (and the points stage, which
// approximates 16,000 points per column, its asymptote lines).
TEST(BoundedLoopsTest, SamplesOnTheAsymptotesInNoOrderDrawTheLiteralCurve)
{
    struct Row {
        int32_t function;
        double minX, maxX, xTickInPi;
        int32_t width, height;
    };
    const Row rows[] = {
        {IDM_COTANGENT, -10, 1e7, 20, 10, 60},
        {IDM_COSECANT, -10, 1e7, 20, 3, 60},
        {IDM_COTANGENT, -1e7, 10, 6, 4, 60},
    };
    for (const Row& row : rows) {
        Case c = DefaultCase(row.function, IDM_CONNECTED_DOTS, row.width, row.height);
        Value(c.settings, ValueIndex::C) = std::nearbyint(1e12 / PI_VALUE) * PI_VALUE;
        Value(c.settings, ValueIndex::MinimumX) = row.minX;
        Value(c.settings, ValueIndex::MaximumX) = row.maxX;
        Value(c.settings, ValueIndex::XTickMarkFrequency) = row.xTickInPi * PI_VALUE;
        // The values, up to 2 10^4 either way, in view.
        Value(c.settings, ValueIndex::MinimumY) = -2.5e4;
        Value(c.settings, ValueIndex::MaximumY) = 2.5e4;
        Value(c.settings, ValueIndex::YTickMarkFrequency) = 1e4;
        ExpectSameCurveAndPointAsymptotes(c);
    }
}

// Advance steps the bits itself beyond 2^53; it must land where the library's
// nextafter does, at the ends of the range and next to the infinities too.
TEST(BoundedLoopsTest, AdvanceBeyondWholeNumbersIsTheNextDouble)
{
    const double largest = std::numeric_limits<double>::max();
    const double infinity = std::numeric_limits<double>::infinity();
    const double values[] = {0x1p53,  0x1p53 + 2, 0x1p54,   1e300,     0x1.fffffffffffffp1023 / 2,
                             largest, infinity,   1e22,     0x1p1023,  std::nextafter(largest, 0.0),
                             -0x1p53, -1e300,     -largest, -infinity, 0x1.8p60};
    for (double value : values) {
        for (int32_t step : {1, -1}) {
            const double literal =
                value + step != value ? value + step : std::nextafter(value, step > 0 ? largest : -largest);
            EXPECT_EQ(painter::Advance(value, step), literal) << value << " by " << step;
        }
    }
}

// cot and csc of x on samples 4 pi to 20 pi apart, with X reaching 10^12 or
// 10^13: every sample lies within a few units in the last place of a
// multiple of pi, so that rounding alone decides whether it is undefined, and
// defined samples come one at a time among undefined ones in no regular
// order, about 10^9 of them per column. Each defined one puts the pen down
// and the next undefined one draws the column's asymptote line again; the
// walk once took every sample of such a column. It must finish with a few
// dozen operations per column at most (at most 3 per asymptote line), on
// either side of 0, in both editions, and give back every pen it made.
TEST(BoundedLoopsTest, SamplesOnTheAsymptotesInNoOrderEndWithinAFewSearchesPerColumn)
{
    struct Range {
        const char* minimum;
        const char* maximum;
    };
    const Range ranges[] = {{"-2p", "1e12"}, {"-2p", "3e12"}, {"-1e12", "3p"}, {"-1e13", "3p"}};
    const char* const ticks[] = {"4p", "5p", "6p", "7p", "18p", "20p"};
    const int32_t functions[] = {IDM_COTANGENT, IDM_COSECANT};
    const std::pair<const Edition*, const char*> editions[] = {{&EDITION_32, "32"}, {&EDITION_16, "16"}};
    for (const auto& [edition, editionName] : editions) {
        for (int32_t function : functions) {
            for (const char* tick : ticks) {
                for (const Range& range : ranges) {
                    for (const auto& [width, height] : {std::pair{10, 10}, std::pair{300, 200}}) {
                        GraphSettings s{};
                        MakeDefaultSettings(s, *edition);
                        s.graphMethod = function;
                        s.connectMethod = IDM_CONNECTED_DOTS;
                        std::snprintf(ValueText(s, ValueIndex::MinimumX), VALUE_TEXT_SIZE, "%s", range.minimum);
                        std::snprintf(ValueText(s, ValueIndex::MaximumX), VALUE_TEXT_SIZE, "%s", range.maximum);
                        std::snprintf(ValueText(s, ValueIndex::XTickMarkFrequency), VALUE_TEXT_SIZE, "%s", tick);
                        ParseValueTexts(s);
                        const std::string what = std::string("edition ") + editionName + " function " +
                                                 std::to_string(function) + " tick " + tick + " x " + range.minimum +
                                                 ".." + range.maximum + " at " + std::to_string(width) + "x" +
                                                 std::to_string(height);
                        RasterSurface raster(width, height);
                        const int64_t limit = 8 * int64_t{width} * height + 200 * int64_t{width + 3};
                        CountingSurface surface(raster, limit);
                        bool finished = true;
                        try {
                            DrawGraph(surface, 0, 0, width, height, s, *edition);
                        } catch (const TooMuchWork&) {
                            finished = false;
                        }
                        ASSERT_TRUE(finished) << what << ": more than " << limit << " drawing operations";
                        EXPECT_EQ(surface.created, surface.deleted) << what;
                        EXPECT_EQ(raster.DeletedWhileSelectedCount(), 0) << what;
                    }
                }
            }
        }
    }
}

}  // namespace
