// DrawGraph, the one painter: background, validity, axes, grid lines, tick
// marks, the curve in its connection method and the points, each loop
// bounded by the pixels it can reach rather than by the range or spacing.
#include "render/GraphPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "model/Mapping.h"
#include "model/ValueTexts.h"
#include "render/ClampedSurface.h"
#include "render/ColumnMemo.h"
#include "render/MultipleSearch.h"
#include "render/SampleBands.h"

namespace {

using namespace painter;

// Derived once per call and shared by the stages.
struct Frame {
    int32_t xExtent;
    int32_t yExtent;
    int32_t axisColumn;
    int32_t axisRow;
    int32_t tickLength;
    int32_t sonarSize;
    int32_t tickHalf;    // half of each, by the edition's rule
    int32_t sonarHalf;
};

// The side of a square covering `percent` per cent of the W x H pixels, in
// the edition's arithmetic. Held within the device range, so that a huge
// percentage cannot overflow the integer or the coordinates derived from it.
int32_t SideForPercent(int32_t w, int32_t h, double percent, const Edition& edition)
{
    const double part = edition.areaProduct == AreaProduct::Real
                            ? static_cast<double>(w) * static_cast<double>(h) * percent / 100
                            : static_cast<double>(static_cast<int64_t>(w) * h) * (0.01 * percent);
    if (!(part > 0))
        return 0;
    return DeviceCoordinate(edition, std::sqrt(part));
}


// A drawing object of one stage: selected while the stage draws, then
// deselected (the object it replaced goes back) and deleted.
class StageObject {
public:
    StageObject(DrawingSurface& surface, SurfaceObject object)
        : surface_(surface), object_(object), previous_(surface.SelectObject(object)) {}
    ~StageObject()
    {
        surface_.SelectObject(previous_);
        surface_.DeleteObject(object_);
    }
    StageObject(const StageObject&) = delete;
    StageObject& operator=(const StageObject&) = delete;

private:
    DrawingSurface& surface_;
    SurfaceObject object_;
    SurfaceObject previous_;
};

SurfaceObject OnePixelPen(DrawingSurface& surface, PenStyle style, uint32_t color)
{
    return surface.CreatePen(style, 1, color);
}

void DrawBackground(DrawingSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
                    const GraphSettings& settings)
{
    const uint32_t background = Color(settings, ColorElement::Background);
    const SurfaceObject brush = surface.CreateSolidBrush(background);
    const SurfaceObject pen = OnePixelPen(surface, PenStyle::Solid, background);
    const SurfaceObject oldBrush = surface.SelectObject(brush);
    const SurfaceObject oldPen = surface.SelectObject(pen);
    surface.Rectangle(left, top, right, bottom);
    // Both previous objects go back before either of these is deleted.
    surface.SelectObject(oldBrush);
    surface.SelectObject(oldPen);
    surface.DeleteObject(pen);
    surface.DeleteObject(brush);
}

bool CanBeDrawn(const GraphSettings& settings)
{
    return Value(settings, ValueIndex::MinimumX) < Value(settings, ValueIndex::MaximumX) &&
           Value(settings, ValueIndex::MinimumY) < Value(settings, ValueIndex::MaximumY) &&
           Value(settings, ValueIndex::XTickMarkFrequency) > 0 &&
           Value(settings, ValueIndex::YTickMarkFrequency) > 0;
}

Frame MakeFrame(int32_t right, int32_t bottom, const GraphSettings& settings, const Edition& edition)
{
    Frame frame{};
    frame.xExtent = DeviceCoordinate(edition, static_cast<double>(right) - 1);
    frame.yExtent = DeviceCoordinate(edition, static_cast<double>(bottom) - 1);
    frame.tickLength = SideForPercent(frame.xExtent, frame.yExtent, Value(settings, ValueIndex::TickMarkSize), edition);
    frame.sonarSize = SideForPercent(frame.xExtent, frame.yExtent, Value(settings, ValueIndex::SonarWidth), edition);
    frame.tickHalf = HalfOf(edition, frame.tickLength);
    frame.sonarHalf = HalfOf(edition, frame.sonarSize);
    frame.axisColumn = DeviceCoordinate(edition, XToDevice(0, frame.xExtent, settings));
    frame.axisRow = DeviceCoordinate(edition, YToDevice(0, frame.yExtent, settings));
    return frame;
}

void DrawAxes(DrawingSurface& surface, int32_t left, int32_t top, const Frame& frame, const GraphSettings& settings)
{
    const StageObject pen(surface, OnePixelPen(surface, PenStyle::Solid, Color(settings, ColorElement::Axis)));
    surface.MoveToEx(frame.axisColumn, top, nullptr);
    surface.LineTo(frame.axisColumn, frame.yExtent);
    surface.MoveToEx(left, frame.axisRow, nullptr);
    surface.LineTo(frame.xExtent, frame.axisRow);
}

// The four loops of the grid and the ticks, in their order: x multiples
// rightwards and leftwards, then y multiples upwards and downwards. Every
// multiple counts from graph 0; u = 0 is left out (the axis is there).
enum class Axis { X, Y };

struct TickLoop {
    Axis axis;
    int32_t step;
};

constexpr TickLoop TICK_LOOPS[] = {{Axis::X, 1}, {Axis::X, -1}, {Axis::Y, 1}, {Axis::Y, -1}};

template <class Draw>
void ForEachTickPosition(const Frame& frame, const GraphSettings& settings, Draw draw, bool xLoops = true,
                         bool yLoops = true)
{
    auto column = [&](double x) { return XToDevice(x, frame.xExtent, settings); };
    auto row = [&](double y) { return YToDevice(y, frame.yExtent, settings); };
    auto columnX = [&](double v) { return XOfDevice(v, frame.xExtent, settings); };
    auto rowY = [&](double v) { return YOfDevice(v, frame.yExtent, settings); };
    for (const TickLoop& loop : TICK_LOOPS) {
        const bool isX = loop.axis == Axis::X;
        if (!(isX ? xLoops : yLoops))
            continue;
        MultipleRun run{};
        run.start = loop.step;
        run.step = loop.step;
        run.spacing = Value(settings, isX ? ValueIndex::XTickMarkFrequency : ValueIndex::YTickMarkFrequency);
        const ValueIndex bound = isX ? (loop.step > 0 ? ValueIndex::MaximumX : ValueIndex::MinimumX)
                                     : (loop.step > 0 ? ValueIndex::MaximumY : ValueIndex::MinimumY);
        run.bound = Value(settings, bound);
        run.low = 0;
        run.high = isX ? frame.xExtent : frame.yExtent;
        // Columns grow with x, rows shrink with y.
        run.progress = isX ? loop.step : -loop.step;
        const double minimum = Value(settings, isX ? ValueIndex::MinimumX : ValueIndex::MinimumY);
        const double maximum = Value(settings, isX ? ValueIndex::MaximumX : ValueIndex::MaximumY);
        const double scale = (isX ? frame.xExtent : frame.yExtent) / (maximum - minimum);
        if (isX)
            ForEachVisiblePosition(run, scale, column, columnX, [&](int32_t c) { draw(Axis::X, c); });
        else
            ForEachVisiblePosition(run, scale, row, rowY, [&](int32_t r) { draw(Axis::Y, r); });
    }
}

// True when horizontal grid lines fall on every row 0 ... H - 1. Drawn after
// the vertical ones, with their gaps in the background colour, they then
// cover every pixel of the vertical lines short of column W.
bool GridFillsEveryRow(const Frame& frame, const GraphSettings& settings)
{
    // Rows lie within the device limit, so a taller area is never filled.
    if (frame.yExtent <= 0 || frame.yExtent > DEVICE_LIMIT)
        return false;
    std::vector<bool> covered(static_cast<size_t>(frame.yExtent), false);
    int32_t rows = 0;
    ForEachTickPosition(
        frame, settings,
        [&](Axis, int32_t row) {
            if (row >= 0 && row < frame.yExtent && !covered[static_cast<size_t>(row)]) {
                covered[static_cast<size_t>(row)] = true;
                ++rows;
            }
        },
        false, true);
    return rows == frame.yExtent;
}

void DrawGridLines(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings)
{
    // Bound: one line per visible column and row (ForEachTickPosition).
    const StageObject pen(surface, OnePixelPen(surface, PenStyle::Dot, Color(settings, ColorElement::GridLine)));
    const bool verticalLinesHidden = GridFillsEveryRow(frame, settings);
    ForEachTickPosition(frame, settings, [&](Axis axis, int32_t position) {
        if (axis == Axis::X) {
            if (verticalLinesHidden && position < frame.xExtent)
                return;
            surface.MoveToEx(position, 0, nullptr);
            surface.LineTo(position, frame.yExtent);
        } else {
            surface.MoveToEx(0, position, nullptr);
            surface.LineTo(frame.xExtent, position);
        }
    });
}

void DrawTickMarks(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings)
{
    const StageObject pen(surface, OnePixelPen(surface, PenStyle::Solid, Color(settings, ColorElement::TickMark)));
    const int32_t h = frame.tickHalf;
    // Bound: one mark per visible column and row (ForEachTickPosition).
    ForEachTickPosition(frame, settings, [&](Axis axis, int32_t position) {
        if (axis == Axis::X) {
            surface.MoveToEx(position, frame.axisRow - h, nullptr);
            surface.LineTo(position, frame.axisRow + h + 1);
        } else {
            surface.MoveToEx(frame.axisColumn - h, position, nullptr);
            surface.LineTo(frame.axisColumn + h + 1, position);
        }
    });
}

void DrawUnconnectedDots(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings)
{
    const uint32_t color = Color(settings, ColorElement::PointConnection);
    // Bound: W + 1 columns.
    for (int32_t column = 0; column <= frame.xExtent; ++column) {
        double y;
        if (Evaluate(settings, DeviceToX(column, frame.xExtent, settings), y))
            surface.SetPixelV(column, YToDevice(y, frame.yExtent, settings), color);
    }
}

// Beyond this many samples per visible column the walk goes column by column.
constexpr int32_t LITERAL_SAMPLES_PER_COLUMN = 4;
// Beyond this many visible tick positions per column the points stage marks,
// per column, only the points whose rows differ.
constexpr int32_t LITERAL_POINTS_PER_COLUMN = 64;
// Restarts of the pen within one column taken one by one before the walk
// jumps over an alternation of undefined and defined samples.
constexpr int32_t MOST_RESTARTS_PER_COLUMN = 4;
// Such jumps within one column before the walk takes the rest of it as if a
// line had been drawn there: where far more samples lie on the asymptotes
// than off them, in no regular order, an alternation ends at every other
// sample and no jump goes far.
constexpr int32_t MOST_SKIPS_PER_COLUMN = 8;

// The Connected Dots walk with its pen state.
struct CurveWalk {
    DrawingSurface& surface;
    const Frame& frame;
    const GraphSettings& settings;
    SampleBands bands;
    double step;
    bool penDown;
    double lastColumn;
    SearchLimit searchLimit;  // of LastUndefined
    ColumnMemo& memo;
    int32_t walkDirection = 1;  // of the walk under way
    Index knownIndex = NONE;  // an index whose column is known already
    int32_t knownColumn = 0;

