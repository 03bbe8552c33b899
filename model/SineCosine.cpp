// The fast path: reduction to r in [-pi/4, pi/4] as a double-double (Cody-Waite
// below 2^19, Payne-Hanek above), sin r and cos r in double-double from a table
// of sin(i/256) and cos(i/256) and short Taylor series, and a rounding test
// that hands the rare undecided results to PreciseSineOrCosine.
//
// Error bound of the fast path, |result - true| <= |result| * 2^-66 + e, e the
// reduction's own absolute error:
// - Reduction: below pi/4, r = u and e = 0. Cody-Waite's r is within 2^-104 |r|
//   + 2^-135 of the true one (the parts of pi/2 leave 2^-159, times k < 2^19; the
//   two error-free sums are exact, their low parts summed with two roundings):
//   e = 2^-134. Payne-Hanek's fraction is within 2^-105 (six words of 2/pi), its
//   conversion and the product by pi/2 add 2^-102 |r|: e = 2^-103. An error d in
//   r moves sin r and cos r by at most |d|; a relative one, d |r|, moves them by
//   at most d times themselves.
// - Evaluation, with a = i/256 and b = r - a, |b| <= 2^-9: sin b - b, at most
//   2^-20.5 |b|, is computed with at most six roundings (2^-50.4 relative),
//   within 2^-70.9 |b|, and the left-out b^9/9! is below 2^-90 |b|; cos b - 1,
//   at most 2^-19, with b^2 rounded once, is within 3 * 2^-72 (three roundings
//   of at most 2^-72 each; b^8/8! is below 2^-87). For i = 0 the result is
//   b + (sin b - b) or 1 + (cos b - 1), rounded once more: within 2^-69.8 |b| and
//   2^-70 of itself. Otherwise sin a * b and cos a * b are within 2^-86 (the
//   product of the 26-bit halves of the table's hi and of b is exact, the two
//   cross products, at most 2^-35, and their sum are rounded: three roundings of
//   at most 2^-88), the table within 2^-106, and sin r >= sin a / 2 >= 2^-9.1,
//   cos r >= cos a / 1.5: the error of cos b - 1 times sin a (6 * 2^-72 of
//   sin r), the products (2^-76.9), the last sums' roundings (4 * 2^-72) and
//   the small terms (2^-75) keep each of sin r and cos r within 12 * 2^-72 <
//   2^-68.4 of itself; 2^-66 leaves a factor 5.
//
// Compiled with -ffp-contract=off and no fast-math, with SSE2 doubles on i686
// (see model/CMakeLists.txt): the error-free sums and products are exact only
// when every operation is rounded once to a double, and only then does every
// build, whatever its compiler and C library, give the same bits. No long
// double, no x87 and no call into the C library's sin or cos.
#include "model/SineCosine.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/DoubleDouble.h"
#include "model/PreciseSineCosine.h"
#include "model/QuarterTurns.h"
#include "model/SineCosineTables.h"

