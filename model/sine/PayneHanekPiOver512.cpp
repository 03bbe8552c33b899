// Payne-Hanek reduction to steps of pi/512: the product of |u|'s significand by
// 192 bits of 2/pi (three 64-by-64-bit products, model/sine/WideProduct.h) and
// the fraction of a step it leaves, in either form.
//
// Compiled as the sine's other files, with every operation rounded once to a
// double (see model/CMakeLists.txt).
#include "model/sine/PayneHanekPiOver512.h"

#include <bit>
#include <cmath>

#include "model/sine/SineTables.h"
#include "model/sine/WideProduct.h"

namespace {

// The fraction of a step beyond whole steps, from the product of |u|'s
// significand by 192 bits of 2/pi.
struct StepFraction {
    uint32_t step;      // before the sign of u
    uint64_t fraction;  // two's complement, weight 2^-64 a unit: |fraction| <= 1/2
    uint64_t below;     // the next 64 bits, weight 2^-128, added
};

StepFraction StepFractionOf(double u)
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
    // From one half up the fraction is the next step less the rest of one.
    const uint64_t fraction = (p2 << 10) | (p1 >> 54);
    return {static_cast<uint32_t>((p2 >> 54) + (fraction >> 63)), fraction, (p1 << 10) | (p0 >> 54)};
}

// An integer below 2^51 in magnitude as a double, without a conversion
// instruction (i686 has none for 64 bits in SSE2).
double FromInteger(int64_t v)
{
    return std::bit_cast<double>(std::bit_cast<uint64_t>(ROUND_TO_INTEGER) + static_cast<uint64_t>(v)) -
           ROUND_TO_INTEGER;
}

// sin is odd and cos even: for u < 0 the steps and b change sign.
StepsOfPiOver512 WithSignOf(double u, uint32_t step, DoubleDouble b)
{
    const uint32_t negative = static_cast<uint32_t>(std::bit_cast<uint64_t>(u) >> 63);
    const double sign = std::copysign(1.0, u);
    return {{b.hi * sign, b.lo * sign}, ((step ^ (0u - negative)) + negative) & TURN_STEP_MASK};
}

}  // namespace

StepsOfPiOver512 PayneHanekPiOver512Quick(double u)
{
    const StepFraction f = StepFractionOf(u);
    // The fraction as a 26-bit part, whose product by P1 is exact, and the next 51
    // bits: the fraction of a step truncated at 2^-77 and the window of 2/pi at
    // 2^-129, times the step (2^-7.35): 2^-84.35.
    const double high = static_cast<double>(static_cast<int32_t>(static_cast<int64_t>(f.fraction) >> 38)) * 0x1p-26;
    const double rest =
        FromInteger(static_cast<int64_t>(((f.fraction & 0x3FFFFFFFFFull) << 13) | (f.below >> 51))) * 0x1p-77;
    // The products by the step's parts and their sum add 2^-85.4: b within 2^-83.8.
    // The FastTwoSum is exact: high * P1 is 0 or at least 2^-26 P1, which the
    // rest's terms stay below.
    return WithSignOf(u, f.step, FastTwoSum(high * STEP_PART1, high * STEP_AFTER_PART1 + rest * STEP_HI));
}

StepsOfPiOver512 PayneHanekPiOver512Accurate(double u)
{
    const StepFraction f = StepFractionOf(u);
    // In steps: hi takes the top 52 bits, lo the next 51, truncated at 2^-103;
    // times the step, 2^-110.3.
    const double hi = FromInteger(static_cast<int64_t>(f.fraction) >> 12) * 0x1p-52;
    const double lo = FromInteger(static_cast<int64_t>(((f.fraction & 0xFFF) << 39) | (f.below >> 25))) * 0x1p-103;
    // The double-double product by the step adds 2^-101.9 |b|.
    return WithSignOf(u, f.step, Multiply(FastTwoSum(hi, lo), {STEP_HI, STEP_LO}));
}
