// Reduction of a sine's argument to whole steps of pi/512 (a 1024th of a turn)
// and a remainder b with |b| <= pi/1024 (1 + 2^-25): Cody-Waite below 2^19,
// Payne-Hanek above. Two forms: a quick one for the fast path and an accurate
// one for the values whose rounding the fast path leaves open.
#pragma once

#include <cstdint>

#include "model/DoubleDouble.h"

struct TurnSteps {
    DoubleDouble b;  // hi the double nearest hi + lo, or nearly (see each form)
    uint32_t step;   // u = (1024 n + step) pi/512 + b for some whole n
};

// Absolute error of b (radians) from each form; the accurate Payne-Hanek form
// adds ACCURATE_PAYNE_HANEK_RELATIVE_ERROR |b|.
inline constexpr double QUICK_REDUCTION_ERROR = 0x1p-83;
inline constexpr double ACCURATE_REDUCTION_ERROR = 0x1p-110;
inline constexpr double ACCURATE_PAYNE_HANEK_RELATIVE_ERROR = 0x1p-101;

// For finite u with 2^-27 <= |u|, either sign.
TurnSteps QuickTurnSteps(double u);
TurnSteps AccurateTurnSteps(double u);