namespace {

// Below this, sin u rounds to u and cos u to 1: |u^3 / 6| < 2^-54 |u|, less than half
// the gap below u even at a power of two, and u^2 / 2 < 2^-55, half the gap below 1.
constexpr double TINY = 0x1p-27;
// Up to here k = round(u * 2/pi) < 2^19, so k * PI_OVER_2_PART1..3 is exact.
constexpr double CODY_WAITE_LIMIT = 0x1p19;
// Up to here |u| <= pi/4 is its own reduced argument.
constexpr double PI_OVER_4_BELOW = 0x1.921fb54442d18p-1;
// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to an integer.
constexpr double ROUND_TO_INTEGER = 0x1.8p52;
// The bound of the fast path's error: relative, and the reductions' absolute (see above).
constexpr double RELATIVE_ERROR = 0x1p-66;
constexpr double CODY_WAITE_ERROR = 0x1p-134;
constexpr double PAYNE_HANEK_ERROR = 0x1p-103;
// The weights of the 32-bit words of a fraction, 2^-32 .. 2^-256.
constexpr double WORD_WEIGHT[QUARTER_TURN_FRACTION_WORDS] = {0x1p-32,  0x1p-64,  0x1p-96,  0x1p-128,
                                                             0x1p-160, 0x1p-192, 0x1p-224, 0x1p-256};

struct Reduced {
    DoubleDouble r;  // |r| <= pi/4 + 2^-30, normalised
    int quadrant;    // u = (4n + quadrant) pi/2 + r
    double error;    // the bound of |r - true r| beyond 2^-102 |r|
    bool usable;     // false: leave the argument to the precise path
};

DoubleDouble Negate(DoubleDouble a)
{
    return {-a.hi, -a.lo};
}

// For 0 <= u < 2^19.
Reduced CodyWaite(double u)
{
    const double k = (u * TWO_OVER_PI + ROUND_TO_INTEGER) - ROUND_TO_INTEGER;
    const double t = u - k * PI_OVER_2_PART1;  // exact (Sterbenz) for k >= 1
    const DoubleDouble a = TwoSum(t, -(k * PI_OVER_2_PART2));
    const DoubleDouble b = TwoSum(a.hi, -(k * PI_OVER_2_PART3));
    const double lo = (a.lo + b.lo) - k * PI_OVER_2_PART4;
    return {TwoSum(b.hi, lo), static_cast<int>(static_cast<int64_t>(k) & 3), CODY_WAITE_ERROR, true};
}

// For 2^19 <= u, finite.
Reduced PayneHanek(double u)
{
    QuarterTurns turns;
    ReduceQuarterTurns(u, false, turns);
    int lead = 0;
    while (lead < QUARTER_TURN_FRACTION_WORDS && turns.fraction[lead] == 0)
        ++lead;
    if (lead > QUARTER_TURN_FRACTION_WORDS - 5)
        return {{0, 0}, 0, 0, false};
    // The five words from the first nonzero one: at least 129 bits, 2^-128 relative.
    auto word = [&](int i) { return static_cast<double>(turns.fraction[lead + i]) * WORD_WEIGHT[lead + i]; };
    DoubleDouble f = TwoSum(word(0), word(1));
    f.lo += word(2) + (word(3) + word(4));
    f = FastTwoSum(f.hi, f.lo);
    DoubleDouble r = Multiply(f, {PI_OVER_2_HI, PI_OVER_2_LO});
    if (turns.negative)
        r = Negate(r);
    return {r, turns.quadrant, PAYNE_HANEK_ERROR, true};
}

// sin r and cos r for |r| <= pi/4 + 2^-30, with a = i/256 and b = r - a:
// sin r = sin a + cos a * b + (sin a * (cos b - 1) + cos a * (sin b - b)),
// cos r = cos a - sin a * b + (cos a * (cos b - 1) - sin a * (sin b - b)).
void SineCosineOfReduced(DoubleDouble r, DoubleDouble& sine, DoubleDouble& cosine)
{
    const bool negative = r.hi < 0;
    if (negative)
        r = Negate(r);
    // i = r.hi * 256 rounded to nearest (ties to even) by the sum with 1.5 * 2^52,
    // which is exact below 2^51: |b| <= 2^-9 and a/2 <= r.hi <= 2a for i >= 1, so
    // r.hi - a is exact (Sterbenz). The sum gives a as a double and i in its low
    // bits at once, fewer steps on the critical path than two conversions.
    const double rounded = r.hi * SINE_TABLE_STEP + ROUND_TO_INTEGER;
    const int i = static_cast<int>(std::bit_cast<uint64_t>(rounded) & 0xFF);
    const double bh = r.hi - (rounded - ROUND_TO_INTEGER) * (1 / SINE_TABLE_STEP);
    const double bl = r.lo;
    const double z = bh * bh;

    // sin b - b = -b^3/6 + b^5/120 - b^7/5040 and cos b - 1 = -b^2/2 + b^4/24 - b^6/720,
    // with bl only where it matters.
    const double sineRest = (bh * z) * (SINE_3 + z * (SINE_5 + z * SINE_7)) - bl * (0.5 * z);
    const double cosineRest = (z * z) * (COSINE_4 + z * COSINE_6) - (0.5 * z + bh * bl);

    if (i == 0) {
        sine = FastTwoSum(bh, bl + sineRest);
        cosine = FastTwoSum(1.0, cosineRest);
    } else {
        const SineTableRow& row = SINE_TABLE[i];
        const DoubleDouble bSplit = Split(bh);
        // cos a * b and sin a * b as an exact product of the 26-bit halves and the
        // two cross products, rounded (no full Dekker product); |b| <= 2^-9 <=
        // sin a / 2, so the sums stay ordered.
        const double cbHi = row.cosineHigh * bSplit.hi;
        const double cbLo = row.cosineHigh * bSplit.lo + row.cosineLow * bh;
        const double sbHi = row.sineHigh * bSplit.hi;
        const double sbLo = row.sineHigh * bSplit.lo + row.sineLow * bh;
        const DoubleDouble s = FastTwoSum(row.sineHi, cbHi);
        const DoubleDouble c = FastTwoSum(row.cosineHi, -sbHi);
        const double sineLow =
            (s.lo + (cbLo + row.sineLo + row.cosineLo * bh + row.cosineHi * (bl + sineRest))) + row.sineHi * cosineRest;
        const double cosineLow =
            (c.lo - (sbLo - row.cosineLo + row.sineLo * bh + row.sineHi * (bl + sineRest))) + row.cosineHi * cosineRest;
        sine = FastTwoSum(s.hi, sineLow);
        cosine = FastTwoSum(c.hi, cosineLow);
    }
    if (negative)
        sine = Negate(sine);
}

// True when every value within the fast path's error of v.hi + v.lo (relative,
// and reductionError) rounds to v.hi. v is normalised (v.hi is the double
// nearest v.hi + v.lo) and v.hi is a normal double.
bool RoundingDecided(DoubleDouble v, double reductionError)
{
    const uint64_t bits = std::bit_cast<uint64_t>(v.hi) & 0x7FFFFFFFFFFFFFFFull;
    // Half the gap between v.hi and its neighbour away from zero; towards zero
    // from a power of two the gap is half as wide: take the narrower one there.
    const int exponent = static_cast<int>(bits >> 52) - 1023;
    double halfGap = std::bit_cast<double>(static_cast<uint64_t>(exponent - 53 + 1023) << 52);
    if ((bits & 0xFFFFFFFFFFFFFull) == 0)
        halfGap *= 0.5;
    const double bound = std::fabs(v.hi) * RELATIVE_ERROR + reductionError;
    // The sum's rounding is covered by the factor just below one.
    return std::fabs(v.lo) + bound < halfGap * 0x1.ffffffffffp-1;
}

}  // namespace