    int32_t ColumnOf(Index i) const { return XToDevice(i * step, frame.xExtent, settings); }
    static bool SameIndex(Index a, Index b) { return a == b && std::signbit(a) == std::signbit(b); }

    Index NextColumnGuess(int32_t column, int32_t direction) const
    {
        return NextPositionGuess(column, direction, step,
                                 [&](double v) { return XOfDevice(v, frame.xExtent, settings); });
    }

    void TakeSample(Index i)
    {
        const double x = i * step;
        const int32_t column = SameIndex(i, knownIndex) ? knownColumn : XToDevice(x, frame.xExtent, settings);
        double y;
        const bool defined = Evaluate(settings, x, y);
        memo.KeepSample(walkDirection, column, x, defined, y);
        if (!penDown) {
            if (defined) {
                surface.MoveToEx(column, YToDevice(y, frame.yExtent, settings), nullptr);
                penDown = true;
            }
        } else if (defined) {
            if (static_cast<double>(column) != lastColumn)
                surface.LineTo(column, YToDevice(y, frame.yExtent, settings));
            lastColumn = column;
        } else {
            DrawAsymptote(surface, x, frame.xExtent, frame.yExtent, frame.axisColumn, settings);
            penDown = false;
        }
    }

    // The samples first ... last of one column, as the literal walk would take
    // them: once the pen is down in this column, defined samples draw nothing,
    // and of its undefined bands only the asymptote line (the same for each)
    // and the restart after the last one show.
    //
    // Bound: each pass of the loop either ends it or moves i at least one
    // sample on; the passes that move by one are the literal steps with the
    // pen down in another column, of which the second always sets last column
    // to this one (a line) or lifts the pen (an asymptote), and these restarts
    // are taken literally only MOST_RESTARTS_PER_COLUMN times before
    // SkipAlternation jumps over the rest, and that only MOST_SKIPS_PER_COLUMN
    // times. From then on, and once a line is drawn here, the passes jump
    // to the last undefined sample, each at least one sample on and never
    // more than twice. So a column costs at most about a hundred searches.
    void TakeColumn(Index first, Index last, int32_t direction, int32_t column)
    {
        Index i = first;
        TakeSample(i);
        int32_t restarts = 0;
        int32_t skips = 0;
        int32_t jumps = 0;
        while (i != last) {
            if (penDown && (lastColumn == column || skips > MOST_SKIPS_PER_COLUMN)) {
                // Up to the last undefined sample, defined samples draw nothing
                // here and undefined ones the same asymptote line.
                if (jumps++ == 2)
                    return;
                const Index lastBand = LastUndefined(bands, Advance(i, direction), last, direction, searchLimit);
                if (!Found(lastBand))
                    return;
                i = lastBand;
                TakeSample(i);
            } else if (!penDown) {
                const Index next = FirstDefined(bands, Advance(i, direction), last, direction);
                if (!Found(next))
                    return;
                i = next;
                TakeSample(i);
                ++restarts;
            } else if (restarts > MOST_RESTARTS_PER_COLUMN) {
                i = SkipAlternation(i, last, direction);
                restarts = 0;
                ++skips;
            } else {
                i = Advance(i, direction);
                TakeSample(i);
            }
        }
    }

