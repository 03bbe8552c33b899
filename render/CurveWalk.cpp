// The Connected Dots walk: the curve from x = 0 rightwards to Maximum X, then
// leftwards to Minimum X, sampled at SamplingStep, a line at each change of
// column, the pen lifted and a dashed line drawn where it enters an
// asymptote. Bounded by the columns rather than the samples: where there are
// at most LITERAL_SAMPLES_PER_COLUMN samples a column the walk takes each of
// them; else it starts at most two columns before the surface and goes
// column by column, about W + 5 of them, each one search for its end and a
// few within it (TakeColumn). The step search halves at most about 2100 times.
#include <cmath>

#include "model/Mapping.h"
#include "render/AsymptoteZones.h"
#include "render/MultipleSearch.h"
#include "render/PainterStages.h"

namespace {

using namespace painter;

// Beyond this many samples per visible column the walk goes column by column.
constexpr int32_t LITERAL_SAMPLES_PER_COLUMN = 4;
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
    AsymptoteZones zones;
    double step;
    bool penDown;
    double lastColumn;
    SearchLimit searchLimit;  // of LastUndefined
    ColumnMemo& memo;
    int32_t walkDirection = 1;  // of the walk under way
    Index knownIndex = NONE;    // an index whose column is known already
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
    // and of its undefined zones only the asymptote line (the same for each)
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
                const Index lastZone = LastUndefined(zones, Advance(i, direction), last, direction, searchLimit);
                if (!Found(lastZone))
                    return;
                i = lastZone;
                TakeSample(i);
            } else if (!penDown) {
                const Index next = FirstDefined(zones, Advance(i, direction), last, direction);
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
            return DefinedAt(zones, sampleAt(m, 1)) || !DefinedAt(zones, sampleAt(m, 0));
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
            const Index next =
                FirstWhere(Advance(i, direction), end, direction, NextColumnGuess(column, direction), [&](Index j) {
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

}  // namespace

namespace painter {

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
    ColumnMemo memo(frame.xExtent, step == spacing && multiples > LITERAL_POINTS_PER_COLUMN * (frame.xExtent + 3.0));
    const Selection pen(surface, OnePixelPen(surface, PenStyle::Solid, Color(settings, ColorElement::PointConnection)));
    CurveWalk walk{surface, frame, settings, MakeAsymptoteZones(settings, step),
                   step,    false, 0,        SearchLimitFor(frame.xExtent),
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

}  // namespace painter
