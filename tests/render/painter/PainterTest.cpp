// DrawGraph and DrawAsymptote as pixels on the raster surface; every graph
// drawn is also drawn band by band, which must give the same pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "model/CommandIds.h"
#include "model/Evaluation.h"
#include "model/GraphSettings.h"
#include "model/Mapping.h"
#include "model/ValueTexts.h"
#include "render/GraphPainter.h"
#include "render/PainterStages.h"
#include "render/RasterSurface.h"
#include "tests/render/painter/CountingSurface.h"
#include "tests/render/painter/ElementScene.h"
#include "tests/support/BandedDrawing.h"
#include "tests/support/HardScenes.h"

namespace {

// The graph drawn band by band, over band heights from one row to all,
// against `whole`, the same graph drawn at once on a surface filled with `fill`.
void ExpectSameInBands(const RasterSurface& whole, const GraphSettings& settings, uint32_t fill = 0,
                       const std::vector<int32_t>& heights = {})
{
    const int32_t width = whole.Width();
    const int32_t height = whole.Height();
    ForEachBandedPicture(
        width, height, fill, [&](DrawingSurface& s) { DrawGraph(s, 0, 0, width, height, settings); },
        [&](const std::vector<uint32_t>& pixels, const std::string& how) {
            const std::string difference = FirstDifference(whole.Pixels(), pixels, width);
            EXPECT_EQ(difference, "") << how;
        },
        heights);
}

// The default record of 640 x 480 (W = 639, H = 479) with distinct colours,
// grid and curve off unless a test wants them.
class PainterTest : public ::testing::Test {
protected:
    GraphSettings settings{};
    int32_t width = 640;
    int32_t height = 480;

    void SetUp() override { settings = ElementScene(); }

    void Set(ValueIndex i, double v) { Value(settings, i) = v; }

    RasterSurface Draw()
    {
        RasterSurface surface(width, height);
        DrawGraph(surface, 0, 0, width, height, settings);
        ExpectSameInBands(surface, settings);
        return surface;
    }