    // The pen went down again at i, in this column, after an asymptote here,
    // and last column still names another column; the samples after i have
    // so far alternated, undefined and defined. While they go on so, each
    // undefined one redraws the same asymptote line and each defined one only
    // moves the pen, so the walk may jump to where the alternation ends:
    // before the first two defined samples in a row (which draw a line and
    // set last column), or to the column's end. The alternation comes from
    // samples that fall on every other asymptote; rounding moves them off it
    // slowly and steadily, so its end is found by a search.
    //
    // Bound: one search of about 2 log2 (samples) evaluations, and i moves
    // on by at least one sample.
    Index SkipAlternation(Index i, Index last, int32_t direction)
    {
        // Pairs m: samples i + 2m (defined) and i + 2m + 1 (undefined while the
        // alternation lasts), counted in whole indices, which doubles hold
        // exactly up to 2^53.
        const Index end = direction > 0 ? std::fmin(last, 0x1p53 - 2) : std::fmax(last, -(0x1p53 - 2));
        const Index pairs = std::floor((std::fabs(end - i) - 1) / 2);
        if (std::fabs(i) >= 0x1p53 - 2 || !(pairs >= 1)) {
            const Index next = Advance(i, direction);
            TakeSample(next);
            return next;
        }
        auto sampleAt = [&](Index m, int32_t offset) { return i + direction * (2 * m + offset); };
        const Index broken = FirstWhere(0, pairs, 1, NONE, [&](Index m) {
            return DefinedAt(bands, sampleAt(m, 1)) || !DefinedAt(bands, sampleAt(m, 0));
        });
        // Resume at the pair that breaks the alternation, or at the last pair
        // of it, with the pen going down there as in the walk.
        const Index resume = sampleAt(Found(broken) ? broken : pairs, 0);
        if (resume != i) {
            penDown = false;
            TakeSample(resume);
        }
        const Index next = Advance(resume, direction);
        TakeSample(next);
        return next;
    }