SineCosine QuickSineAndCosine(double u, bool& sineDecided, bool& cosineDecided)
{
    const double magnitude = std::fabs(u);
    sineDecided = false;
    cosineDecided = false;
    if (!(magnitude <= std::numeric_limits<double>::max())) {
        sineDecided = cosineDecided = true;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    if (magnitude < TINY) {
        sineDecided = cosineDecided = true;
        return {u, 1.0};
    }
    Reduced reduced = {{magnitude, 0}, 0, 0, true};
    if (magnitude > PI_OVER_4_BELOW)
        reduced = magnitude < CODY_WAITE_LIMIT ? CodyWaite(magnitude) : PayneHanek(magnitude);
    if (!reduced.usable)
        return {0, 1};
    DoubleDouble sr;
    DoubleDouble cr;
    SineCosineOfReduced(reduced.r, sr, cr);
    // sin(q pi/2 + r) and cos(q pi/2 + r) by quadrant.
    DoubleDouble sine;
    DoubleDouble cosine;
    switch (reduced.quadrant) {
    case 0:
        sine = sr;
        cosine = cr;
        break;
    case 1:
        sine = cr;
        cosine = Negate(sr);
        break;
    case 2:
        sine = Negate(sr);
        cosine = Negate(cr);
        break;
    default:
        sine = Negate(cr);
        cosine = sr;
        break;
    }
    if (u < 0)
        sine = Negate(sine);
    sineDecided = RoundingDecided(sine, reduced.error);
    cosineDecided = RoundingDecided(cosine, reduced.error);
    return {sine.hi, cosine.hi};
}

SineCosine SineAndCosine(double u)
{
    bool sineDecided;
    bool cosineDecided;
    SineCosine result = QuickSineAndCosine(u, sineDecided, cosineDecided);
    if (!sineDecided)
        result.sine = PreciseSineOrCosine(u, false);
    if (!cosineDecided)
        result.cosine = PreciseSineOrCosine(u, true);
    return result;
}
