// The sine and cosine's entry, its steps in the order every argument takes them:
// special values, tiny arguments, then three stages, each given only the results
// the one before leaves open. Each stage's rounding test decides from its error
// bound whether its result is the nearest double. The stages' files, in order:
// Stage1QuickDouble, Stage2AccurateDoubleDouble and Stage3ExactFixedPoint.
#include "model/sine/SineCosine.h"

#include <cmath>
#include <limits>

#include "model/sine/Stage1QuickDouble.h"
#include "model/sine/Stage2AccurateDoubleDouble.h"
#include "model/sine/Stage3ExactFixedPoint.h"

SineCosine SineAndCosineUpToQuickStage(double u, bool& sineDecided, bool& cosineDecided)
{
    const double magnitude = std::fabs(u);
    // Special values: an infinity, or a NaN whatever its bits, gives one quiet NaN
    // for both.
    if (!(magnitude <= std::numeric_limits<double>::max())) {
        sineDecided = cosineDecided = true;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    // Tiny arguments: below 2^-27 sin u rounds to u and cos u to 1: |u^3 / 6| <
    // 2^-54 |u|, less than half the gap below u even at a power of two, and
    // u^2 / 2 < 2^-55, half the gap below 1.
    constexpr double TINY = 0x1p-27;
    if (magnitude < TINY) {
        sineDecided = cosineDecided = true;
        return {u, 1.0};
    }
    // The quick stage, within |result| 2^-66 + 2^-83 of the true values; its
    // rounding test leaves about one value in 4,000 open.
    return QuickSineAndCosine(u, sineDecided, cosineDecided);
}

SineCosine SineAndCosine(double u)
{
    bool sineDecided;
    bool cosineDecided;
    SineCosine result = SineAndCosineUpToQuickStage(u, sineDecided, cosineDecided);
    if (sineDecided && cosineDecided)
        return result;
    // The accurate stage, for what the quick stage leaves open: within |result|
    // 2^-95 + 2^-109; it leaves open values within about 2^-95 of a midpoint and
    // tiny results at near-multiples of pi.
    bool accurateSineDecided;
    bool accurateCosineDecided;
    const SineCosine accurate = AccurateSineAndCosine(u, accurateSineDecided, accurateCosineDecided);
    // The exact stage, for what the accurate stage leaves open: its error before
    // the rounding below 2^-182 relative.
    if (!sineDecided)
        result.sine = accurateSineDecided ? accurate.sine : ExactSineOrCosine(u, false);
    if (!cosineDecided)
        result.cosine = accurateCosineDecided ? accurate.cosine : ExactSineOrCosine(u, true);
    return result;
}
