// The two programs built from these sources differ in a few rules of the
// graph model and the painter; each edition is one row of EDITIONS.
#pragma once

#include <cstdint>

// How a tick mark's half-length and a sonar square's half-side come from
// their full size n.
enum class Halving : int32_t {
    RoundedUp,  // MulDiv (1, n, 2): (n + 1) div 2
    Truncated,  // n / 2
};

// How the drawing area W x H enters the tick length and the sonar size.
enum class AreaProduct : int32_t {
    Integer,  // area = W x H as an integer, times 0.01 x value
    Real,     // W x H x value / 100, all in reals
};

struct Edition {
    int32_t bits;           // 32 or 16: the width of the record's integers
    const char* version;    // "1.6", "1.8"
    int32_t deviceMinimum;  // every device coordinate and every integer the
    int32_t deviceMaximum;  // painter derives from them lies in this range
    Halving halving;
    AreaProduct areaProduct;
    int32_t pointSonarDefault;
    const char* sonarWidthDefault;  // string 305
};

extern const Edition EDITIONS[2];
extern const Edition& EDITION_32;
extern const Edition& EDITION_16;

// The edition of `bits` (32 or 16), or nullptr.
const Edition* FindEdition(int32_t bits);

// `v` held within the edition's device range; NaN becomes its minimum.
int32_t DeviceCoordinate(const Edition& edition, double v);

// Half of a tick length or sonar size by the edition's rule.
int32_t HalfOf(const Edition& edition, int32_t n);