    // Where a walk that starts off the surface may begin instead: an index
    // two or more columns before the surface, with a defined sample there and
    // one in another column just before it. From such a start, pen down at the
    // earlier sample, the walk's state matches the literal walk's.
    Index OffSurfaceStart(Index first, Index end, int32_t direction)
    {
        const int64_t margin = 2;
        const int64_t entry = direction > 0 ? -margin : frame.xExtent + margin;
        auto progress = [&](Index i) { return direction * (ColumnOf(i) - entry); };
        if (progress(first) >= 0)
            return first;
        const Index entryGuess = std::nearbyint(XOfDevice(static_cast<double>(entry), frame.xExtent, settings) / step);
        Index near = FirstWhere(first, end, direction, entryGuess, [&](Index i) { return progress(i) >= 0; });
        if (!Found(near))
            return NONE;  // the walk never reaches the surface
        // Bound: eight tries of two searches each.
        for (int32_t tries = 0; tries < 8; ++tries) {
            const Index before = Advance(near, -direction);
            if (!Before(first, before, direction))
                return first;  // so close to the surface that the walk may as well start at its start
            // The first index of the column of `before`: the column changes there.
            const int32_t beforeColumn = ColumnOf(before);
            const Index start = FirstWhere(first, before, direction, NextColumnGuess(beforeColumn, -direction),
                                           [&](Index i) { return direction * (ColumnOf(i) - beforeColumn) >= 0; });
            if (!Before(first, start, direction))
                return first;
            const Index previous = Advance(start, -direction);
            double y;
            if (Evaluate(settings, start * step, y) && Evaluate(settings, previous * step, y)) {
                penDown = false;
                TakeSample(previous);
                lastColumn = ColumnOf(previous);
                return start;
            }
            near = start;
        }
        // No such pair in eight columns, where the curve is undefined across
        // them: start there with the pen up.
        return near;
    }

