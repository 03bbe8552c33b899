// The raster surface's own behaviour: its state, its object table, and
// drawings whose pixels follow from GDI's documented rules. The pixel-exact
// comparison with GDI itself is in GdiComparisonTest.cpp (Windows build).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/RasterFont.h"
#include "render/RasterSurface.h"

namespace {

constexpr uint32_t BLACK = 0x00000000;
constexpr uint32_t WHITE = 0x00FFFFFF;
constexpr uint32_t RED = 0x000000FF;
constexpr uint32_t GREEN = 0x0000FF00;
constexpr uint32_t BLUE = 0x00FF0000;
constexpr uint32_t GREY = 0x00808080;

// The surface as rows of characters: '.' for `background`, '#' for `ink`,
// 'o' for `other`, '?' for anything else.
std::vector<std::string> Picture(const RasterSurface& surface, uint32_t background, uint32_t ink,
                                 uint32_t other = 0xFF000000)
{
    std::vector<std::string> rows;
    for (int32_t y = 0; y < surface.Height(); ++y) {
        std::string row;
        for (int32_t x = 0; x < surface.Width(); ++x) {
            const uint32_t pixel = surface.Pixel(x, y);
            row += pixel == background ? '.' : pixel == ink ? '#' : pixel == other ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

int32_t CountPixels(const RasterSurface& surface, uint32_t color)
{
    int32_t count = 0;
    for (uint32_t pixel : surface.Pixels()) {
        count += pixel == color ? 1 : 0;
    }
    return count;
}

TEST(RasterSurfaceState, StartsAsAMemoryDeviceContext)
{
    RasterSurface surface(4, 3, GREY);
    EXPECT_EQ(surface.Width(), 4);
    EXPECT_EQ(surface.Height(), 3);
    EXPECT_EQ(CountPixels(surface, GREY), 12);
    EXPECT_EQ(surface.BkColor(), WHITE);
    EXPECT_EQ(surface.CurrentPosition().x, 0);
    EXPECT_EQ(surface.CurrentPosition().y, 0);
    EXPECT_EQ(surface.ViewportExtent().cx, 1);
    EXPECT_EQ(surface.ViewportExtent().cy, 1);
    EXPECT_EQ(surface.LiveObjectCount(), 0);
    EXPECT_EQ(surface.SelectedPen(), surface.InitialPen());
    EXPECT_EQ(surface.SelectedBrush(), surface.InitialBrush());

    // Black pen, white brush: a 3 x 3 rectangle is a black ring round a white pixel.
    surface.Rectangle(0, 0, 3, 3);
    EXPECT_EQ(Picture(surface, GREY, BLACK, WHITE), (std::vector<std::string>{"###.", "#o#.", "###."}));
}

TEST(RasterSurfaceState, EmptySurfaceTakesEveryCall)
{
    for (const auto& size : {SurfaceSize{0, 0}, SurfaceSize{0, 5}, SurfaceSize{5, 0}, SurfaceSize{-3, -3}}) {
        RasterSurface surface(size.cx, size.cy);
        EXPECT_TRUE(surface.Pixels().empty());
        surface.Rectangle(-10, -10, 10, 10);
        surface.MoveToEx(-5, -5, nullptr);
        surface.LineTo(5, 5);
        surface.SetPixelV(0, 0, RED);
        surface.TextOutA(0, 0, "text", 4);
    }
}

TEST(RasterSurfaceState, SetBkColorAndViewportHandBackWhatTheyReplace)
{
    RasterSurface surface(1, 1);
    EXPECT_EQ(surface.SetBkColor(RED), WHITE);
    EXPECT_EQ(surface.SetBkColor(BLUE), RED);
    EXPECT_EQ(surface.BkColor(), BLUE);

    SurfaceSize old{};
    EXPECT_TRUE(surface.SetViewportExtEx(639, 479, &old));
    EXPECT_EQ(old.cx, 1);
    EXPECT_EQ(old.cy, 1);
    EXPECT_TRUE(surface.SetViewportExtEx(1, 1, &old));
    EXPECT_EQ(old.cx, 639);
    EXPECT_EQ(old.cy, 479);
    EXPECT_TRUE(surface.SetViewportExtEx(2, 2, nullptr));
    EXPECT_EQ(surface.ViewportExtent().cx, 2);
}

TEST(RasterSurfaceState, MoveToExHandsBackTheOldPosition)
{
    RasterSurface surface(8, 8);
    SurfacePoint old{};
    EXPECT_TRUE(surface.MoveToEx(3, 4, &old));
    EXPECT_EQ(old.x, 0);
    EXPECT_EQ(old.y, 0);
    EXPECT_TRUE(surface.MoveToEx(-70000000, 70000000, &old));
    EXPECT_EQ(old.x, 3);
    EXPECT_EQ(old.y, 4);
    surface.LineTo(5, 6);
    EXPECT_EQ(surface.CurrentPosition().x, 5);
    EXPECT_EQ(surface.CurrentPosition().y, 6);
}

TEST(RasterSurfaceObjects, SelectHandsBackThePreviousOfTheSameKind)
{
    RasterSurface surface(4, 4);
    SurfaceObject pen = surface.CreatePen(PenStyle::Dot, 1, RED);
    SurfaceObject brush = surface.CreateSolidBrush(BLUE);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(brush, nullptr);
    EXPECT_NE(pen, brush);
    EXPECT_EQ(surface.LiveObjectCount(), 2);

    EXPECT_EQ(surface.SelectObject(pen), surface.InitialPen());
    EXPECT_EQ(surface.SelectObject(brush), surface.InitialBrush());
    EXPECT_EQ(surface.SelectedPen(), pen);
    EXPECT_EQ(surface.SelectedBrush(), brush);
    EXPECT_EQ(surface.SelectObject(pen), pen);

    // As in GDI, a selected object is deleted when it is selected out; the
    // surface counts the broken promise.
    EXPECT_TRUE(surface.DeleteObject(pen));
    EXPECT_EQ(surface.DeletedWhileSelectedCount(), 1);
    EXPECT_EQ(surface.LiveObjectCount(), 2);
    EXPECT_EQ(surface.SelectObject(surface.InitialPen()), pen);
    EXPECT_EQ(surface.LiveObjectCount(), 1);
    EXPECT_FALSE(surface.DeleteObject(pen));
    EXPECT_EQ(surface.SelectObject(surface.InitialBrush()), brush);
    EXPECT_TRUE(surface.DeleteObject(brush));
    EXPECT_FALSE(surface.DeleteObject(brush));
    EXPECT_EQ(surface.LiveObjectCount(), 0);
    EXPECT_EQ(surface.DeletedWhileSelectedCount(), 1);

    // A deleted or unknown object selects nothing.
    EXPECT_EQ(surface.SelectObject(pen), nullptr);
    EXPECT_EQ(surface.SelectObject(nullptr), nullptr);
    EXPECT_EQ(surface.SelectedPen(), surface.InitialPen());

    // The initial objects, like stock objects, survive DeleteObject.
    EXPECT_TRUE(surface.DeleteObject(surface.InitialPen()));
    surface.MoveToEx(0, 0, nullptr);
    surface.LineTo(4, 0);
    EXPECT_EQ(CountPixels(surface, BLACK), 16);
}

TEST(RasterSurfaceObjects, SelectionPutsThePenBackAndDeletesIt)
{
    RasterSurface surface(4, 4);
    SurfaceObject pen = surface.CreatePen(PenStyle::Solid, 1, RED);
    {
        const Selection selection(surface, pen);
        EXPECT_EQ(surface.SelectedPen(), pen);
    }
    EXPECT_EQ(surface.SelectedPen(), surface.InitialPen());
    // Selected out before it was deleted: it went at once.
    EXPECT_EQ(surface.LiveObjectCount(), 0);
    EXPECT_EQ(surface.DeletedWhileSelectedCount(), 0);
}

// A brush and a pen held at once both go back before either is deleted.
TEST(RasterSurfaceObjects, SelectionOfTwoPutsBothBackBeforeDeleting)
{
    RasterSurface surface(4, 4);
    SurfaceObject brush = surface.CreateSolidBrush(BLUE);
    SurfaceObject pen = surface.CreatePen(PenStyle::Solid, 1, RED);
    {
        const Selection selection(surface, brush, pen);
        EXPECT_EQ(surface.SelectedBrush(), brush);
        EXPECT_EQ(surface.SelectedPen(), pen);
    }
    EXPECT_EQ(surface.SelectedBrush(), surface.InitialBrush());
    EXPECT_EQ(surface.SelectedPen(), surface.InitialPen());
    EXPECT_EQ(surface.LiveObjectCount(), 0);
    EXPECT_EQ(surface.DeletedWhileSelectedCount(), 0);
}

TEST(RasterSurfaceObjects, PensAreOnePixelWide)
{
    RasterSurface surface(1, 1);
    EXPECT_NE(surface.CreatePen(PenStyle::Solid, 0, RED), nullptr);
    EXPECT_NE(surface.CreatePen(PenStyle::Dash, 1, RED), nullptr);
    EXPECT_EQ(surface.CreatePen(PenStyle::Solid, 2, RED), nullptr);
    EXPECT_EQ(surface.CreatePen(static_cast<PenStyle>(5), 1, RED), nullptr);
    EXPECT_EQ(surface.LiveObjectCount(), 2);
}

TEST(RasterSurfaceLines, EndPointIsLeftOut)
{
    RasterSurface surface(6, 3, WHITE);
    SurfaceObject pen = surface.CreatePen(PenStyle::Solid, 1, RED);
    const Selection selection(surface, pen);
    surface.MoveToEx(1, 1, nullptr);
    surface.LineTo(5, 1);
    surface.LineTo(5, 1);  // to the current position: nothing
    EXPECT_EQ(Picture(surface, WHITE, RED), (std::vector<std::string>{"......", ".####.", "......"}));
}

// A line 4 along and 1 across passes exactly between two pixels half-way,
// 2 columns from its start; there the pixel with the smaller row is lit. The
// other columns take the nearer row: 1/4 and 3/4 of the way across. The same
// lines turned on their side light the smaller column at the tie: the rule
// holds in all eight octants.
TEST(RasterSurfaceLines, ExactHalvesTakeTheSmallerMinorCoordinate)
{
    struct Case {
        SurfacePoint from, to;
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        // x = 0, 1, 2, 3 at y = 0, 0.25, 0.5, 0.75: rows 0, 0, 0 (tie), 1.
        {{0, 0}, {4, 1}, {"###..", "...#."}},
        // x = 4, 3, 2, 1 at y = 1, 0.75, 0.5, 0.25: rows 1, 1, 0 (tie), 0.
        {{4, 1}, {0, 0}, {".##..", "...##"}},
        // x = 0, 1, 2, 3 at y = 1, 0.75, 0.5, 0.25: rows 1, 1, 0 (tie), 0.
        {{0, 1}, {4, 0}, {"..##.", "##..."}},
        // x = 4, 3, 2, 1 at y = 0, 0.25, 0.5, 0.75: rows 0, 0, 0 (tie), 1.
        {{4, 0}, {0, 1}, {"..###", ".#..."}},
        // y = 0, 1, 2, 3 at x = 0, 0.25, 0.5, 0.75: columns 0, 0, 0 (tie), 1.
        {{0, 0}, {1, 4}, {"#.", "#.", "#.", ".#", ".."}},
        // y = 4, 3, 2, 1 at x = 1, 0.75, 0.5, 0.25: columns 1, 1, 0 (tie), 0.
        {{1, 4}, {0, 0}, {"..", "#.", "#.", ".#", ".#"}},
        // y = 0, 1, 2, 3 at x = 1, 0.75, 0.5, 0.25: columns 1, 1, 0 (tie), 0.
        {{1, 0}, {0, 4}, {".#", ".#", "#.", "#.", ".."}},
        // y = 4, 3, 2, 1 at x = 0, 0.25, 0.5, 0.75: columns 0, 0, 0 (tie), 1.
        {{0, 4}, {1, 0}, {"..", ".#", "#.", "#.", "#."}},
    };
    for (const Case& c : cases) {
        RasterSurface surface(static_cast<int32_t>(c.picture[0].size()), static_cast<int32_t>(c.picture.size()), WHITE);
        SurfaceObject pen = surface.CreatePen(PenStyle::Solid, 1, RED);
        const Selection selection(surface, pen);
        surface.MoveToEx(c.from.x, c.from.y, nullptr);
        surface.LineTo(c.to.x, c.to.y);
        EXPECT_EQ(Picture(surface, WHITE, RED), c.picture)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST(RasterSurfaceLines, DotsAndDashesShowTheBackgroundInTheirGaps)
{
    struct Case {
        PenStyle style;
        std::string row;
    };
    // 3 on, 3 off; 18 on, 6 off; each LineTo starts the pattern afresh.
    const Case cases[] = {
        {PenStyle::Dot, "###ooo###ooo###ooo###ooo###o."},
        {PenStyle::Dash, "##################oooooo####."},
    };
    for (const Case& c : cases) {
        RasterSurface surface(29, 1, WHITE);
        surface.SetBkColor(BLUE);
        SurfaceObject pen = surface.CreatePen(c.style, 1, RED);
        const Selection selection(surface, pen);
        surface.MoveToEx(0, 0, nullptr);
        surface.LineTo(28, 0);
        EXPECT_EQ(Picture(surface, WHITE, RED, BLUE)[0], c.row);
    }

    RasterSurface surface(10, 1, WHITE);
    surface.SetBkColor(BLUE);
    SurfaceObject pen = surface.CreatePen(PenStyle::Dot, 1, RED);
    const Selection selection(surface, pen);
    surface.MoveToEx(0, 0, nullptr);
    surface.LineTo(4, 0);
    surface.LineTo(10, 0);
    EXPECT_EQ(Picture(surface, WHITE, RED, BLUE)[0], "###o###ooo");
}

TEST(RasterSurfaceLines, FarOffLinesAreClippedArithmetically)
{
    // A vertical line from row -2^26 to row 2^26 covers the whole column; a
    // line from far left to far right on the row of its midpoint, the row.
    constexpr int32_t far = 67108864;
    RasterSurface surface(7, 5, WHITE);
    SurfaceObject pen = surface.CreatePen(PenStyle::Solid, 1, RED);
    const Selection selection(surface, pen);
    surface.MoveToEx(3, -far, nullptr);
    surface.LineTo(3, far);
    surface.MoveToEx(-far, 2, nullptr);
    surface.LineTo(far, 2);
    EXPECT_EQ(Picture(surface, WHITE, RED),
              (std::vector<std::string>{"...#...", "...#...", "#######", "...#...", "...#..."}));

    // The diagonal through (0, 0) and (far, far) lights the surface's diagonal.
    RasterSurface diagonal(4, 4, WHITE);
    SurfaceObject diagonalPen = diagonal.CreatePen(PenStyle::Solid, 1, RED);
    const Selection diagonalSelection(diagonal, diagonalPen);
    diagonal.MoveToEx(-far, -far, nullptr);
    diagonal.LineTo(far, far);
    EXPECT_EQ(Picture(diagonal, WHITE, RED), (std::vector<std::string>{"#...", ".#..", "..#.", "...#"}));

    // Beyond 2^27 Wine's GDI loses the line (its clipping overflows); the
    // surface keeps it exact for any 32-bit coordinate. From (-2^30, 10) to
    // (2^30, 20) the line is at row 15 + 10 x / 2^31 for x >= 0: row 15.
    // From (3, -2^30) to (36, 2^30) it is at column 19.5 + 33 y / 2^31: on the
    // tie at row 0 the smaller column 19, below it column 20.
    constexpr int32_t beyond = 1 << 30;
    RasterSurface wide(40, 30, WHITE);
    SurfaceObject widePen = wide.CreatePen(PenStyle::Solid, 1, RED);
    const Selection wideSelection(wide, widePen);
    wide.MoveToEx(-beyond, 10, nullptr);
    wide.LineTo(beyond, 20);
    wide.MoveToEx(3, -beyond, nullptr);
    wide.LineTo(36, beyond);
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            const bool lit = y == 15 || x == (y == 0 ? 19 : 20);
            EXPECT_EQ(wide.Pixel(x, y), lit ? RED : WHITE) << x << "," << y;
        }
    }

    // Extreme 32-bit coordinates must neither overflow nor crash.
    diagonal.MoveToEx(INT32_MIN, INT32_MAX, nullptr);
    diagonal.LineTo(INT32_MAX, INT32_MIN);
    diagonal.MoveToEx(INT32_MIN, INT32_MIN, nullptr);
    diagonal.LineTo(INT32_MAX, INT32_MAX);
    diagonal.Rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
}

// The whole Bresenham walk, pixel by pixel from the start point, with each
// pixel clipped on its own: ties go to the smaller minor coordinate, and the
// pattern counts every pixel of the walk, seen or not.
void WalkWholeLine(std::vector<uint32_t>& pixels, int32_t width, int32_t height, SurfacePoint from, SurfacePoint to,
                   uint32_t on, uint32_t gap, int32_t onLength, int32_t period)
{
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    const bool xMajor = std::abs(dx) > std::abs(dy);
    const int32_t length = xMajor ? std::abs(dx) : std::abs(dy);
    const int32_t rise = xMajor ? std::abs(dy) : std::abs(dx);
    const int32_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int32_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int32_t bias = minorStep < 0 ? 1 : 0;
    int32_t error = 2 * rise - length;
    int32_t major = xMajor ? from.x : from.y;
    int32_t minor = xMajor ? from.y : from.x;
    for (int32_t j = 0; j < length; ++j) {
        const int32_t x = xMajor ? major : minor;
        const int32_t y = xMajor ? minor : major;
        if (x >= 0 && x < width && y >= 0 && y < height) {
            pixels[static_cast<size_t>(y) * width + x] = j % period < onLength ? on : gap;
        }
        if (error + bias > 0) {
            minor += minorStep;
            error += 2 * rise - 2 * length;
        } else {
            error += 2 * rise;
        }
        major += majorStep;
    }
}

TEST(RasterSurfaceLines, ClippedWalksMatchTheWholeWalk)
{
    struct Style {
        PenStyle style;
        int32_t onLength, period;
    };
    const Style styles[] = {{PenStyle::Solid, 1, 1}, {PenStyle::Dot, 3, 6}, {PenStyle::Dash, 18, 24}};
    uint64_t state = 12345;
    auto between = [&](int32_t low, int32_t high) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return low + static_cast<int32_t>((state >> 33) % static_cast<uint64_t>(high - low + 1));
    };
    for (int32_t count = 0; count < 3000; ++count) {
        const Style& style = styles[count % 3];
        const int32_t width = between(1, 40);
        const int32_t height = between(1, 40);
        const int32_t reach = count % 10 == 0 ? 5000 : 80;
        const SurfacePoint from{between(-reach, reach), between(-reach, reach)};
        const SurfacePoint to{between(-reach, reach), between(-reach, reach)};

        RasterSurface surface(width, height, WHITE);
        surface.SetBkColor(BLUE);
        SurfaceObject pen = surface.CreatePen(style.style, 1, RED);
        const Selection selection(surface, pen);
        surface.MoveToEx(from.x, from.y, nullptr);
        surface.LineTo(to.x, to.y);

        std::vector<uint32_t> expected(static_cast<size_t>(width) * height, WHITE);
        WalkWholeLine(expected, width, height, from, to, RED, BLUE, style.onLength, style.period);
        ASSERT_EQ(surface.Pixels(), expected)
            << width << "x" << height << " " << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }
}

// Vertical lines are written later than they are drawn; whatever comes after
// them must still see them in drawing order.
TEST(RasterSurfaceLines, VerticalLinesKeepTheirOrderWithWhatFollows)
{
    RasterSurface surface(3, 8, WHITE);
    const SurfaceObject redPen = surface.CreatePen(PenStyle::Solid, 1, RED);
    const SurfaceObject bluePen = surface.CreatePen(PenStyle::Dot, 1, BLUE);
    const SurfaceObject initial = surface.SelectObject(redPen);
    surface.MoveToEx(1, 0, nullptr);
    surface.LineTo(1, 8);  // red down column 1
    surface.SelectObject(bluePen);
    surface.SetBkColor(GREEN);
    surface.MoveToEx(1, 7, nullptr);
    surface.LineTo(1, 1);            // dotted upwards over it: rows 7..2, 3 on then 3 off
    surface.SetPixelV(1, 7, BLACK);  // after both lines
    surface.MoveToEx(0, 4, nullptr);
    surface.LineTo(3, 4);  // dotted across: columns 0..2 on
    EXPECT_EQ(surface.Pixel(1, 0), RED);
    EXPECT_EQ(surface.Pixel(1, 1), RED);  // the end point of the upward line is left out
    EXPECT_EQ(surface.Pixel(1, 7), BLACK);
    EXPECT_EQ(surface.Pixel(1, 6), BLUE);
    EXPECT_EQ(surface.Pixel(1, 5), BLUE);
    EXPECT_EQ(surface.Pixel(1, 3), GREEN);
    EXPECT_EQ(surface.Pixel(1, 2), GREEN);
    EXPECT_EQ(surface.Pixel(1, 4), BLUE);  // the horizontal line, drawn last
    EXPECT_EQ(surface.Pixel(0, 4), BLUE);
    EXPECT_EQ(surface.Pixel(2, 4), BLUE);
    surface.SelectObject(initial);
    surface.DeleteObject(redPen);
    surface.DeleteObject(bluePen);
}

// Equal dotted lines in adjacent columns, drawn out of order, and a later line
// of another pen over one of them.
TEST(RasterSurfaceLines, AdjacentVerticalLinesAndALaterOneOverThem)
{
    RasterSurface surface(5, 8, WHITE);
    const SurfaceObject dots = surface.CreatePen(PenStyle::Dot, 1, BLUE);
    const SurfaceObject solid = surface.CreatePen(PenStyle::Solid, 1, RED);
    const SurfaceObject initial = surface.SelectObject(dots);
    surface.SetBkColor(GREEN);
    for (int32_t column : {3, 1, 2}) {
        surface.MoveToEx(column, 0, nullptr);
        surface.LineTo(column, 8);
    }
    surface.SelectObject(solid);
    surface.MoveToEx(2, 7, nullptr);
    surface.LineTo(2, 0);  // rows 7 .. 1, the end point left out
    // Dots from the top: rows 0-2 and 6-7 in the pen, rows 3-5 in the background.
    const std::vector<std::string> expected = {
        ".###.", ".#o#.", ".#o#.", ".?o?.", ".?o?.", ".?o?.", ".#o#.", ".#o#.",
    };
    std::vector<std::string> picture = Picture(surface, WHITE, BLUE, RED);
    EXPECT_EQ(picture, expected);
    EXPECT_EQ(surface.Pixel(1, 4), GREEN);
    surface.SelectObject(initial);
    surface.DeleteObject(dots);
    surface.DeleteObject(solid);
}

TEST(RasterSurfaceRectangles, OutlineInThePenInteriorInTheBrush)
{
    struct Case {
        int32_t left, top, right, bottom;
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        {1, 1, 6, 5, {".......", ".#####.", ".#ooo#.", ".#ooo#.", ".#####.", "......."}},
        {6, 5, 1, 1, {".......", ".#####.", ".#ooo#.", ".#ooo#.", ".#####.", "......."}},
        {1, 1, 3, 3, {".......", ".##....", ".##....", ".......", ".......", "......."}},
        {1, 1, 2, 2, {".......", ".......", ".......", ".......", ".......", "......."}},
        {1, 1, 1, 5, {".......", ".......", ".......", ".......", ".......", "......."}},
        {1, 1, 2, 5, {".......", ".#.....", ".#.....", ".#.....", ".#.....", "......."}},
        {-3, -3, 10, 10, {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}},
    };
    for (const Case& c : cases) {
        RasterSurface surface(7, 6, WHITE);
        SurfaceObject pen = surface.CreatePen(PenStyle::Solid, 1, RED);
        SurfaceObject brush = surface.CreateSolidBrush(BLUE);
        const Selection penSelection(surface, pen);
        const Selection brushSelection(surface, brush);
        surface.Rectangle(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(Picture(surface, WHITE, RED, BLUE), c.picture)
            << c.left << "," << c.top << "," << c.right << "," << c.bottom;
    }
}

TEST(RasterSurfacePixels, SetPixelVIsClipped)
{
    RasterSurface surface(3, 2, WHITE);
    const SurfacePoint points[] = {{0, 0}, {2, 1}, {-1, 0}, {3, 0}, {0, -1}, {0, 2}, {INT32_MIN, INT32_MAX}};
    for (const SurfacePoint& point : points) {
        surface.SetPixelV(point.x, point.y, RED);
    }
    EXPECT_EQ(Picture(surface, WHITE, RED), (std::vector<std::string>{"#..", "..#"}));
}

TEST(RasterSurfaceText, CellsInTheBackgroundGlyphsInBlack)
{
    RasterSurface surface(3 * RASTER_FONT_CELL_WIDTH + 4, RASTER_FONT_CELL_HEIGHT + 4, GREY);
    surface.SetBkColor(BLUE);
    EXPECT_TRUE(surface.TextOutA(2, 2, "A -", 3));
    // Outside the three cells nothing changes; inside, every pixel is either
    // the background or the text colour.
    int32_t cellPixels = 0;
    for (int32_t y = 0; y < surface.Height(); ++y) {
        for (int32_t x = 0; x < surface.Width(); ++x) {
            const bool inCells =
                x >= 2 && x < 2 + 3 * RASTER_FONT_CELL_WIDTH && y >= 2 && y < 2 + RASTER_FONT_CELL_HEIGHT;
            const uint32_t pixel = surface.Pixel(x, y);
            if (inCells) {
                EXPECT_TRUE(pixel == BLUE || pixel == BLACK) << x << "," << y;
                ++cellPixels;
            } else {
                EXPECT_EQ(pixel, GREY) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(cellPixels, 3 * RASTER_FONT_CELL_WIDTH * RASTER_FONT_CELL_HEIGHT);
    // 'A' has ink; the blank has none; the minus is one row of five pixels.
    auto inkInCell = [&](int32_t cell) {
        int32_t ink = 0;
        for (int32_t y = 2; y < 2 + RASTER_FONT_CELL_HEIGHT; ++y) {
            for (int32_t x = 0; x < RASTER_FONT_CELL_WIDTH; ++x) {
                ink += surface.Pixel(2 + cell * RASTER_FONT_CELL_WIDTH + x, y) == BLACK ? 1 : 0;
            }
        }
        return ink;
    };
    EXPECT_GT(inkInCell(0), 0);
    EXPECT_EQ(inkInCell(1), 0);
    EXPECT_EQ(inkInCell(2), 5);
}

TEST(RasterSurfaceText, ClippedAndRefusedText)
{
    RasterSurface surface(10, 10, GREY);
    EXPECT_TRUE(surface.TextOutA(-5, -5, "Error in Graph.", 15));
    EXPECT_TRUE(surface.TextOutA(8, 8, "xyz", 3));
    EXPECT_TRUE(surface.TextOutA(INT32_MAX, INT32_MAX, "xyz", 3));
    EXPECT_TRUE(surface.TextOutA(INT32_MIN, 0, "xyz", 3));
    EXPECT_TRUE(surface.TextOutA(0, 0, nullptr, 0));
    EXPECT_FALSE(surface.TextOutA(0, 0, "xyz", -1));
    EXPECT_FALSE(surface.TextOutA(0, 0, nullptr, 2));
}

TEST(RasterFont, EveryPrintableCharacterHasItsGlyph)
{
    for (int code = 0x20; code <= 0x7E; ++code) {
        const RasterGlyph& glyph = GlyphForCharacter(static_cast<char>(code));
        EXPECT_EQ(glyph.character, static_cast<char>(code));
        for (const char* row : glyph.rows) {
            EXPECT_EQ(std::string(row).size(), static_cast<size_t>(RASTER_GLYPH_WIDTH));
        }
    }
    EXPECT_EQ(&GlyphForCharacter('\x7F'), &GlyphForCharacter('\0'));
    EXPECT_EQ(&GlyphForCharacter('\xE9'), &GlyphForCharacter('\0'));
}

}  // namespace
