// Payne-Hanek reduction: u * 2/pi as a whole number of quarter turns and a
// fraction of one, from as many bits of 2/pi as the caller asks for.
#pragma once

#include <cstdint>

inline constexpr int QUARTER_TURN_FRACTION_WORDS = 8;
// The words of 2/pi that enter the product, beyond those that only add whole
// turns: six for the fast path, twelve for the precise one.
inline constexpr int QUARTER_TURN_FAST_WORDS = 6;
inline constexpr int QUARTER_TURN_PRECISE_WORDS = 12;

// u = (4n + quadrant + fraction) * pi/2 for some whole n, up to the error below.
// fraction lies in [-1/2, 1/2]: its magnitude is held as 256 bits below the
// binary point, 32 a word, most significant first, and negative says its sign.
struct QuarterTurns {
    int quadrant;  // 0 .. 3
    bool negative;
    uint32_t fraction[QUARTER_TURN_FRACTION_WORDS];
};

// magnitude: a normal double >= 2^-27. With `words` words of 2/pi in the
// product (6 unless precise, then 12) the fraction's error is below
// 2^(53 - 32 * (words - 1) + 1) + 2^-256: the left-out bits of 2/pi times the
// argument's 53-bit significand, and the fraction's truncation to 256 bits;
// 2^-105 for the fast path, 2^-256 + 2^-298 for the precise one.
void ReduceQuarterTurns(double magnitude, bool precise, QuarterTurns& turns);