    void Walk(Index first, int32_t direction, double bound)
    {
        walkDirection = direction;
        const Index end = LastWithin(first, direction, step, bound);
        if (!Found(end))
            return;
        const Index start = OffSurfaceStart(first, end, direction);
        if (!Found(start))
            return;
        const double samples = std::fabs(end - start);
        const double literalLimit = static_cast<double>(LITERAL_SAMPLES_PER_COLUMN) * (frame.xExtent + 3.0);
        // Bound: at most LITERAL_SAMPLES_PER_COLUMN samples per column, one by one.
        if (samples <= literalLimit) {
            for (Index i = start;; i = Advance(i, direction)) {
                TakeSample(i);
                if (i == end)
                    break;
            }
            return;
        }
        // Bound: one pass per column, each a search for the column's end and
        // TakeColumn; the walk starts at most two columns before the surface
        // and ends at the last sample within the range, so it visits about
        // W + 5 columns (a dip of RoundCoordinate adds one now and then).
        // The column of each index after the first was found by the search
        // before, and the memo holds it.
        int32_t previous = DEVICE_NAN;
        for (Index i = start;;) {
            int32_t column;
            if (!memo.FindProbe(direction, previous, i * step, column))
                column = ColumnOf(i);
            knownIndex = i;
            knownColumn = column;
            if (i == end) {
                TakeSample(i);
                break;
            }
            memo.BeginSearch(direction, column);
            const Index next = FirstWhere(Advance(i, direction), end, direction, NextColumnGuess(column, direction),
                                          [&](Index j) {
                                              const int32_t c = ColumnOf(j);
                                              memo.KeepProbe(direction, j * step, c);
                                              return c != column;
                                          });
            memo.EndSearch();
            TakeColumn(i, Found(next) ? Advance(next, -direction) : end, direction, column);
            if (!Found(next))
                break;
            previous = column;
            i = next;
        }
    }
};

// What the walk found, column by column, for the points stage.
ColumnMemo DrawConnectedDots(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings)
{
    double y;
    const bool undefinedAtZero = !Evaluate(settings, 0, y);
    const double step = SamplingStep(frame.xExtent, settings);
    // The points walk the walk's multiples where the step is their spacing;
    // the memo pays where the walk goes column by column.
    const double spacing = Value(settings, ValueIndex::XTickMarkFrequency);
    const double multiples = (Value(settings, ValueIndex::MaximumX) - Value(settings, ValueIndex::MinimumX)) / spacing;
    ColumnMemo memo(frame.xExtent,
                    step == spacing && multiples > LITERAL_POINTS_PER_COLUMN * (frame.xExtent + 3.0));
    const StageObject pen(surface, OnePixelPen(surface, PenStyle::Solid, Color(settings, ColorElement::PointConnection)));
    CurveWalk walk{surface, frame, settings, MakeSampleBands(settings, step), step, false, 0, SearchLimitFor(frame.xExtent),
                   memo};
    if (frame.xExtent >= 0 && frame.yExtent >= 0) {
        walk.Walk(undefinedAtZero ? 1 : 0, 1, Value(settings, ValueIndex::MaximumX));
        walk.penDown = false;
        walk.Walk(undefinedAtZero ? -1 : 0, -1, Value(settings, ValueIndex::MinimumX));
    }
    if (undefinedAtZero)
        DrawAsymptote(surface, 0, frame.xExtent, frame.yExtent, frame.axisColumn, settings);
    return memo;
}

// The curve in its connection method, and what it leaves the points stage.
ColumnMemo DrawCurve(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings)
{
    switch (settings.connectMethod) {
    case IDM_UNCONNECTED_DOTS:
        DrawUnconnectedDots(surface, frame, settings);
        break;
    case IDM_CONNECTED_DOTS:
        return DrawConnectedDots(surface, frame, settings);
    default:
        break;
    }
    return ColumnMemo(frame.xExtent, false);
}

// Beyond it, the points looked at between the ends of each column: the
// budget shared among the column groups, and at least this many per column.
constexpr int64_t POINT_LOOK_BUDGET = 1 << 14;
constexpr int64_t MOST_LOOKS_PER_COLUMN = 32;
// What the marks of each direction may cost, in pixels: a point MARK_OVERHEAD, a
// sonar square SQUARE_OVERHEAD more (its four lines cost the surface about
// that many pixels' worth) and its outline on the surface. With squares,
// fewer points are drawn one by one, and far fewer looked at per column.
constexpr int64_t LITERAL_PIXEL_BUDGET = 1 << 22;
constexpr int64_t COLUMN_PIXEL_BUDGET = 1 << 20;
constexpr int64_t MARK_OVERHEAD = 16;
constexpr int64_t SQUARE_OVERHEAD = 256;

struct PointMarks {
    DrawingSurface& surface;
    const Frame& frame;
    const GraphSettings& settings;
    double spacing;
    int32_t h;
    int32_t reach;        // of a mark beyond its point: h with sonar squares, else 0
    bool drawAsymptotes;  // the leftward loop draws one at an undefined tick position
    SearchLimit searchLimit;  // of LastUndefined
    int64_t lookLimit;    // points looked at between the ends of a column
    const ColumnMemo& memo;
    int32_t direction;    // of the loop under way

