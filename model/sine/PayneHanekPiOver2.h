// Payne-Hanek reduction to multiples of pi/2 for the exact stage: u * 2/pi as
// a whole number of quarter turns and a fraction of one, from twelve words of
// 2/pi.
#pragma once

#include <cstdint>

inline constexpr int PI_OVER_2_FRACTION_WORDS = 8;
// The words of 2/pi that enter the product, beyond those that only add whole turns.
inline constexpr int PI_OVER_2_PRODUCT_WORDS = 12;

// u = (4n + quadrant + fraction) * pi/2 for some whole n, up to the error below.
// fraction lies in [-1/2, 1/2]: its magnitude is held as 256 bits below the
// binary point, 32 a word, most significant first, and negative says its sign.
struct PiOver2Reduction {
    int quadrant;  // 0 .. 3
    bool negative;
    uint32_t fraction[PI_OVER_2_FRACTION_WORDS];
};

// magnitude: a normal double >= 2^-27. With twelve words of 2/pi in the product
// the fraction's error is below 2^(53 - 32 * 11 + 1) + 2^-256 = 2^-298 + 2^-256:
// the left-out bits of 2/pi times the argument's 53-bit significand, and the
// fraction's truncation to 256 bits.
void PayneHanekPiOver2(double magnitude, PiOver2Reduction& reduced);
