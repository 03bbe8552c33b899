// The fast path: u = k pi/512 + b with |b| <= pi/1024 and b a double-double
// (Cody-Waite below 2^19, Payne-Hanek above), sin and cos of k pi/512 from a table
// over the whole turn, so that neither the quadrant nor the sign needs a branch,
// short Taylor series for b, and a rounding test that hands the rare undecided
// results to PreciseSineOrCosine.
//
// Error bound of the fast path, |result - true| <= |result| * 2^-66 + e, e the
// reduction's own absolute error:
// - Reduction. Cody-Waite: the parts of the step leave 2^-142, times |k| < 2^27;
//   k * P4 and the low parts' two sums are rounded, each within 2^-113: e =
//   2^-111. Payne-Hanek: the fraction of a step is within 2^-103 (the bits read)
//   + 2^-129 (the window of 2/pi), times the step 2^-7.35: e = 2^-110; the
//   product by the step adds 2^-101.9 |b|. An error d in b moves sin and cos by at
//   most |d|; a relative one, d |b|, by at most d times the result (|b| is below
//   the result unless sin k pi/512 is 0, where the result is sin b).
// - Series, |b| <= 2^-8.348: cos b - 1 (at most 2^-17.7) is within 2^-69.1 (z =
//   bh^2, the halving and the two sums rounded; b^8/8! is below 2^-82), and sin b
//   - b within 2^-69.9 |b| (five roundings of a term below 2^-19.3 |b|; b^9/9! is
//   below 2^-85 |b|).
// - Sums, with s = sin k pi/512 and c = cos k pi/512 from the table (2^-106 of
//   themselves): where s is 0 the sine is c sin b with c = +-1, all but the sums
//   of b's parts and sin b - b exact: within 2^-69.5 of itself. Otherwise |s| >=
//   sin(pi/512) and the sine is at least |s| / 2 and 2^-8.35: c.hi * b is the
//   exact product of 26-bit halves plus the two cross products, rounded (2^-77.4
//   of the result); the small terms' sums (below 2^-27.5) are rounded four times
//   (2^-70.2); s.hi * (cos b - 1) adds its rounding and cos b - 1's error (2^-69.7
//   and 2^-68.1), the last sum's rounding 2^-69.6, and c.hi * (sin b - b) the
//   series' 2^-69.9: in all within 2^-66.9 of the result. The cosine's terms are
//   the same with s and c exchanged. 2^-66 leaves a factor 1.8.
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
#include "model/SineCosineTables.h"
#include "model/WideProduct.h"