    void Mark(double x, double y)
    {
        MarkAt(XToDevice(x, frame.xExtent, settings), YToDevice(y, frame.yExtent, settings));
    }

    // The mark of a point whose column and row are known.
    void MarkAt(int32_t cx, int32_t cy)
    {
        surface.SetPixelV(cx, cy, Color(settings, ColorElement::Point));
        if (settings.pointSonar != 0) {
            surface.MoveToEx(cx - h, cy - h, nullptr);
            surface.LineTo(cx + h, cy - h);
            surface.LineTo(cx + h, cy + h);
            surface.LineTo(cx - h, cy + h);
            surface.LineTo(cx - h, cy - h);
        }
    }

    void PointStep(Index u)
    {
        const double x = u * spacing;
        double y;
        if (Evaluate(settings, x, y))
            Mark(x, y);
        else if (drawAsymptotes)
            DrawAsymptote(surface, x, frame.xExtent, frame.yExtent, frame.axisColumn, settings);
    }

    struct Point {
        Index u;
        bool defined;
        double y;
        int32_t row;
    };

    Point At(Index u)
    {
        Point p{u, false, 0, 0};
        p.defined = Evaluate(settings, u * spacing, p.y);
        if (p.defined)
            p.row = YToDevice(p.y, frame.yExtent, settings);
        return p;
    }

    // The same for u in `column`, where the curve's walk may have sampled it.
    Point At(Index u, int32_t column)
    {
        Point p{u, false, 0, 0};
        if (!memo.FindSample(direction, column, u * spacing, p.defined, p.y))
            p.defined = Evaluate(settings, u * spacing, p.y);
        if (p.defined)
            p.row = YToDevice(p.y, frame.yExtent, settings);
        return p;
    }

    bool OffSameSide(const Point& a, const Point& b) const
    {
        const int32_t top = -reach;
        const int32_t bottom = frame.yExtent + reach;
        return (a.row < top && b.row < top) || (a.row > bottom && b.row > bottom);
    }

    // The points between a and b whose rows the ends do not already cover.
    // Bound: each call that goes on spends one of `budget`.
    void MarkBetween(const Point& a, const Point& b, int32_t& budget)
    {
        if (budget <= 0 || (!a.defined && !b.defined))
            return;
        if (a.defined && b.defined && (std::abs(static_cast<int64_t>(a.row) - b.row) <= 1 || OffSameSide(a, b)))
            return;
        const Index m = Between(a.u, b.u);
        if (!Found(m))
            return;
        --budget;
        const Point middle = At(m);
        MarkBetween(a, middle, budget);
        if (middle.defined)
            MarkAt(XToDevice(m * spacing, frame.xExtent, settings), middle.row);
        MarkBetween(middle, b, budget);
    }

    // Beyond 2^53 the sine and cosine of u = B * x + C mean nothing, and
    // points there are not worth looking for between the column's ends.
    bool Meaningful(Index u) const
    {
        const double argument = Value(settings, ValueIndex::B) * (u * spacing) + Value(settings, ValueIndex::C);
        return std::fabs(argument) < 0x1p53;
    }

    // Bound: the two ends, at most lookLimit points between them, and one
    // LastUndefined.
    // `lastColumn` is the column of last where the search found it.
    void MarkColumn(Index first, Index last, int32_t step, int32_t firstColumn, std::optional<int32_t> lastColumn)
    {
        const Point a = At(first, firstColumn);
        if (a.defined)
            MarkAt(firstColumn, a.row);
        if (last != first) {
            const Point b = At(last);
            // Enough looks for the rows between the ends, and a few for a curve
            // that turns inside the column; never more than two per row of
            // the surface, however far the marks reach, nor more than the
            // column's share of the stage's looks.
            const int64_t rows = static_cast<int64_t>(frame.yExtent) + 1;
            const int64_t span = a.defined && b.defined ? std::abs(static_cast<int64_t>(a.row) - b.row) : rows;
            int32_t budget =
                Meaningful(first) ? static_cast<int32_t>(std::min(16 + std::min(2 * span, 2 * rows), lookLimit)) : 0;
            MarkBetween(a, b, budget);
            if (b.defined)
                MarkAt(lastColumn ? *lastColumn : XToDevice(last * spacing, frame.xExtent, settings), b.row);
        }
        if (drawAsymptotes) {
            const SampleBands bands = MakeSampleBands(settings, spacing);
            const Index undefined = LastUndefined(bands, first, last, step, searchLimit);
            if (Found(undefined))
                DrawAsymptote(surface, undefined * spacing, frame.xExtent, frame.yExtent, frame.axisColumn, settings);
        }
    }

