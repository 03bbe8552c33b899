// The exact stage: the reduction to multiples of pi/2 from twelve words of 2/pi,
// and the series of sin and cos of the fraction in fixed-point arithmetic on
// 32-bit words: one word above the binary point and EXACT_FRACTION_WORDS (8,
// 256 bits) below, least significant word first. Integer arithmetic but for the
// last conversion.
#include "model/sine/Stage3ExactFixedPoint.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "model/sine/PayneHanekPiOver2.h"
#include "model/sine/SineTables.h"

namespace {

constexpr int WORDS = EXACT_FRACTION_WORDS + 1;

struct Fixed {
    uint32_t word[WORDS];
};

// a * b, truncated (error < 2^-256); both below 2, the product below 4.
Fixed Multiply(const Fixed& a, const Fixed& b)
{
    uint32_t full[2 * WORDS] = {};
    for (int i = 0; i < WORDS; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j < WORDS; ++j) {
            const uint64_t t = static_cast<uint64_t>(a.word[i]) * b.word[j] + full[i + j] + carry;
            full[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        full[i + WORDS] = static_cast<uint32_t>(carry);
    }
    Fixed product;
    for (int i = 0; i < WORDS; ++i)
        product.word[i] = full[i + EXACT_FRACTION_WORDS];
    return product;
}

void AddTo(Fixed& sum, const Fixed& a)
{
    uint64_t carry = 0;
    for (int i = 0; i < WORDS; ++i) {
        const uint64_t t = static_cast<uint64_t>(sum.word[i]) + a.word[i] + carry;
        sum.word[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
}

// a - b for a >= b.
Fixed Subtract(const Fixed& a, const Fixed& b)
{
    Fixed difference;
    uint64_t borrow = 0;
    for (int i = 0; i < WORDS; ++i) {
        const uint64_t t = static_cast<uint64_t>(a.word[i]) - b.word[i] - borrow;
        difference.word[i] = static_cast<uint32_t>(t);
        borrow = (t >> 32) & 1;
    }
    return difference;
}

Fixed Load(const uint32_t (&words)[WORDS])
{
    Fixed value;
    for (int i = 0; i < WORDS; ++i)
        value.word[i] = words[i];
    return value;
}

// sum over k of (-1)^k series[k] * f^(2k + first), first 1 for the sine, 0 for the cosine.
// The truncated powers of f^2 <= 1/4 keep their errors below 2^-254, each of the
// 30 terms is within 2^-251, the series' first left-out term is below 2^-290:
// the sum is within 2^-245 of sin(pi f / 2) or cos(pi f / 2).
Fixed Series(const uint32_t (&series)[EXACT_SERIES_TERMS][WORDS], const Fixed& f, int first)
{
    const Fixed square = Multiply(f, f);
    Fixed power = {};
    power.word[EXACT_FRACTION_WORDS] = 1;
    if (first == 1)
        power = f;
    Fixed positive = {};
    Fixed negative = {};
    for (int k = 0; k < EXACT_SERIES_TERMS; ++k) {
        AddTo(k % 2 == 0 ? positive : negative, Multiply(Load(series[k]), power));
        power = Multiply(power, square);
    }
    return Subtract(positive, negative);
}

double PowerOfTwo(int n)  // 2^n for a normal result
{
    return std::bit_cast<double>(static_cast<uint64_t>(n + 1023) << 52);
}

// The double nearest value (0 < value < 2), ties to even.
double Nearest(const Fixed& value)
{
    int top = 32 * WORDS - 1;
    while (((value.word[top / 32] >> (top % 32)) & 1) == 0)
        --top;
    // The 53 bits top-52 .. top, the rounding bit top-53, and whether any bit below it is set.
    auto bit = [&](int position) { return position < 0 ? 0u : (value.word[position / 32] >> (position % 32)) & 1; };
    uint64_t significand = 0;
    for (int position = top; position > top - 53; --position)
        significand = (significand << 1) | bit(position);
    bool below = false;
    for (int position = top - 54; position >= 0 && !below; --position)
        below = bit(position) != 0;
    if (bit(top - 53) && (below || (significand & 1)))
        ++significand;  // 2^53 stays exact
    // Converted as two 32-bit halves, each exact in SSE2 (i686 converts 64 bits
    // on the x87 only); their sum, at most 2^53, is exact too.
    const double converted = static_cast<double>(static_cast<int32_t>(significand >> 26)) * 0x1p26 +
                             static_cast<double>(static_cast<int32_t>(significand & 0x3FFFFFF));
    return converted * PowerOfTwo(top - 52 - 32 * EXACT_FRACTION_WORDS);
}

}  // namespace

double ExactSineOrCosine(double u, bool cosine)
{
    const double magnitude = std::fabs(u);
    if (!(magnitude >= 0x1p-27))  // sin u rounds to u, cos u to 1 (see SineCosine.cpp)
        return cosine ? 1.0 : u;
    // The fraction f of a quarter turn within 2^-298 + 2^-256 < 2^-255 of the truth.
    PiOver2Reduction reduced;
    PayneHanekPiOver2(magnitude, reduced);
    Fixed f = {};
    for (int i = 0; i < PI_OVER_2_FRACTION_WORDS; ++i)
        f.word[EXACT_FRACTION_WORDS - 1 - i] = reduced.fraction[i];

    // sin(q pi/2 + r) for r = +-pi f / 2; cos u = sin(u + pi/2), one quadrant on.
    const int quadrant = (reduced.quadrant + (cosine ? 1 : 0)) & 3;
    const bool odd = (quadrant & 1) != 0;
    // Within 2^-245 of sin(pi f / 2) or cos(pi f / 2) (see Series); f's error adds
    // at most pi/2 * 2^-255.
    const Fixed value = odd ? Series(EXACT_COSINE_SERIES, f, 0) : Series(EXACT_SINE_SERIES, f, 1);
    bool negative = (quadrant & 2) != 0;
    if (!odd && reduced.negative)
        negative = !negative;
    if (!cosine && u < 0)
        negative = !negative;
    // The nearest a double's reduced argument comes to a multiple of pi/2 is about
    // 2^-61 (at 6381956970095103 * 2^797), so a sine is at least 2^-62 and the
    // relative error before this rounding below 2^-182.
    const double result = Nearest(value);
    return negative ? -result : result;
}
