// The points stage: at every x tick position with a value a pixel in the
// Point colour, with its sonar square when sonar is on; leftwards, at one
// without a value, a dashed line. Bounded by the columns and by what the
// marks cost, rather than by the multiples: up to LITERAL_POINTS_PER_COLUMN
// points a column, and LITERAL_PIXEL_BUDGET pixels of marks, are marked one
// by one; beyond that the stage goes by column groups, at most 3 (W + 3) + 2,
// marking in each the two ends and the points between them whose rows the
// ends do not cover, within lookLimit looks (the group's share of
// POINT_LOOK_BUDGET, never fewer than a few) and, leftwards, one LastUndefined.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "model/Mapping.h"
#include "render/AsymptoteZones.h"
#include "render/MultipleSearch.h"
#include "render/PainterStages.h"

namespace {

using namespace painter;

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
    int32_t reach;            // of a mark beyond its point: h with sonar squares, else 0
    bool drawAsymptotes;      // the leftward loop draws one at an undefined tick position
    SearchLimit searchLimit;  // of LastUndefined
    int64_t lookLimit;        // points looked at between the ends of a column
    const ColumnMemo& memo;
    int32_t direction;  // of the loop under way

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
            const AsymptoteZones zones = MakeAsymptoteZones(settings, spacing);
            const Index undefined = LastUndefined(zones, first, last, step, searchLimit);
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

}  // namespace

namespace painter {

void DrawPoints(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings, const ColumnMemo& memo)
{
    const Selection pen(surface, OnePixelPen(surface, PenStyle::Solid, Color(settings, ColorElement::PointSonar)));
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
    const int64_t outline = std::min<int64_t>(8 * static_cast<int64_t>(reach),
                                              2 * (static_cast<int64_t>(frame.xExtent) + frame.yExtent + 2));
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
        PointMarks marks{surface,
                         frame,
                         settings,
                         spacing,
                         h,
                         reach,
                         step < 0,
                         SearchLimitFor(frame.xExtent),
                         std::max<int64_t>(markCost == MARK_OVERHEAD ? MOST_LOOKS_PER_COLUMN : 2, looks),
                         memo,
                         step};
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
            const Index next =
                FirstWhere(Advance(u, step), last, step, NextPositionGuess(c, step, spacing, columnX), [&](Index v) {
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

}  // namespace painter