    // Columns whose marks draw alike are marked as one. A sonar square whose
    // point lies more than W - h columns off the surface crosses it whole and
    // shows only its top and bottom rows: all such columns on one side form
    // one group, so that a far reach adds two groups, not 2h columns.
    int64_t ColumnGroup(int32_t column) const
    {
        const int64_t c = column;
        const int64_t w = frame.xExtent;
        if (reach >= w + 2) {
            if (c < 0 && c > w - reach)
                return w - reach + 1;
            if (c > w && c < reach)
                return reach - 1;
        }
        return c;
    }
};

void DrawPoints(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings, const ColumnMemo& memo)
{
    const StageObject pen(surface, OnePixelPen(surface, PenStyle::Solid, Color(settings, ColorElement::PointSonar)));
    const int32_t h = frame.sonarHalf;
    // A sonar square reaches h columns beyond its point.
    const int32_t reach = settings.pointSonar != 0 ? h : 0;
    const double spacing = Value(settings, ValueIndex::XTickMarkFrequency);
    auto column = [&](double x) { return XToDevice(x, frame.xExtent, settings); };
    auto columnX = [&](double v) { return XOfDevice(v, frame.xExtent, settings); };
    if (frame.xExtent < 0 || frame.yExtent < 0)
        return;  // an empty surface shows nothing
    // The column groups: the surface's columns and, with a reach, up to
    // W + 3 more and one group on each side of it.
    const int64_t groups = frame.xExtent + 3 + (reach > 0 ? 2 * std::min<int64_t>(reach, frame.xExtent + 3) + 2 : 0);
    // A sonar square shows at most the surface's outline.
    const int64_t outline =
        std::min<int64_t>(8 * static_cast<int64_t>(reach), 2 * (static_cast<int64_t>(frame.xExtent) + frame.yExtent + 2));
    const int64_t markCost = MARK_OVERHEAD + (settings.pointSonar != 0 ? SQUARE_OVERHEAD + outline : 0);
    const int64_t looks = std::min(POINT_LOOK_BUDGET, COLUMN_PIXEL_BUDGET / markCost) / groups;
    for (int32_t step : {1, -1}) {
        const MultipleRun run{step > 0 ? 0.0 : -1.0,
                              step,
                              spacing,
                              Value(settings, step > 0 ? ValueIndex::MaximumX : ValueIndex::MinimumX),
                              -static_cast<int64_t>(reach),
                              static_cast<int64_t>(frame.xExtent) + reach,
                              step};
        PointMarks marks{surface, frame,    settings, spacing, h, reach, step < 0, SearchLimitFor(frame.xExtent),
                         std::max<int64_t>(markCost == MARK_OVERHEAD ? MOST_LOOKS_PER_COLUMN : 2, looks), memo, step};
        Index first;
        Index last;
        VisibleSpan(run, column, first, last);
        if (!Found(first))
            continue;
        // Bound: at most LITERAL_POINTS_PER_COLUMN points per column of the
        // surface one by one, however far the squares reach, and no more
        // than LITERAL_PIXEL_BUDGET pixels of them.
        const double columns = static_cast<double>(frame.xExtent) + 3.0;
        const double points = std::fabs(last - first) + 1;
        if (points <= LITERAL_POINTS_PER_COLUMN * columns &&
            points * static_cast<double>(markCost) <= static_cast<double>(LITERAL_PIXEL_BUDGET)) {
            for (Index u = first;; u = Advance(u, step)) {
                marks.PointStep(u);
                if (u == last)
                    break;
            }
            continue;
        }
        // Bound: one pass per column group, of which there are at most
        // 3 (W + 3) + 2: the columns within W + 2 of the surface on each side
        // and the surface's own, and one group beyond each side.
        // The curve's walk may have looked at the same multiples: its memo
        // holds what their columns were, by the column searched from.
        auto columnFrom = [&](int32_t within, Index v) {
            int32_t c;
            if (!memo.FindProbe(step, within, v * spacing, c))
                c = column(v * spacing);
            return c;
        };
        int32_t previous = DEVICE_NAN;
        for (Index u = first;;) {
            const int32_t c = columnFrom(previous, u);
            if (u == last) {
                marks.MarkColumn(u, u, step, c, c);
                break;
            }
            const int64_t group = marks.ColumnGroup(c);
            // The last probe still in the group is most often the group's
            // last multiple.
            Index lastMiss = NONE;
            int32_t lastMissColumn = 0;
            const Index next = FirstWhere(Advance(u, step), last, step, NextPositionGuess(c, step, spacing, columnX),
                                          [&](Index v) {
                                              const int32_t probed = columnFrom(c, v);
                                              const bool beyond = marks.ColumnGroup(probed) != group;
                                              if (!beyond) {
                                                  lastMiss = v;
                                                  lastMissColumn = probed;
                                              }
                                              return beyond;
                                          });
            const Index end = Found(next) ? Advance(next, -step) : last;
            const bool endKnown = end == lastMiss && std::signbit(end) == std::signbit(lastMiss);
            marks.MarkColumn(u, end, step, c, endKnown ? std::optional<int32_t>(lastMissColumn) : std::nullopt);
            if (!Found(next))
                break;
            previous = c;
            u = next;
        }
    }
}

}  // namespace