namespace {

// Below this, sin u rounds to u and cos u to 1: |u^3 / 6| < 2^-54 |u|, less than half
// the gap below u even at a power of two, and u^2 / 2 < 2^-55, half the gap below 1.
constexpr double TINY = 0x1p-27;
// Up to here |k| = |round(u / step)| < 2^27, so k * STEP_PART1..3 is exact.
constexpr double CODY_WAITE_LIMIT = 0x1p19;
// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to an integer,
// whose low bits are then those of the sum's significand.
constexpr double ROUND_TO_INTEGER = 0x1.8p52;
constexpr uint32_t STEP_MASK = TURN_STEPS - 1;
// The bound of the fast path's error: relative, and the reductions' absolute (see above).
constexpr double RELATIVE_ERROR = 0x1p-66;
constexpr double REDUCTION_ERROR = 0x1p-110;

struct Reduced {
    DoubleDouble b;  // |b| <= pi/1024 (1 + 2^-50), normalised
    uint32_t step;   // u = (1024 n + step) pi/512 + b for some whole n
};

// For |u| < 2^19, either sign.
Reduced CodyWaite(double u)
{
    const double rounded = u * STEPS_PER_RADIAN + ROUND_TO_INTEGER;
    const double k = rounded - ROUND_TO_INTEGER;
    const double t = u - k * STEP_PART1;  // exact (Sterbenz) for k != 0
    const DoubleDouble a = TwoSum(t, -(k * STEP_PART2));
    const DoubleDouble b = TwoSum(a.hi, -(k * STEP_PART3));
    const double lo = (a.lo + b.lo) - k * STEP_PART4;
    return {TwoSum(b.hi, lo), static_cast<uint32_t>(std::bit_cast<uint64_t>(rounded)) & STEP_MASK};
}

// An integer below 2^51 in magnitude as a double, without a conversion
// instruction (i686 has none for 64 bits in SSE2).
double FromInteger(int64_t v)
{
    return std::bit_cast<double>(std::bit_cast<uint64_t>(ROUND_TO_INTEGER) + static_cast<uint64_t>(v)) -
           ROUND_TO_INTEGER;
}

// For 2^19 <= |u|, finite: u * 512/pi modulo 1024 from 192 bits of 2/pi.
Reduced PayneHanek(double u)
{
    // |u| = m * 2^exponent, m of 53 bits, exponent >= -33.
    const uint64_t bits = std::bit_cast<uint64_t>(u);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
    const uint64_t m = (bits & 0xFFFFFFFFFFFFFull) | (1ull << 52);

    // |u| * 512/pi = m * 2^(exponent + 8) * 2/pi, and the bit of 2/pi of weight
    // 2^-i adds a multiple of 1024 steps when i <= exponent - 2: the window starts
    // at i = exponent - 1, 63 + i bits into the words (the first is zero).
    const int start = exponent + 62;
    const int word = start >> 6;
    const int shift = start & 63;
    auto window = [&](int t) {
        const uint64_t high = TWO_OVER_PI_WIDE_BITS[word + t];
        const uint64_t low = TWO_OVER_PI_WIDE_BITS[word + t + 1];
        return (high << shift) | ((low >> 1) >> (63 - shift));
    };
    // The product m * window modulo 2^192 holds the steps in its bits 182 to 191
    // and their fraction below.
    const WideProduct last = MultiplyWide(m, window(2));
    const WideProduct middle = MultiplyWide(m, window(1));
    const uint64_t p0 = last.low;
    const uint64_t p1 = last.high + middle.low;
    const uint64_t p2 = middle.high + m * window(0) + (p1 < middle.low ? 1 : 0);

    // The fraction's 64 bits below the point, as a signed number: from one half
    // up it is the next step less the rest of one, so |fraction| <= 1/2.
    const uint64_t fraction = (p2 << 10) | (p1 >> 54);
    const uint64_t below = (p1 << 10) | (p0 >> 54);
    const uint32_t step = static_cast<uint32_t>((p2 >> 54) + (fraction >> 63));
    const int64_t signedFraction = static_cast<int64_t>(fraction);
    // In steps: hi takes the top 52 bits, lo the next 51 (weight 2^-103 and up).
    const double hi = FromInteger(signedFraction >> 12) * 0x1p-52;
    const double lo =
        FromInteger(static_cast<int64_t>(((fraction & 0xFFF) << 39) | (below >> 25))) * 0x1p-103;
    const DoubleDouble b = Multiply(FastTwoSum(hi, lo), {STEP_HI, STEP_LO});

    // sin is odd and cos even: for u < 0 the steps and b change sign.
    const uint32_t negative = static_cast<uint32_t>(bits >> 63);
    const double sign = std::copysign(1.0, u);
    return {{b.hi * sign, b.lo * sign}, ((step ^ (0u - negative)) + negative) & STEP_MASK};
}

// sin(s + b) and cos(s + b) with s and c the table's sine and cosine of the steps:
// sin = s + c * b + (s * (cos b - 1) + c * (sin b - b)),
// cos = c - s * b + (c * (cos b - 1) - s * (sin b - b)).
void Evaluate(const TurnTableRow& s, const TurnTableRow& c, DoubleDouble b, DoubleDouble& sine,
              DoubleDouble& cosine)
{
    const double bh = b.hi;
    const double bl = b.lo;
    const double z = bh * bh;
    // sin b - b = -b^3/6 + b^5/120 - b^7/5040 and cos b - 1 = -b^2/2 + b^4/24 - b^6/720,
    // with bl only where it matters.
    const double sineRest = (bh * z) * (SINE_3 + z * (SINE_5 + z * SINE_7)) - bl * (0.5 * z);
    const double cosineRest = (z * z) * (COSINE_4 + z * COSINE_6) - (0.5 * z + bh * bl);

    // c * b and s * b as the exact product of the 26-bit halves and the two cross
    // products, rounded (no full Dekker product); |b| <= |s| / 2 and |c| / 2 where
    // those are not 0, so the sums stay ordered.
    const DoubleDouble bSplit = Split(bh);
    const DoubleDouble sSplit = Split(s.hi);
    const DoubleDouble cSplit = Split(c.hi);
    const double cbHi = cSplit.hi * bSplit.hi;
    const double cbLo = cSplit.hi * bSplit.lo + cSplit.lo * bh;
    const double sbHi = sSplit.hi * bSplit.hi;
    const double sbLo = sSplit.hi * bSplit.lo + sSplit.lo * bh;
    const DoubleDouble sineLead = FastTwoSum(s.hi, cbHi);
    const DoubleDouble cosineLead = FastTwoSum(c.hi, -sbHi);
    const double sineLow = (sineLead.lo + (cbLo + s.lo + c.lo * bh + c.hi * (bl + sineRest))) + s.hi * cosineRest;
    const double cosineLow =
        (cosineLead.lo - (sbLo - c.lo + s.lo * bh + s.hi * (bl + sineRest))) + c.hi * cosineRest;
    sine = FastTwoSum(sineLead.hi, sineLow);
    cosine = FastTwoSum(cosineLead.hi, cosineLow);
}

// True when every value within the fast path's error of v.hi + v.lo (relative,
// and REDUCTION_ERROR) rounds to v.hi. v is normalised (v.hi is the double
// nearest v.hi + v.lo).
bool RoundingDecided(DoubleDouble v)
{
    const uint64_t bits = std::bit_cast<uint64_t>(v.hi) & 0x7FFFFFFFFFFFFFFFull;
    // Half the gap between v.hi and its neighbour away from zero; towards zero
    // from a power of two the gap is half as wide: take the narrower one there.
    // Far below any sine of a double the gap is not computed: not decided.
    const int exponent = static_cast<int>(bits >> 52) - 1023;
    if (exponent < -900)
        return false;
    double halfGap = std::bit_cast<double>(static_cast<uint64_t>(exponent - 53 + 1023) << 52);
    if ((bits & 0xFFFFFFFFFFFFFull) == 0)
        halfGap *= 0.5;
    const double bound = std::fabs(v.hi) * RELATIVE_ERROR + REDUCTION_ERROR;
    // The sum's rounding is covered by the factor just below one.
    return std::fabs(v.lo) + bound < halfGap * 0x1.ffffffffffp-1;
}

}  // namespace

SineCosine QuickSineAndCosine(double u, bool& sineDecided, bool& cosineDecided)
{
    const double magnitude = std::fabs(u);
    if (!(magnitude <= std::numeric_limits<double>::max())) {
        sineDecided = cosineDecided = true;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    if (magnitude < TINY) {
        sineDecided = cosineDecided = true;
        return {u, 1.0};
    }
    const Reduced reduced = magnitude < CODY_WAITE_LIMIT ? CodyWaite(u) : PayneHanek(u);
    DoubleDouble sine;
    DoubleDouble cosine;
    Evaluate(TURN_TABLE[reduced.step], TURN_TABLE[(reduced.step + TURN_STEPS / 4) & STEP_MASK], reduced.b, sine,
             cosine);
    sineDecided = RoundingDecided(sine);
    cosineDecided = RoundingDecided(cosine);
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
