// The rounding test of the sine's quick and accurate stages: whether every value
// within an error bound of a double-double rounds to its high part.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "model/sine/DoubleDouble.h"

// True when every value within |v.hi| * relative + absolute of v.hi + v.lo rounds
// to v.hi, v normalised (v.hi the double nearest v.hi + v.lo). With 2^e <= |v.hi|
// < 2^(e+1), half the gap from v.hi to its neighbours is 2^(e-53), and towards zero
// from a power of two half that: there the narrower one is taken. |v.hi| * relative
// is bounded by 2^(e+1) * relative. The factor just below one covers the test's
// own roundings; a zero or subnormal v.hi (binade 0) is never decided.
inline bool RoundingDecided(DoubleDouble v, double relative, double absolute)
{
    const uint64_t bits = std::bit_cast<uint64_t>(v.hi);
    const double binade = std::bit_cast<double>(bits & 0x7FF0000000000000ull);
    const bool powerOfTwo = (bits & 0xFFFFFFFFFFFFFull) == 0;
    const double room = powerOfTwo ? 0x1p-54 * (1 - 0x1p-40) - 2 * relative : 0x1p-53 * (1 - 0x1p-40) - 2 * relative;
    return std::fabs(v.lo) + absolute < binade * room;
}