void DrawAsymptote(DrawingSurface& surface, double x, int32_t xExtent, int32_t yExtent, int32_t axisColumn,
                   const GraphSettings& settings)
{
    const StageObject pen(surface, OnePixelPen(surface, PenStyle::Dash, Color(settings, ColorElement::Asymptote)));
    const int32_t column = XToDevice(x, xExtent, settings);
    // On the y axis the gaps show the axis colour, so that the axis stays unbroken.
    const bool onAxis = column == axisColumn;
    uint32_t oldBackground = 0;
    if (onAxis)
        oldBackground = surface.SetBkColor(Color(settings, ColorElement::Axis));
    SurfacePoint oldPosition{};
    surface.MoveToEx(column, 0, &oldPosition);
    surface.LineTo(column, yExtent);
    surface.MoveToEx(oldPosition.x, oldPosition.y, nullptr);
    if (onAxis)
        surface.SetBkColor(oldBackground);
}

double SamplingStep(int32_t xExtent, const GraphSettings& settings)
{
    // Unclamped positions: far from 0 every step would clamp to the same column.
    // NaN counts as one position, so that the search ends for any range.
    const auto samePosition = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    double step = Value(settings, ValueIndex::XTickMarkFrequency);
    double column = XToDevicePosition(step, xExtent, settings);
    double last;
    double previous;
    // Bound: the step halves each time, from at most 2^1024 down to zero
    // (about 2100 halvings), where the position no longer moves.
    do {
        previous = column;
        last = step;
        step = step * 0.5;
        column = XToDevicePosition(step, xExtent, settings);
    } while (!samePosition(column, previous));
    return last;
}

void DrawGraph(DrawingSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
               const GraphSettings& settings)
{
    DrawGraph(surface, left, top, right, bottom, settings, EDITION_32);
}

void DrawGraph(DrawingSurface& target, int32_t left, int32_t top, int32_t right, int32_t bottom,
               const GraphSettings& settings, const Edition& edition)
{
    // Where the edition's device range is narrower than the mappings', every
    // coordinate, sums such as a tick's ends included, is clamped on its way.
    ClampedSurface clamped(target, edition.deviceMinimum, edition.deviceMaximum);
    const bool narrower = edition.deviceMinimum > -DEVICE_LIMIT || edition.deviceMaximum < DEVICE_LIMIT;
    DrawingSurface& surface = narrower ? static_cast<DrawingSurface&>(clamped) : target;
    DrawBackground(surface, left, top, right, bottom, settings);
    if (!CanBeDrawn(settings)) {
        surface.TextOutA(0, 0, GRAPH_ERROR_TEXT, static_cast<int32_t>(sizeof GRAPH_ERROR_TEXT - 1));
        return;
    }
    const Frame frame = MakeFrame(right, bottom, settings, edition);
    const uint32_t oldBackground = surface.SetBkColor(Color(settings, ColorElement::Background));
    SurfaceSize oldExtent{};
    surface.SetViewportExtEx(frame.xExtent, frame.yExtent, &oldExtent);

    DrawAxes(surface, left, top, frame, settings);
    if (settings.gridLines != 0)
        DrawGridLines(surface, frame, settings);
    DrawTickMarks(surface, frame, settings);
    const ColumnMemo memo = DrawCurve(surface, frame, settings);
    DrawPoints(surface, frame, settings, memo);

    surface.SetViewportExtEx(oldExtent.cx, oldExtent.cy, nullptr);
    surface.SetBkColor(oldBackground);
}
