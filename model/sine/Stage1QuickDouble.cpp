// The quick stage: u = k pi/512 + b with |b| <= pi/1024, sin and cos of k pi/512
// from a table over the whole turn, so that neither the quadrant nor the sign
// takes a branch, short Taylor series for b in doubles, the leading sums
// error-free, and a rounding test.
//
// Compiled with -ffp-contract=off and no fast-math, with SSE2 doubles on i686
// (see model/CMakeLists.txt): the error-free sums and products are exact only
// when every operation is rounded once to a double, and only then does every
// build, whatever its compiler and C library, give the same bits. No long
// double, no x87 and no call into the C library's sin or cos.
#include "model/sine/Stage1QuickDouble.h"

#include <cmath>

#include "model/sine/CodyWaitePiOver512.h"
#include "model/sine/DoubleDouble.h"
#include "model/sine/PayneHanekPiOver512.h"
#include "model/sine/RoundingTest.h"
#include "model/sine/SineTables.h"
#include "model/sine/StepsOfPiOver512.h"

namespace {

// sin u and cos u for u = k pi/512 + b, with s and c the table's sin and cos of k pi/512:
// sin = s + c * b + (s * (cos b - 1) + c * (sin b - b)),
// cos = c - s * b + (c * (cos b - 1) - s * (sin b - b)).
// Within 2^-66.9 of the result (below), as the cosine, its terms the same with s
// and c exchanged.
void Evaluate(const TurnTableRow& s, const TurnTableRow& c, DoubleDouble b, DoubleDouble& sine, DoubleDouble& cosine)
{
    const double bh = b.hi;
    const double bl = b.lo;
    const double z = bh * bh;
    // sin b - b = -b^3/6 + b^5/120 - b^7/5040 and cos b - 1 = -b^2/2 + b^4/24 - b^6/720,
    // with bl only where it matters. For |b| <= 2^-8.348, cos b - 1 (at most
    // 2^-17.7) is within 2^-69.1 (z = bh^2, the halving and the two sums rounded;
    // b^8/8! is below 2^-82), and sin b - b within 2^-69.9 |b| (five roundings of
    // a term below 2^-19.3 |b|; b^9/9! is below 2^-85 |b|).
    const double sineRest = (bh * z) * (SINE_3 + z * (SINE_5 + z * SINE_7)) - bl * (0.5 * z);
    const double cosineRest = (z * z) * (COSINE_4 + z * COSINE_6) - (0.5 * z + bh * bl);

    // c * b and s * b as the exact product of the 26-bit halves and the two cross
    // products, rounded (no full Dekker product): within 2^-77.4 of the result;
    // |b| <= |s| / 2 and |c| / 2 where those are not 0, so the sums stay ordered.
    const DoubleDouble bSplit = Split(bh);
    const DoubleDouble sSplit = Split(s.hi);
    const DoubleDouble cSplit = Split(c.hi);
    const double cbHi = cSplit.hi * bSplit.hi;
    const double cbLo = cSplit.hi * bSplit.lo + cSplit.lo * bh;
    const double sbHi = sSplit.hi * bSplit.hi;
    const double sbLo = sSplit.hi * bSplit.lo + sSplit.lo * bh;
    // The sums, with s and c from the table (2^-106 of themselves). Where s is 0
    // the sine is c sin b with c = +-1, all but the sums of b's parts and sin b - b
    // exact: within 2^-69.5 of itself. Otherwise |s| >= sin(pi/512) and the sine is
    // at least |s| / 2 and 2^-8.35: the small terms' sums (below 2^-27.5) are
    // rounded four times (2^-70.2); s.hi * (cos b - 1) adds its rounding and
    // cos b - 1's error (2^-69.7 and 2^-68.1), the last sum's rounding 2^-69.6,
    // and c.hi * (sin b - b) the series' 2^-69.9: with the products', in all within
    // 2^-66.9 of the result.
    const DoubleDouble sineLead = FastTwoSum(s.hi, cbHi);
    const DoubleDouble cosineLead = FastTwoSum(c.hi, -sbHi);
    const double sineLow = (sineLead.lo + (cbLo + s.lo + c.lo * bh + c.hi * (bl + sineRest))) + s.hi * cosineRest;
    const double cosineLow = (cosineLead.lo - (sbLo - c.lo + s.lo * bh + s.hi * (bl + sineRest))) + c.hi * cosineRest;
    sine = FastTwoSum(sineLead.hi, sineLow);
    cosine = FastTwoSum(cosineLead.hi, cosineLow);
}

}  // namespace

SineCosine QuickSineAndCosine(double u, bool& sineDecided, bool& cosineDecided)
{
    // b within 2^-86 below 2^19 (Cody-Waite) and 2^-83.8 above (Payne-Hanek), as
    // worked out beside each; an error d in b moves sin and cos by at most |d|.
    constexpr double REDUCTION_ERROR = 0x1p-83;
    const StepsOfPiOver512 reduced =
        std::fabs(u) >= CODY_WAITE_LIMIT ? PayneHanekPiOver512Quick(u) : CodyWaitePiOver512Quick(u);

    // Within 2^-66.9 of the result: 2^-66 leaves a factor 1.8.
    constexpr double RELATIVE_ERROR = 0x1p-66;
    DoubleDouble sine;
    DoubleDouble cosine;
    Evaluate(TURN_TABLE[reduced.step], TURN_TABLE[CosineStep(reduced.step)], reduced.b, sine, cosine);

    sineDecided = RoundingDecided(sine, RELATIVE_ERROR, REDUCTION_ERROR);
    cosineDecided = RoundingDecided(cosine, RELATIVE_ERROR, REDUCTION_ERROR);
    return {sine.hi, cosine.hi};
}
