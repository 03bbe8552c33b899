// The bands round the asymptotes and the bounded searches over them; see
// SampleBands.h.
#include "render/SampleBands.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "model/CommandIds.h"
#include "model/Evaluation.h"
#include "model/ValueTexts.h"

namespace painter {

namespace {

// The asymptote nearest to sample i, and the index range round it, in which
// its band's samples lie.
struct Band {
    Index centre;
    Index halfWidth;
    double exactCentre;  // not rounded to an index
    double width;        // half of it, in indices, with the margins; not rounded
    bool narrow;         // narrower than a step: only the indices next to the centre can lie in it
};

double NearestAsymptote(const SampleBands& bands, Index i)
{
    return std::nearbyint((bands.b * (i * bands.spacing) + bands.c - bands.offset) / PI_VALUE);
}

Band BandOf(const SampleBands& bands, double k)
{
    const double u = bands.offset + k * PI_VALUE;
    const double exactCentre = (u - bands.c) / bands.b / bands.spacing;
    const Index centre = std::nearbyint(exactCentre);
    const double perIndex = std::fabs(bands.b) * bands.spacing;
    // The band is |u - asymptote| < ~5e-5; the margins cover the rounding of u and x.
    const double width = (6e-5 + 4e-16 * std::fabs(u)) / perIndex + 4e-16 * std::fabs(centre);
    return Band{centre, std::ceil(std::fmin(width, LARGEST / 4)) + 2, exactCentre, width, width < 0.5};
}

Index Clamp(Index i, Index from, Index to)
{
    return std::fmax(std::fmin(from, to), std::fmin(std::fmax(from, to), i));
}

constexpr int64_t SEARCH_EVALUATIONS = 1 << 14;
constexpr int64_t SEARCH_ASYMPTOTES = 1 << 16;
constexpr int64_t LEAST_SEARCH_EVALUATIONS = 32;
constexpr int64_t LEAST_SEARCH_ASYMPTOTES = 96;

// Where u = B x + C is 2^53 or more, sine and cosine mean nothing and bands
// are not worth looking for: the part of from ... to where u is below it,
// which is one run, as |u| falls to its least and rises from there. False
// when there is none.
bool MeaningfulPart(const SampleBands& bands, Index& from, Index& to, int32_t step)
{
    auto meaningless = [&](Index i) { return !(std::fabs(bands.b * (i * bands.spacing) + bands.c) < 0x1p53); };
    const bool fromOut = meaningless(from);
    const bool toOut = meaningless(to);
    if (fromOut && toOut)
        return false;
    if (toOut) {
        to = Advance(FirstWhere(from, to, step, NONE, meaningless), -step);
    } else if (fromOut) {
        from = FirstWhere(from, to, step, NONE, [&](Index i) { return !meaningless(i); });
    }
    return true;
}

}  // namespace

bool Evaluate(const GraphSettings& settings, double x, double& y)
{
    y = 0;
    return EvaluateGraph(x, y, settings.graphMethod, settings.values);
}

SampleBands MakeSampleBands(const GraphSettings& settings, double spacing)
{
    const int32_t method = settings.graphMethod;
    const bool cosineDivisor = method == IDM_TANGENT || method == IDM_SECANT;
    const bool sineDivisor = method == IDM_COTANGENT || method == IDM_COSECANT;
    const double b = Value(settings, ValueIndex::B);
    const double c = Value(settings, ValueIndex::C);
    return SampleBands{settings,
                       spacing,
                       cosineDivisor || sineDivisor,
                       b == 0 || !std::isfinite(b) || !std::isfinite(c),
                       cosineDivisor ? PI_VALUE / 2 : 0.0,
                       b,
                       c};
}

bool DefinedAt(const SampleBands& bands, Index i)
{
    double y;
    return Evaluate(bands.settings, i * bands.spacing, y);
}

Index FirstDefined(const SampleBands& bands, Index from, Index to, int32_t step)
{
    for (int32_t bandsCrossed = 0; bandsCrossed < 4; ++bandsCrossed) {
        if (DefinedAt(bands, from))
            return from;
        if (!bands.hasBands || bands.constant)
            return NONE;
        const Band band = BandOf(bands, NearestAsymptote(bands, from));
        const Index bandEnd = Clamp(band.centre + step * band.halfWidth, from, to);
        if (!DefinedAt(bands, bandEnd)) {
            if (bandEnd == to)
                return NONE;
            from = Advance(bandEnd, step);
            continue;
        }
        return FirstWhere(from, bandEnd, step, NONE, [&](Index i) { return DefinedAt(bands, i); });
    }
    return NONE;
}

SearchLimit SearchLimitFor(int32_t xExtent)
{
    const int64_t columns = static_cast<int64_t>(std::max(xExtent, 0)) + 3;
    return SearchLimit{std::max(LEAST_SEARCH_EVALUATIONS, SEARCH_EVALUATIONS / columns),
                       std::max(LEAST_SEARCH_ASYMPTOTES, SEARCH_ASYMPTOTES / columns)};
}

Index LastUndefined(const SampleBands& bands, Index from, Index to, int32_t step, SearchLimit limit)
{
    if (!bands.hasBands)
        return NONE;
    if (bands.constant)
        return DefinedAt(bands, to) ? NONE : to;
    if (!MeaningfulPart(bands, from, to, step))
        return NONE;
    int64_t evaluations = limit.evaluations;
    auto undefinedAt = [&](Index i) {
        --evaluations;
        return !DefinedAt(bands, i);
    };
    // Where the samples are fewer than the asymptotes between them, looking at
    // each sample is both cheaper and exact.
    const double asymptotes = std::fabs(NearestAsymptote(bands, to) - NearestAsymptote(bands, from)) + 1;
    const double samples = std::fabs(to - from) + 1;
    if (samples <= static_cast<double>(limit.evaluations) && samples <= asymptotes) {
        for (Index i = to;; i = Advance(i, -step)) {
            if (undefinedAt(i))
                return i;
            if (i == from)
                return NONE;
        }
    }
    // Asymptotes from the `to` end backwards.
    const double kStep = (bands.b > 0 ? -1 : 1) * step;
    const double kFirst = NearestAsymptote(bands, to) - kStep;
    const Index low = std::fmin(from, to);
    const Index high = std::fmax(from, to);
    for (int64_t n = 0; n < limit.asymptotes && evaluations > 0; ++n) {
        const Band band = BandOf(bands, kFirst + static_cast<double>(n) * kStep);
        const Index bandLow = band.centre - band.halfWidth;
        const Index bandHigh = band.centre + band.halfWidth;
        if (bandLow > high || bandHigh < low) {
            const bool pastFrom = step > 0 ? bandHigh < low : bandLow > high;
            if (pastFrom && n > 1)
                break;
            continue;
        }
        const Index windowLow = std::fmax(bandLow, low);
        const Index windowHigh = std::fmin(bandHigh, high);
        Index inside = NONE;
        const Index middle = Clamp(band.centre, windowLow, windowHigh);
        const Index wide[] = {middle, middle - 1, middle + 1, windowLow, windowHigh};
        const Index narrow[] = {std::floor(band.exactCentre), std::ceil(band.exactCentre)};
        for (Index probe : band.narrow ? std::span<const Index>(narrow) : std::span<const Index>(wide)) {
            // An index of a narrow band farther from its centre than its width lies outside it.
            if (band.narrow && std::fabs(probe - band.exactCentre) > band.width)
                continue;
            if (probe >= windowLow && probe <= windowHigh && undefinedAt(probe)) {
                inside = probe;
                break;
            }
        }
        if (!Found(inside))
            continue;
        const Index windowEnd = step > 0 ? windowHigh : windowLow;
        const Index defined = FirstWhere(inside, windowEnd, step, NONE, [&](Index i) { return DefinedAt(bands, i); });
        return Found(defined) ? Advance(defined, -step) : windowEnd;
    }
    return NONE;
}

}  // namespace painter
