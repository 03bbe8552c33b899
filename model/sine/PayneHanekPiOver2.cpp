// Payne-Hanek reduction to multiples of pi/2: the product of the argument's
// significand by twelve 32-bit words of 2/pi, and the quadrant and the fraction
// read from it at the argument's exponent. Integer arithmetic only.
#include "model/sine/PayneHanekPiOver2.h"

#include <bit>

#include "model/sine/SineTables.h"

namespace {

// The product is held with zero words on either side, so that every word the
// fraction reads lies inside the buffer: its position, counted in words, runs
// from words - 10 to words + 2.
constexpr int PAD_BELOW = 12;
constexpr int PAD_ABOVE = 4;

// With the count of words a constant, the compiler unrolls the loops.
template <int words>
void Reduce(double magnitude, PiOver2Reduction& reduced)
{
    // magnitude = m * 2^e, m of 53 bits.
    const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
    const int exponent = static_cast<int>(bits >> 52) - 1075;
    const uint64_t significand = (bits & 0xFFFFFFFFFFFFFull) | (1ull << 52);

    // Word j of 2/pi has weight 2^-(32j+32); times m * 2^e it adds a multiple of
    // 4 (whole turns) when e - 32j - 32 >= 2, so the product starts past those.
    const int first = exponent >= 34 ? (exponent - 34) / 32 + 1 : 0;

    // product = m * (the words first .. first+words-1 of 2/pi as one integer),
    // little-endian; u * 2/pi = product * 2^-scale modulo 4.
    uint32_t buffer[PAD_BELOW + words + 2 + PAD_ABOVE] = {};
    uint32_t* const product = buffer + PAD_BELOW;
    const uint64_t lowHalf = static_cast<uint32_t>(significand);
    const uint64_t highHalf = significand >> 32;
    uint64_t carry = 0;
    for (int i = 0; i < words; ++i) {
        const uint64_t t = TWO_OVER_PI_BITS[first + words - 1 - i] * lowHalf + carry;
        product[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    product[words] = static_cast<uint32_t>(carry);
    carry = 0;
    for (int i = 0; i < words; ++i) {
        const uint64_t t = TWO_OVER_PI_BITS[first + words - 1 - i] * highHalf + product[i + 1] + carry;
        product[i + 1] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    product[words + 1] = static_cast<uint32_t>(carry);
    const int scale = 32 * (first + words) - exponent;  // 32 (words - 1) - 1 .. 32 words + 79

    // The 32 bits from bit position scale - 32 (i + 1) upwards, for i = -1 (the
    // whole part) to 7.
    const int limb = scale / 32;
    const int shift = scale % 32;
    auto wordBelowPoint = [&](int i) {
        const uint64_t high = product[limb - i];
        const uint64_t low = product[limb - i - 1];
        return static_cast<uint32_t>(((high << 32) | low) >> shift);
    };
    reduced.quadrant = static_cast<int>(wordBelowPoint(-1) & 3);
    for (int i = 0; i < PI_OVER_2_FRACTION_WORDS; ++i)
        reduced.fraction[i] = wordBelowPoint(i);
    reduced.negative = (reduced.fraction[0] & 0x80000000u) != 0;
    if (reduced.negative) {
        // A fraction of 1/2 or more is one quarter turn more, less 1 - fraction.
        reduced.quadrant = (reduced.quadrant + 1) & 3;
        uint64_t borrow = 1;
        for (int i = PI_OVER_2_FRACTION_WORDS - 1; i >= 0; --i) {
            const uint64_t t = static_cast<uint64_t>(static_cast<uint32_t>(~reduced.fraction[i])) + borrow;
            reduced.fraction[i] = static_cast<uint32_t>(t);
            borrow = t >> 32;
        }
    }
}

}  // namespace

void PayneHanekPiOver2(double magnitude, PiOver2Reduction& reduced)
{
    Reduce<PI_OVER_2_PRODUCT_WORDS>(magnitude, reduced);
}
