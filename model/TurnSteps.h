// Reduction of a sine's argument to whole steps of pi/512 (a 1024th of a turn)
// and a remainder b with |b| <= pi/1024 (1 + 2^-25): Cody-Waite below 2^19,
// Payne-Hanek above. Two forms: a quick one for the fast path and an accurate
// one for the values whose rounding the fast path leaves open.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "model/DoubleDouble.h"
#include "model/SineCosineTables.h"

struct TurnSteps {
    DoubleDouble b;  // hi the double nearest hi + lo, or nearly (see each form)
    uint32_t step;   // u = (1024 n + step) pi/512 + b for some whole n
};

// Absolute error of b (radians) from each form; the accurate Payne-Hanek form
// adds ACCURATE_PAYNE_HANEK_RELATIVE_ERROR |b|.
inline constexpr double QUICK_REDUCTION_ERROR = 0x1p-83;
inline constexpr double ACCURATE_REDUCTION_ERROR = 0x1p-110;
inline constexpr double ACCURATE_PAYNE_HANEK_RELATIVE_ERROR = 0x1p-101;

inline constexpr uint32_t TURN_STEP_MASK = TURN_STEPS - 1;
// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to an integer,
// whose low bits are then those of the sum's significand.
inline constexpr double ROUND_TO_INTEGER = 0x1.8p52;

// cos(step pi/512) = sin((step + 256) pi/512): the table's row for the cosine.
inline uint32_t CosineStep(uint32_t step)
{
    return (step + TURN_STEPS / 4) & TURN_STEP_MASK;
}
// Below this |k| < 2^27, so that k * STEP_PART1..3 is exact.
inline constexpr double CODY_WAITE_LIMIT = 0x1p19;

// For finite u with 2^-27 <= |u|, either sign. The quick Cody-Waite form is
// inline, as the fast path's most common step; like the rest it is compiled only
// into the sine's files, which round every operation once.
TurnSteps QuickTurnSteps(double u);
TurnSteps QuickPayneHanekSteps(double u);
TurnSteps AccurateTurnSteps(double u);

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

inline TurnSteps QuickTurnSteps(double u)
{
    if (std::fabs(u) >= CODY_WAITE_LIMIT)
        return QuickPayneHanekSteps(u);
    const CodyWaiteQuotient q = StepsOf(u);
    return {FastTwoSum(LessTwoParts(u, q.k), -(q.k * STEP_AFTER_PART2)), q.step};
}
