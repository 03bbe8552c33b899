// Searches over multiples of a spacing for the painter's bounded loops:
// indices held in doubles, the galloping search FirstWhere, and the visible
// run of multiples with the device positions they reach.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/Mapping.h"

// Loops over multiples of a spacing count with whole numbers held in doubles,
// so that no counter overflows, and visit only the multiples that can reach
// the surface (columns 0 ... W, rows 0 ... H; every caller passes a surface of
// exactly the rectangle's size). The mappings are monotonic, so the visible
// multiples form one run that binary searches find; where many multiples share
// a column the loops jump to the next column, so that the cost follows the
// pixels drawn, not the range or the spacing.

namespace painter {

using Index = double;

constexpr double NONE = std::numeric_limits<double>::quiet_NaN();
constexpr double LARGEST = std::numeric_limits<double>::max();

inline bool Found(Index i)
{
    return !std::isnan(i);
}

// The whole number strictly between a and b nearest their middle, or NONE.
inline Index Between(Index a, Index b)
{
    const Index m = std::floor(a / 2 + b / 2);
    if (m > std::fmin(a, b) && m < std::fmax(a, b))
        return m;
    const Index n = std::ceil(a / 2 + b / 2);
    if (n > std::fmin(a, b) && n < std::fmax(a, b))
        return n;
    return NONE;
}

// i moved by one in direction `step`, also where doubles hold no odd numbers.
inline Index Advance(Index i, int32_t step)
{
    const Index next = i + step;
    if (next != i)
        return next;
    // Beyond 2^53, where i + 1 == i, the next double either way is a step
    // of the bits, as std::nextafter (i, +-LARGEST) takes it: away from zero
    // raises the magnitude's bits, towards it lowers them (from an infinity
    // to LARGEST). Other values (NaN) take the library's way.
    if (std::fabs(i) >= 0x1p53) {
        const auto bits = std::bit_cast<uint64_t>(i);
        const bool away = (i > 0) == (step > 0);
        if (std::fabs(i) == LARGEST && away)
            return i;
        if (!std::isinf(i) || !away)
            return std::bit_cast<double>(away ? bits + 1 : bits - 1);
    }
    return std::nextafter(i, step > 0 ? LARGEST : -LARGEST);
}

inline bool Before(Index a, Index b, int32_t step)
{
    return step > 0 ? a < b : a > b;
}

// The first index of from, from + step, ..., to at which the test holds, or
// NONE. The test must hold from some index on. Gallops from `guess` (from
// when it has none), so the cost grows with the logarithm of the guess's
// error: a guess on the spot costs two tests.
template <class Test>
Index FirstWhere(Index from, Index to, int32_t step, Index guess, Test holds)
{
    if (!Found(guess) || Before(guess, from, step) || Before(to, guess, step))
        guess = from;
    // Steps of at least a unit in the last place, so that each probe moves.
    double delta = std::fmax(1, std::fabs(guess) * 0x1p-52);
    Index missed;  // the test fails here
    Index hit;     // and holds here
    // Bound: each gallop doubles delta, which passes the whole double range
    // (2^1025) within about 1080 steps, and each step of the bisection below
    // halves the gap between missed and hit, which ends within about 1100.
    if (holds(guess)) {
        hit = guess;
        for (;;) {
            if (hit == from)
                return from;
            Index probe = hit - step * delta;
            if (Before(probe, from, step))
                probe = from;
            if (!holds(probe)) {
                missed = probe;
                break;
            }
            hit = probe;
            delta *= 2;
        }
    } else {
        missed = guess;
        for (;;) {
            if (missed == to)
                return NONE;
            Index probe = missed + step * delta;
            if (Before(to, probe, step))
                probe = to;
            if (holds(probe)) {
                hit = probe;
                break;
            }
            missed = probe;
            delta *= 2;
        }
    }
    for (Index m = Between(missed, hit); Found(m); m = Between(missed, hit))
        (holds(m) ? hit : missed) = m;
    return hit;
}

// The literal loops run u = start, start + step, ... while u * spacing stays
// within `bound` (<= for step 1, >= for step -1). The last u they visit, or
// NONE when they visit none.
inline Index LastWithin(Index start, int32_t step, double spacing, double bound)
{
    auto beyond = [&](Index u) { return step > 0 ? !(u * spacing <= bound) : !(u * spacing >= bound); };
    if (beyond(start))
        return NONE;
    const Index far = step * LARGEST;
    if (!beyond(far))
        return far;
    const Index guess = std::fmax(-LARGEST, std::fmin(LARGEST, std::floor(bound / spacing)));
    const Index first = FirstWhere(start, far, step, guess, beyond);
    return Advance(first, -step);
}

// A run of multiples u * spacing walked from `start` in direction `step`
// within the literal loop's bound, of which only those whose device position
// lies in [low, high] are wanted. `progress` is +1 when the position grows
// along the walk, -1 when it shrinks.
struct MultipleRun {
    Index start;
    int32_t step;
    double spacing;
    double bound;
    int64_t low;
    int64_t high;
    int32_t progress;
};

// Where, roughly, the multiples leave device position `position` when the
// position moves in direction `progress`: at the edges of what RoundCoordinate
// turns into that position.
template <class FromDevice>
Index NextPositionGuess(int32_t position, int32_t progress, double spacing, FromDevice fromDevice)
{
    const double v = progress > 0 ? position + ROUNDING_EDGE_ABOVE : position - ROUNDING_EDGE_BELOW;
    return std::nearbyint(fromDevice(v) / spacing);
}

// The first and last visible multiple of a run, or NONE.
template <class ToDevice>
void VisibleSpan(const MultipleRun& run, ToDevice toDevice, Index& first, Index& last)
{
    first = last = NONE;
    if (run.low > run.high)
        return;
    const Index end = LastWithin(run.start, run.step, run.spacing, run.bound);
    if (!Found(end))
        return;
    // Two positions to spare on each side: RoundCoordinate dips by one at
    // negative whole numbers (-2.0 gives -2, -2.3 and -1.7 give -1), the one
    // place where the mappings are not monotonic; the margin keeps such a dip
    // from hiding a visible multiple from the searches.
    const int64_t margin = 2;
    const int64_t entry = run.progress > 0 ? run.low - margin : run.high + margin;
    const int64_t exit = run.progress > 0 ? run.high + margin : run.low - margin;
    auto reached = [&](Index u) { return run.progress * (toDevice(u * run.spacing) - entry) >= 0; };
    auto passed = [&](Index u) { return run.progress * (toDevice(u * run.spacing) - exit) > 0; };
    first = FirstWhere(run.start, end, run.step, NONE, reached);
    if (!Found(first) || passed(first)) {
        first = NONE;
        return;
    }
    const Index after = FirstWhere(first, end, run.step, NONE, passed);
    last = Found(after) ? Advance(after, -run.step) : end;
    // So first and last map to positions within low - 2 ... high + 2.
}

// Calls draw (device position) once for each device position that a visible
// multiple of the run maps to, in the order of the walk. Multiples that share a
// position draw the same pixels, so one of each is enough. `positionsPerUnit`
// is the mapping's scale, positions per graph unit.
template <class ToDevice, class FromDevice, class Draw>
void ForEachVisiblePosition(const MultipleRun& run, double positionsPerUnit, ToDevice toDevice, FromDevice fromDevice,
                            Draw draw)
{
    Index first;
    Index last;
    VisibleSpan(run, toDevice, first, last);
    if (!Found(first))
        return;
    // Multiples less than half a position apart reach every position between
    // the first and the last, since RoundCoordinate gives each position an
    // interval of v at least one wide.
    // Bound, here and below: one pass per position drawn, and the positions
    // lie within low - 2 ... high + 2, each visited once but where a dip of
    // RoundCoordinate revisits one.
    if (run.spacing * std::fabs(positionsPerUnit) < 0.5) {
        const int64_t end = toDevice(last * run.spacing);
        for (int64_t position = toDevice(first * run.spacing); run.progress * (end - position) >= 0;
             position += run.progress)
            draw(static_cast<int32_t>(position));
        return;
    }
    for (Index u = first;;) {
        const int32_t position = toDevice(u * run.spacing);
        draw(position);
        if (u == last)
            break;
        Index next = Advance(u, run.step);
        if (toDevice(next * run.spacing) == position) {
            next = FirstWhere(next, last, run.step, NextPositionGuess(position, run.progress, run.spacing, fromDevice),
                              [&](Index v) { return toDevice(v * run.spacing) != position; });
            if (!Found(next))
                break;
        }
        u = next;
    }
}

}  // namespace painter
