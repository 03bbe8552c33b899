// Cody-Waite reduction to steps of pi/512 below 2^19: u less k steps, the step
// split in parts of 26 bits whose products by k are exact. A quick form for the
// quick stage and an accurate one for the accurate stage. Inline, as the quick
// stage's most common step; like the rest it is compiled only into the sine's
// files, which round every operation once (see model/CMakeLists.txt).
#pragma once

#include <bit>
#include <cstdint>

#include "model/sine/DoubleDouble.h"
#include "model/sine/SineTables.h"
#include "model/sine/StepsOfPiOver512.h"

// Below this |k| < 2^27, so that k * STEP_PART1..3 is exact.
inline constexpr double CODY_WAITE_LIMIT = 0x1p19;

struct CodyWaiteQuotient {
    double k;
    uint32_t step;
};

// k = u / step rounded to an integer, with its low bits from the rounding sum's.
inline CodyWaiteQuotient StepsOf(double u)
{
    const double rounded = u * STEPS_PER_RADIAN + ROUND_TO_INTEGER;
    return {rounded - ROUND_TO_INTEGER, static_cast<uint32_t>(std::bit_cast<uint64_t>(rounded)) & TURN_STEP_MASK};
}

// u - k P1 is exact by Sterbenz for k != 0 (and u itself for k = 0). Then both
// it and k P2 are multiples of 2^-61 (u >= 2^-9.35 once k != 0; P2's last bit is
// 2^-60) and their difference is below 2^-8, so it is exact too.
inline double LessTwoParts(double u, double k)
{
    return (u - k * STEP_PART1) - k * STEP_PART2;
}

// For finite u with 2^-27 <= |u| < 2^19, either sign. b within 2^-86 (k the
// steps, |k| < 2^27): u - k P1 - k P2 is exact, k (step - P1 - P2) is rounded
// (2^-88.6) and leaves 2^-115 of the step, times k (2^-88.7); the closing
// FastTwoSum is exact unless u - k P1 - k P2 is the smaller term, and then
// within 2^-87.
inline StepsOfPiOver512 CodyWaitePiOver512Quick(double u)
{
    const CodyWaiteQuotient q = StepsOf(u);
    return {FastTwoSum(LessTwoParts(u, q.k), -(q.k * STEP_AFTER_PART2)), q.step};
}

// As the quick form, b within 2^-113: the four parts leave 2^-142 of the step,
// times k (2^-115); k P4 and the low part's sum are rounded (2^-115 and 2^-114).
inline StepsOfPiOver512 CodyWaitePiOver512Accurate(double u)
{
    const CodyWaiteQuotient q = StepsOf(u);
    const DoubleDouble a = TwoSum(LessTwoParts(u, q.k), -(q.k * STEP_PART3));
    return {TwoSum(a.hi, a.lo - q.k * STEP_PART4), q.step};
}
