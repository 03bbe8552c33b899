// What both reductions of the quick and accurate stages give (Cody-Waite and
// Payne-Hanek): u as whole steps of pi/512, a 1024th of a turn, and a remainder
// b; and the table's row for the cosine of the steps.
#pragma once

#include <cstdint>

#include "model/sine/DoubleDouble.h"
#include "model/sine/SineTables.h"

struct StepsOfPiOver512 {
    DoubleDouble b;  // |b| <= pi/1024 (1 + 2^-25); hi the double nearest hi + lo, or nearly (see each form)
    uint32_t step;   // u = (1024 n + step) pi/512 + b for some whole n
};

inline constexpr uint32_t TURN_STEP_MASK = TURN_STEPS - 1;
// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to an integer,
// whose low bits are then those of the sum's significand.
inline constexpr double ROUND_TO_INTEGER = 0x1.8p52;

// cos(step pi/512) = sin((step + 256) pi/512): the table's row for the cosine.
inline uint32_t CosineStep(uint32_t step)
{
    return (step + TURN_STEPS / 4) & TURN_STEP_MASK;
}
