// The zones round the asymptotes and the bounded searches over them; see
// AsymptoteZones.h.
#include "render/AsymptoteZones.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "model/CommandIds.h"
#include "model/Evaluation.h"
#include "model/ValueTexts.h"

namespace painter {

namespace {

// The asymptote nearest to sample i, and the index range round it, in which
// its zone's samples lie.
struct Zone {
    Index centre;
    Index halfWidth;
    double exactCentre;  // not rounded to an index
    double width;        // half of it, in indices, with the margins; not rounded
    bool narrow;         // narrower than a step: only the indices next to the centre can lie in it
};

double NearestAsymptote(const AsymptoteZones& zones, Index i)
{
    return std::nearbyint((zones.b * (i * zones.spacing) + zones.c - zones.offset) / PI_VALUE);
}

Zone ZoneOf(const AsymptoteZones& zones, double k)
{
    const double u = zones.offset + k * PI_VALUE;
    const double exactCentre = (u - zones.c) / zones.b / zones.spacing;
    const Index centre = std::nearbyint(exactCentre);
    const double perIndex = std::fabs(zones.b) * zones.spacing;
    // The zone is |u - asymptote| < ~5e-5; the margins cover the rounding of u and x.
    const double width = (6e-5 + 4e-16 * std::fabs(u)) / perIndex + 4e-16 * std::fabs(centre);
    return Zone{centre, std::ceil(std::fmin(width, LARGEST / 4)) + 2, exactCentre, width, width < 0.5};
}

double Fraction(double v)
{
    return v - std::floor(v);
}

// The least n, 0 <= n < count, with fraction (beta + n alpha) < eps, for alpha
// and beta in [0, 1) and 0 < eps < 1, or NONE. Only the n just after beta +
// n alpha passes a whole number can start such a run, and which of these
// do is the same question for 1 / alpha, as in a continued fraction; each
// level multiplies eps by 1 / alpha, at least 2, so some 30 levels reach 1.
// Rounding can put the answer one late; where the depth runs out (40
// levels) the answer is 1, the next n.
double FirstNear(double alpha, double beta, double eps, double count, int32_t depth)
{
    if (!(count > 0))
        return NONE;
    if (beta < eps)
        return 0;
    if (!(count > 1) || alpha <= 0)
        return NONE;
    if (depth >= 40)
        return 1;
    // Steps of more than a half are steps back of less than one: the same
    // question mirrored, so that each level at least doubles eps.
    if (alpha > 0.5) {
        alpha = 1 - alpha;
        beta = Fraction(eps - beta);
        if (beta < eps)
            return 0;
    }
    // The j-th pass lands at n_j = ceil ((j - beta) / alpha), at alpha fraction ((beta - j) / alpha).
    double pass = 1;
    if (alpha > eps) {
        const double inverse = 1 / alpha;
        const double alpha2 = Fraction(-inverse);
        const double beta2 = Fraction(Fraction(beta * inverse) + alpha2);
        const double passes = std::floor((count - 1) * alpha + beta);
        const double m = FirstNear(alpha2, beta2, eps * inverse, passes, depth + 1);
        if (!Found(m))
            return NONE;
        pass = 1 + m;
    }
    const double n = std::ceil((pass - beta) / alpha);
    return n < count ? std::fmax(1, n) : NONE;
}

// The centres of the zones kFirst, kFirst + kStep, ... step by the same
// number of indices; where all the zones are narrow, the fraction of a centre
// tells whether an index lies within reach of it.
struct ZoneSteps {
    bool narrow;
    double alpha;  // fraction of the step between centres
    double reach;  // the widest half width, with the rounding of the steps
};

ZoneSteps MakeZoneSteps(const AsymptoteZones& zones, double kFirst, double kStep, double count)
{
    const double step = kStep * PI_VALUE / zones.b / zones.spacing;
    const Zone first = ZoneOf(zones, kFirst);
    const Zone last = ZoneOf(zones, kFirst + count * kStep);
    // Widths grow with |u| and |centre|, so one of the ends has the widest.
    const double error = 1e-15 * (std::fabs(first.exactCentre) + std::fabs(count * step)) + 1e-9;
    const double reach = std::fmax(first.width, last.width) + error;
    ZoneSteps steps{};
    steps.narrow = std::isfinite(step) && std::isfinite(reach) && 2 * reach < 0.5;
    steps.alpha = steps.narrow ? Fraction(step) : 0;
    steps.reach = reach;
    return steps;
}

bool NoIndexNear(const Zone& zone, const ZoneSteps& steps)
{
    return !(Fraction(zone.exactCentre + steps.reach) < 2 * steps.reach);
}

Index Clamp(Index i, Index from, Index to)
{
    return std::fmax(std::fmin(from, to), std::fmin(std::fmax(from, to), i));
}

constexpr int64_t SEARCH_EVALUATIONS = 1 << 14;
constexpr int64_t SEARCH_ASYMPTOTES = 1 << 16;
constexpr int64_t LEAST_SEARCH_EVALUATIONS = 32;
constexpr int64_t LEAST_SEARCH_ASYMPTOTES = 96;

// Where u = B x + C is 2^53 or more, sine and cosine mean nothing and zones
// are not worth looking for: the part of from ... to where u is below it,
// which is one run, as |u| falls to its least and rises from there. False
// when there is none.
bool MeaningfulPart(const AsymptoteZones& zones, Index& from, Index& to, int32_t step)
{
    auto meaningless = [&](Index i) { return !(std::fabs(zones.b * (i * zones.spacing) + zones.c) < 0x1p53); };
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

AsymptoteZones MakeAsymptoteZones(const GraphSettings& settings, double spacing)
{
    const int32_t method = settings.graphMethod;
    const bool cosineDivisor = method == IDM_TANGENT || method == IDM_SECANT;
    const bool sineDivisor = method == IDM_COTANGENT || method == IDM_COSECANT;
    const double b = Value(settings, ValueIndex::B);
    const double c = Value(settings, ValueIndex::C);
    return AsymptoteZones{settings,
                          spacing,
                          cosineDivisor || sineDivisor,
                          b == 0 || !std::isfinite(b) || !std::isfinite(c),
                          cosineDivisor ? PI_VALUE / 2 : 0.0,
                          b,
                          c};
}

bool DefinedAt(const AsymptoteZones& zones, Index i)
{
    double y;
    return Evaluate(zones.settings, i * zones.spacing, y);
}

Index FirstDefined(const AsymptoteZones& zones, Index from, Index to, int32_t step)
{
    for (int32_t zonesCrossed = 0; zonesCrossed < 4; ++zonesCrossed) {
        if (DefinedAt(zones, from))
            return from;
        if (!zones.hasZones || zones.constant)
            return NONE;
        const Zone zone = ZoneOf(zones, NearestAsymptote(zones, from));
        const Index zoneEnd = Clamp(zone.centre + step * zone.halfWidth, from, to);
        if (!DefinedAt(zones, zoneEnd)) {
            if (zoneEnd == to)
                return NONE;
            from = Advance(zoneEnd, step);
            continue;
        }
        return FirstWhere(from, zoneEnd, step, NONE, [&](Index i) { return DefinedAt(zones, i); });
    }
    return NONE;
}

SearchLimit SearchLimitFor(int32_t xExtent)
{
    const int64_t columns = static_cast<int64_t>(std::max(xExtent, 0)) + 3;
    return SearchLimit{std::max(LEAST_SEARCH_EVALUATIONS, SEARCH_EVALUATIONS / columns),
                       std::max(LEAST_SEARCH_ASYMPTOTES, SEARCH_ASYMPTOTES / columns)};
}

Index LastUndefined(const AsymptoteZones& zones, Index from, Index to, int32_t step, SearchLimit limit)
{
    if (!zones.hasZones)
        return NONE;
    if (zones.constant)
        return DefinedAt(zones, to) ? NONE : to;
    if (!MeaningfulPart(zones, from, to, step))
        return NONE;
    int64_t evaluations = limit.evaluations;
    auto undefinedAt = [&](Index i) {
        --evaluations;
        return !DefinedAt(zones, i);
    };
    // Where the samples are fewer than the asymptotes between them, looking at
    // each sample is both cheaper and exact.
    const double asymptotes = std::fabs(NearestAsymptote(zones, to) - NearestAsymptote(zones, from)) + 1;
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
    const double kStep = (zones.b > 0 ? -1 : 1) * step;
    const double kFirst = NearestAsymptote(zones, to) - kStep;
    const Index low = std::fmin(from, to);
    const Index high = std::fmax(from, to);
    const double count = std::fabs(NearestAsymptote(zones, from) - kFirst) + 3;
    const ZoneSteps steps = MakeZoneSteps(zones, kFirst, kStep, count);
    int64_t looked = 0;
    for (double n = 0; n < count && looked < limit.asymptotes && evaluations > 0; ++n) {
        ++looked;
        const Zone zone = ZoneOf(zones, kFirst + n * kStep);
        if (steps.narrow && NoIndexNear(zone, steps)) {
            // On to one before the next zone that may hold an index, so that
            // rounding in the steps loses none.
            const double ahead =
                FirstNear(steps.alpha, Fraction(zone.exactCentre + steps.reach), 2 * steps.reach, count - n, 0);
            if (!Found(ahead))
                break;
            n += std::fmax(1, ahead - 1) - 1;
            continue;
        }
        const Index zoneLow = zone.centre - zone.halfWidth;
        const Index zoneHigh = zone.centre + zone.halfWidth;
        if (zoneLow > high || zoneHigh < low) {
            const bool pastFrom = step > 0 ? zoneHigh < low : zoneLow > high;
            if (pastFrom && n > 1)
                break;
            continue;
        }
        const Index windowLow = std::fmax(zoneLow, low);
        const Index windowHigh = std::fmin(zoneHigh, high);
        Index inside = NONE;
        const Index middle = Clamp(zone.centre, windowLow, windowHigh);
        const Index wide[] = {middle, middle - 1, middle + 1, windowLow, windowHigh};
        const Index narrow[] = {std::floor(zone.exactCentre), std::ceil(zone.exactCentre)};
        for (Index probe : zone.narrow ? std::span<const Index>(narrow) : std::span<const Index>(wide)) {
            // An index of a narrow zone farther from its centre than its width lies outside it.
            if (zone.narrow && std::fabs(probe - zone.exactCentre) > zone.width)
                continue;
            if (probe >= windowLow && probe <= windowHigh && undefinedAt(probe)) {
                inside = probe;
                break;
            }
        }
        if (!Found(inside))
            continue;
        const Index windowEnd = step > 0 ? windowHigh : windowLow;
        const Index defined = FirstWhere(inside, windowEnd, step, NONE, [&](Index i) { return DefinedAt(zones, i); });
        return Found(defined) ? Advance(defined, -step) : windowEnd;
    }
    return NONE;
}

}  // namespace painter