    int32_t Column(double x) const { return XToDevice(x, width - 1, settings); }
    int32_t Row(double y) const { return YToDevice(y, height - 1, settings); }
};

int32_t CountInColumn(const RasterSurface& s, int32_t x, uint32_t color)
{
    int32_t n = 0;
    for (int32_t y = 0; y < s.Height(); ++y)
        n += s.Pixel(x, y) == color;
    return n;
}

// The columns that hold pixels of the asymptote colour.
std::set<int32_t> AsymptoteColumns(const RasterSurface& s)
{
    std::set<int32_t> columns;
    for (int32_t x = 0; x < s.Width(); ++x) {
        if (CountInColumn(s, x, ASYMPTOTE) > 0)
            columns.insert(x);
    }
    return columns;
}

int32_t CountEverywhere(const RasterSurface& s, uint32_t color)
{
    int32_t n = 0;
    for (uint32_t p : s.Pixels())
        n += p == color;
    return n;
}

std::set<uint32_t> ColorsInColumn(const RasterSurface& s, int32_t x, int32_t firstRow, int32_t lastRow)
{
    std::set<uint32_t> colors;
    for (int32_t y = firstRow; y <= lastRow; ++y)
        colors.insert(s.Pixel(x, y));
    return colors;
}

// The default graph puts the y axis on column 256 (v = 255.6) and the x axis
// on row 240 (v = 239.5). The axes leave out the last row 479 and column 639.
TEST_F(PainterTest, DefaultAxesLieOnColumn256AndRow240)
{
    const RasterSurface s = Draw();
    // The y tick rows: u = 4 ... 1 give 0, 60 (v = 59.875), 120, 180; u = -1 ...
    // -4 give 299, 359 (v = 359.25), 419, 479. The point at x = 0 sits on (256, 240).
    const std::set<int32_t> tickRows = {0, 60, 120, 180, 240, 299, 359, 419, 479};
    for (int32_t y = 0; y < 479; ++y) {
        if (tickRows.count(y) == 0) {
            EXPECT_EQ(s.Pixel(256, y), AXIS) << "row " << y;
        }
    }
    EXPECT_EQ(s.Pixel(256, 479), TICK_MARK);  // the tick of y = -4, not the axis
    EXPECT_EQ(s.Pixel(255, 100), BACKGROUND);
    EXPECT_EQ(s.Pixel(257, 100), BACKGROUND);
    // The x ticks stand on columns XToDevice (u pi / 12) and cover rows 237 ... 243.
    for (int32_t x = 0; x < 639; ++x) {
        if (s.Pixel(x, 237) == BACKGROUND && s.Pixel(x, 240) != POINT) {
            EXPECT_EQ(s.Pixel(x, 240), AXIS) << "column " << x;
        }
    }
    EXPECT_NE(s.Pixel(639, 240), AXIS);
    EXPECT_EQ(s.Pixel(256, 240), POINT);
}

// Tick Mark Size 0.01 on 306081 pixels: L = 5, h = 3, so each mark covers
// 7 pixels centred on its axis.
TEST_F(PainterTest, TickMarksAreSevenPixelsLong)
{
    const RasterSurface s = Draw();
    const int32_t xTick = 266;  // pi / 12, v = 266.25
    for (int32_t y = 237; y <= 243; ++y)
        EXPECT_EQ(s.Pixel(xTick, y), TICK_MARK) << "row " << y;
    EXPECT_EQ(s.Pixel(xTick, 236), BACKGROUND);
    EXPECT_EQ(s.Pixel(xTick, 244), BACKGROUND);
    const int32_t yTick = 180;  // y = 1, v = 179.625
    for (int32_t x = 253; x <= 259; ++x)
        EXPECT_EQ(s.Pixel(x, yTick), TICK_MARK) << "column " << x;
    EXPECT_EQ(s.Pixel(252, yTick), BACKGROUND);
    EXPECT_EQ(s.Pixel(260, yTick), BACKGROUND);
}

// Tick Mark Size 0 or below: h = 0, the mark is the pixel on the axis.
TEST_F(PainterTest, TickMarksOfSizeZeroOrBelowAreOnePixel)
{
    for (double size : {0.0, -3.0}) {
        Set(ValueIndex::TickMarkSize, size);
        const RasterSurface s = Draw();
        EXPECT_EQ(s.Pixel(266, 240), TICK_MARK);
        EXPECT_EQ(s.Pixel(266, 239), BACKGROUND);
        EXPECT_EQ(s.Pixel(266, 241), BACKGROUND);
        EXPECT_EQ(s.Pixel(256, 180), TICK_MARK);
        EXPECT_EQ(s.Pixel(255, 180), BACKGROUND);
    }
}

// Sonar Width 0.006: S = 4, h = 2, a 5 x 5 outline round each point, which
// stays in the Point colour.
TEST_F(PainterTest, SonarSquaresAreFiveByFiveOutlines)
{
    settings.pointSonar = 1;
    const RasterSurface s = Draw();
    const double x = 4 * Value(settings, ValueIndex::XTickMarkFrequency);  // about pi / 3, away from the axes
    const int32_t cx = Column(x);
    double y = 0;
    ASSERT_TRUE(EvaluateGraph(x, y, settings.graphMethod, settings.values));
    const int32_t cy = Row(y);
    for (int32_t dy = -3; dy <= 3; ++dy) {
        for (int32_t dx = -3; dx <= 3; ++dx) {
            const bool outline = (std::abs(dx) == 2 && std::abs(dy) <= 2) || (std::abs(dy) == 2 && std::abs(dx) <= 2);
            const uint32_t expected = dx == 0 && dy == 0 ? POINT : outline ? POINT_SONAR : BACKGROUND;
            EXPECT_EQ(s.Pixel(cx + dx, cy + dy), expected) << dx << ", " << dy;
        }
    }
}

TEST_F(PainterTest, SonarWidthZeroDrawsOnlyThePoints)
{
    settings.pointSonar = 1;
    Set(ValueIndex::SonarWidth, 0);
    const RasterSurface s = Draw();
    EXPECT_EQ(CountEverywhere(s, POINT_SONAR), 0);
    EXPECT_GT(CountEverywhere(s, POINT), 30);
}

// Unconnected Dots: one pixel in each of the 640 columns and no asymptote
// line. An X tick of 100 leaves a single point, at (256, 240).
TEST_F(PainterTest, UnconnectedDotsSetOnePixelPerColumn)
{
    settings.connectMethod = IDM_UNCONNECTED_DOTS;
    Set(ValueIndex::XTickMarkFrequency, 100);
    const RasterSurface s = Draw();
    for (int32_t x = 0; x < 640; ++x)
        EXPECT_EQ(CountInColumn(s, x, POINT_CONNECTION), 1) << "column " << x;
    EXPECT_EQ(CountEverywhere(s, ASYMPTOTE), 0);
}

TEST_F(PainterTest, UnconnectedDotsSkipUndefinedColumnsWithoutAsymptoteLines)
{
    settings.connectMethod = IDM_UNCONNECTED_DOTS;
    settings.graphMethod = IDM_TANGENT;
    Set(ValueIndex::XTickMarkFrequency, 100);
    const RasterSurface s = Draw();
    EXPECT_EQ(CountEverywhere(s, ASYMPTOTE), 0);
    for (int32_t x = 0; x < 640; ++x)
        EXPECT_LE(CountInColumn(s, x, POINT_CONNECTION), 1) << "column " << x;
}

// Tangent with Connected Dots: dashed lines at pi/2, 3pi/2, 5pi/2 (rightward
// walk) and -pi/2, -3pi/2 (leftward walk); a dash covers 18 of every 24 rows.
TEST_F(PainterTest, TangentDrawsDashedLinesAtItsAsymptotes)
{
    settings.graphMethod = IDM_TANGENT;
    settings.connectMethod = IDM_CONNECTED_DOTS;
    const RasterSurface s = Draw();
    const std::set<int32_t> dashed = AsymptoteColumns(s);
    const double pi = PI_VALUE;
    const std::set<int32_t> expected = {Column(pi / 2), Column(3 * pi / 2), Column(5 * pi / 2), Column(-pi / 2),
                                        Column(-3 * pi / 2)};
    EXPECT_EQ(dashed, expected);
    for (int32_t x : expected) {
        EXPECT_GE(CountInColumn(s, x, ASYMPTOTE), 479 * 18 / 24 - 18) << "column " << x;
        EXPECT_NE(s.Pixel(x, 479), ASYMPTOTE) << "column " << x;  // the line ends above row H
    }
}

// With B = 1.1 no sample and no tick position falls inside an undefined zone.
TEST_F(PainterTest, TangentWithBOf1Point1DrawsNoDashedLine)
{
    settings.graphMethod = IDM_TANGENT;
    settings.connectMethod = IDM_CONNECTED_DOTS;
    Set(ValueIndex::B, 1.1);
    const RasterSurface s = Draw();
    EXPECT_EQ(CountEverywhere(s, ASYMPTOTE), 0);
    EXPECT_GT(CountEverywhere(s, POINT_CONNECTION), 639);
}

// No Point Connection: only the leftward tick loop draws asymptote lines,
// at -pi/2 (column 192) and -3pi/2; the point at 0 is (256, 240).
TEST_F(PainterTest, TangentPointsDrawAsymptotesOnlyLeftwards)
{
    settings.graphMethod = IDM_TANGENT;
    const RasterSurface s = Draw();
    const std::set<int32_t> dashed = AsymptoteColumns(s);
    EXPECT_EQ(dashed, (std::set<int32_t>{192, Column(-3 * PI_VALUE / 2)}));
    EXPECT_EQ(s.Pixel(256, 240), POINT);
}

// Cotangent: undefined at 0, so after the leftward walk a dashed line runs down
// the y axis with its gaps in the Axis colour; each other multiple of pi in
// the range gets one dashed line.
TEST_F(PainterTest, CotangentDashesTheYAxisWithGapsInTheAxisColour)
{
    settings.graphMethod = IDM_COTANGENT;
    settings.connectMethod = IDM_CONNECTED_DOTS;
    const RasterSurface s = Draw();
    EXPECT_EQ(ColorsInColumn(s, 256, 0, 478), (std::set<uint32_t>{ASYMPTOTE, AXIS}));
    const double pi = PI_VALUE;
    for (double x : {-2 * pi, -pi, pi, 2 * pi, 3 * pi}) {
        const int32_t c = Column(x);
        EXPECT_GE(CountInColumn(s, c, ASYMPTOTE), 300) << "x " << x;
        // Elsewhere the gaps show the Background colour, under the curve and points.
        EXPECT_GT(CountInColumn(s, c, BACKGROUND), 50) << "x " << x;
    }
}

// The step search on 640 columns (W = 639): the default spacing of about
// pi/12 ends at a sixteenth, a spacing of 100 at 100 / 2^13, and with the range
// 1 ... 2, where the spacing 1 maps to column 0, the search still halves and
// ends at 1 / 2^9.
TEST_F(PainterTest, SamplingStepHalvesTheTickSpacing)
{
    struct Row {
        double minimumX, maximumX, xTick, step;
    };
    const double defaultTick = Value(settings, ValueIndex::XTickMarkFrequency);
    const Row rows[] = {
        {-2 * PI_VALUE, 3 * PI_VALUE, defaultTick, defaultTick / 16},
        {-2 * PI_VALUE, 3 * PI_VALUE, 100, 100.0 / 8192},
        {1, 2, 1, 1.0 / 512},
    };
    for (const Row& row : rows) {
        Set(ValueIndex::MinimumX, row.minimumX);
        Set(ValueIndex::MaximumX, row.maximumX);
        Set(ValueIndex::XTickMarkFrequency, row.xTick);
        EXPECT_EQ(painter::SamplingStep(639, settings), row.step) << row.xTick;
    }
}

// Far from 0 the tick and its half both lie beyond the clamp of the device
// coordinates; the search still halves until a step is about a column wide
// (a column is 1/639 here), instead of stopping at the tick itself.
TEST_F(PainterTest, SamplingStepFarFromZeroIsAboutAColumn)
{
    Set(ValueIndex::MinimumX, 1e6);
    Set(ValueIndex::MaximumX, 1e6 + 1);
    const double tick = Value(settings, ValueIndex::XTickMarkFrequency);
    const double step = painter::SamplingStep(639, settings);
    const double columns = step * 639;
    EXPECT_GT(columns, 0.25);
    EXPECT_LT(columns, 2);
    const double halvings = std::log2(tick / step);
    EXPECT_EQ(halvings, std::round(halvings));
}

TEST(DrawAsymptoteTest, LeavesPenBackgroundAndPositionAsItFoundThem)
{
    GraphSettings settings{};
    MakeDefaultSettings(settings);
    RasterSurface s(640, 480, BACKGROUND);
    s.MoveToEx(17, 23, nullptr);
    const uint32_t background = 0x00123456;
    s.SetBkColor(background);
    const int32_t axisColumn = 256;
    for (double x : {0.0, -PI_VALUE / 2}) {
        painter::DrawAsymptote(s, x, 639, 479, axisColumn, settings);
        EXPECT_EQ(s.SelectedPen(), s.InitialPen());
        EXPECT_EQ(s.BkColor(), background);
        EXPECT_EQ(s.CurrentPosition().x, 17);
        EXPECT_EQ(s.CurrentPosition().y, 23);
        EXPECT_EQ(s.LiveObjectCount(), 0);
        EXPECT_EQ(s.DeletedWhileSelectedCount(), 0);
    }
    // On the axis the gaps are in the Axis colour (black), elsewhere in the surface's.
    EXPECT_EQ(ColorsInColumn(s, 256, 0, 478), (std::set<uint32_t>{Color(settings, ColorElement::Asymptote), 0u}));
    EXPECT_EQ(ColorsInColumn(s, 192, 0, 478),
              (std::set<uint32_t>{Color(settings, ColorElement::Asymptote), background}));
    EXPECT_EQ(s.Pixel(256, 479), BACKGROUND);
}

// Settings that make no graph: the Background colour and the error line,
// nothing else, and the surface state untouched.
TEST_F(PainterTest, InvalidSettingsDrawOnlyTheErrorLine)
{
    struct Row {
        ValueIndex index;
        double value;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    const Row rows[] = {
        {ValueIndex::MaximumX, -2 * PI_VALUE},  // equal to Minimum X
        {ValueIndex::MaximumY, -5},            // below Minimum Y
        {ValueIndex::XTickMarkFrequency, 0},
        {ValueIndex::XTickMarkFrequency, -1},
        {ValueIndex::YTickMarkFrequency, 0},
        {ValueIndex::YTickMarkFrequency, -1},
        {ValueIndex::MinimumX, nan},
        {ValueIndex::YTickMarkFrequency, nan},
    };
    // clang-format on
    EXPECT_EQ(std::strlen(GRAPH_ERROR_TEXT), 69u);
    EXPECT_STREQ(GRAPH_ERROR_TEXT, "Error in Graph.  Check the Grid Properties by pressing [Alt]+[Enter].");
    // What the error line alone gives: the background, then the text at (0, 0)
    // on a surface in its first state.
    RasterSurface expected(width, height, BACKGROUND);
    expected.TextOutA(0, 0, GRAPH_ERROR_TEXT, 69);
    for (const Row& row : rows) {
        SetUp();
        settings.gridLines = 1;
        settings.connectMethod = IDM_CONNECTED_DOTS;
        Set(row.index, row.value);
        RasterSurface s(width, height);
        const SurfaceSize extentBefore = s.ViewportExtent();
        const uint32_t backgroundBefore = s.BkColor();
        DrawGraph(s, 0, 0, width, height, settings);
        EXPECT_TRUE(s.Pixels() == expected.Pixels()) << "value " << static_cast<int>(row.index);
        ExpectSameInBands(s, settings);
        EXPECT_EQ(s.BkColor(), backgroundBefore);
        EXPECT_EQ(s.ViewportExtent().cx, extentBefore.cx);
        EXPECT_EQ(s.ViewportExtent().cy, extentBefore.cy);
        EXPECT_EQ(s.LiveObjectCount(), 0);
    }
}

// A 1 x 1 area: W = H = 0, L = S = 0. Every line from (c, 0) to (c, 0) draws
// nothing; the tick mark from row 0 to row 1 sets the pixel, and the points
// (all at column 0, row 0 for the sine's y = 0 at x = 0) draw over it.
TEST_F(PainterTest, OneByOneAreaEndsWithThePoint)
{
    width = height = 1;
    settings.gridLines = 1;
    settings.pointSonar = 1;
    settings.connectMethod = IDM_CONNECTED_DOTS;
    const RasterSurface s = Draw();
    EXPECT_EQ(s.Pixel(0, 0), POINT);
    EXPECT_EQ(s.LiveObjectCount(), 0);
}

// An empty rectangle, as for a minimised window: W = H = -1, nothing to see,
// and the call returns with the surface as it was.
TEST_F(PainterTest, EmptyRectangleReturnsNormally)
{
    width = height = 0;
    settings.gridLines = 1;
    settings.pointSonar = 1;
    for (int32_t connect : {IDM_CONNECTED_DOTS, IDM_UNCONNECTED_DOTS, IDM_NO_POINT_CONNECTION}) {
        settings.connectMethod = connect;
        RasterSurface s(0, 0);
        DrawGraph(s, 0, 0, 0, 0, settings);
        EXPECT_TRUE(s.Pixels().empty());
        EXPECT_EQ(s.LiveObjectCount(), 0);
        EXPECT_EQ(s.SelectedPen(), s.InitialPen());
    }
}

// With grid lines on, the dotted grid crosses the axes after they are drawn.
TEST_F(PainterTest, GridLinesAreDottedAndDrawnOverTheAxes)
{
    settings.gridLines = 1;
    const RasterSurface s = Draw();
    // The vertical grid line at u = -1 (-pi/12, column 245): dots and gaps.
    const std::set<uint32_t> colors = ColorsInColumn(s, 245, 0, 230);
    EXPECT_EQ(colors, (std::set<uint32_t>{GRID_LINE, BACKGROUND}));
    EXPECT_EQ(ColorsInColumn(s, 300, 120, 120).count(AXIS), 0u);
}

// Minimum X 5, Maximum X 10, tick 1: the grid loop runs u = 1 ... 10, with 5
// ... 10 on the surface; the y axis and its ticks lie left of it.
TEST_F(PainterTest, RangeRightOfZeroShowsItsGridLinesOnly)
{
    settings.gridLines = 1;
    Set(ValueIndex::MinimumX, 5);
    Set(ValueIndex::MaximumX, 10);
    Set(ValueIndex::XTickMarkFrequency, 1);
    const RasterSurface s = Draw();
    std::set<int32_t> gridColumns;
    for (int32_t x = 0; x < 640; ++x) {
        if (CountInColumn(s, x, GRID_LINE) > 100)
            gridColumns.insert(x);
    }
    // Columns (u - 5) * 639 / 5: 0, 127.8, 255.6, 383.4, 511.2, 639.
    EXPECT_EQ(gridColumns, (std::set<int32_t>{0, 128, 256, 383, 511, 639}));
    EXPECT_EQ(CountEverywhere(s, AXIS) > 0, true);  // the x axis still runs across
    EXPECT_EQ(ColorsInColumn(s, 1, 0, 230).count(AXIS), 0u);
}

// Every drawing object made is deleted, nothing selected stays selected, and
// the background colour and viewport extent come back as they were.
TEST_F(PainterTest, RestoresTheSurfaceStateForEveryMethod)
{
    const int32_t functions[] = {IDM_SINE, IDM_COSINE, IDM_TANGENT, IDM_COTANGENT, IDM_SECANT, IDM_COSECANT, 999};
    const int32_t connections[] = {IDM_CONNECTED_DOTS, IDM_UNCONNECTED_DOTS, IDM_NO_POINT_CONNECTION, 0};
    for (int32_t function : functions) {
        for (int32_t connect : connections) {
            settings.graphMethod = function;
            settings.connectMethod = connect;
            settings.gridLines = 1;
            settings.pointSonar = 1;
            RasterSurface s(320, 240);
            const uint32_t background = 0x00ABCDEF;
            s.SetBkColor(background);
            s.SetViewportExtEx(7, 9, nullptr);
            DrawGraph(s, 0, 0, 320, 240, settings);
            ExpectSameInBands(s, settings);
            EXPECT_EQ(s.LiveObjectCount(), 0) << function << " " << connect;
            EXPECT_EQ(s.DeletedWhileSelectedCount(), 0);
            EXPECT_EQ(s.SelectedPen(), s.InitialPen());
            EXPECT_EQ(s.SelectedBrush(), s.InitialBrush());
            EXPECT_EQ(s.BkColor(), background);
            EXPECT_EQ(s.ViewportExtent().cx, 7);
            EXPECT_EQ(s.ViewportExtent().cy, 9);
        }
    }
}

// A graph method outside the six reports points without values; they are
// drawn at y = 0, on the x axis.
TEST_F(PainterTest, UnknownGraphMethodDrawsOnTheXAxis)
{
    settings.graphMethod = 999;
    settings.connectMethod = IDM_CONNECTED_DOTS;
    const RasterSurface s = Draw();
    int32_t onAxis = 0;
    for (int32_t x = 0; x < 639; ++x) {
        if (x < 253 || x > 259) {  // clear of the y tick marks
            EXPECT_EQ(ColorsInColumn(s, x, 0, 236), std::set<uint32_t>{BACKGROUND}) << "column " << x;
            EXPECT_EQ(ColorsInColumn(s, x, 244, 479), std::set<uint32_t>{BACKGROUND}) << "column " << x;
        }
        onAxis += s.Pixel(x, 240) == POINT_CONNECTION;
    }
    EXPECT_EQ(s.Pixel(256, 240), POINT);
    EXPECT_GT(onAxis, 500);
}

// The background needs a brush and a pen at once, an asymptote line inside the
// curve stage a second pen; never more. Each stage deletes what it made.
TEST_F(PainterTest, StagesKeepAtMostTwoObjectsAlive)
{
    settings.graphMethod = IDM_COTANGENT;
    settings.connectMethod = IDM_CONNECTED_DOTS;
    settings.gridLines = 1;
    settings.pointSonar = 1;
    RasterSurface raster(width, height);
    CountingSurface s(raster);
    DrawGraph(s, 0, 0, width, height, settings);
    EXPECT_EQ(s.created, s.deleted);
    EXPECT_EQ(s.mostAlive, 2);
    EXPECT_EQ(raster.DeletedWhileSelectedCount(), 0);
    // Background 2, axes, grid, ticks, curve, points: 7, plus one per dashed line.
    EXPECT_GT(s.created, 7);
}

// The hard scenes, whose literal loops would take very long or never end:
// each draws, with the number of drawing operations bounded by the pixels
// (the literal loops would make about 10^13 of them, or never stop), and the
// same pixels band by band.
class PathologicalTest : public ::testing::TestWithParam<HardScene> {};

TEST_P(PathologicalTest, DrawsWithWorkBoundedByThePixels)
{
    const HardScene& row = GetParam();
    const GraphSettings settings = SceneSettings(row);
    RasterSurface raster(640, 480);
    CountingSurface s(raster);
    DrawGraph(s, 0, 0, 640, 480, settings);
    EXPECT_EQ(s.created, s.deleted);
    // However many multiples the range holds, a few operations per pixel at most.
    EXPECT_LT(s.operations, 8 * 640 * 480) << row.name;
    // Up to a million operations here, most crossing many rows: a few band
    // heights, and bands of one row alone at chosen rows.
    ExpectSameInBands(raster, settings, 0, {13, 97, 480});
    DisplayList list(640, 480);
    DrawGraph(list, 0, 0, 640, 480, settings);
    RasterSurface band = RasterSurface::Band(640, 480, 1);
    for (int32_t y : {0, 1, 2, 59, 60, 238, 239, 240, 241, 242, 420, 478, 479}) {
        band.HoldRows(y, 1);
        band.Fill(0);
        band.PlayBack(list);
        const std::vector<uint32_t> expected(raster.Row(y), raster.Row(y) + 640);
        const std::vector<uint32_t> alone(band.Row(y), band.Row(y) + 640);
        EXPECT_EQ(FirstDifference(expected, alone, 640), "") << "row " << y << " alone";
    }
}

std::string SceneName(const ::testing::TestParamInfo<HardScene>& info)
{
    return SceneIdentifier(info.param);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PathologicalTest, ::testing::ValuesIn(HARD_SCENES), SceneName);

// With ticks of 1e-12 every column still shows the sine: a Point-coloured
// pixel within a row of sin (x) at the column's x.
TEST_F(PainterTest, TinyTicksStillTraceTheCurve)
{
    Set(ValueIndex::XTickMarkFrequency, 1e-12);
    settings.connectMethod = IDM_CONNECTED_DOTS;
    const RasterSurface s = Draw();
    for (int32_t x = 0; x < 640; ++x) {
        const int32_t r = Row(std::sin(DeviceToX(x, 639, settings)));
        bool found = false;
        for (int32_t dy = -1; dy <= 1; ++dy)
            found = found || s.Pixel(x, r + dy) == POINT;
        EXPECT_TRUE(found) << "column " << x;
    }
}

}  // namespace
