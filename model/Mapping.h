// Graph units to device pixels and back.
#pragma once

#include <cmath>
#include <cstdint>

#include "model/GraphSettings.h"

// Every device coordinate lies within +-2^26, where GDI still draws lines in
// the right place; a coordinate that is not a number becomes DEVICE_NAN.
constexpr int32_t DEVICE_LIMIT = 67108864;
constexpr int32_t DEVICE_NAN = -DEVICE_LIMIT;

// RoundPosition where its common case below does not settle it.
double CarryPlaces(double v, int32_t count);

// The rounding of a position before the clamp: a whole number, an infinity or
// NaN. Far from 0 two different x can both clamp to the limit, so whoever
// compares positions to find a step width compares these.
// The painter maps every sample it takes and every probe of its searches, so
// the common case is inline and takes one branch. For 0 <= v < 2^32 with
// fraction f, the carries of the two places below the unit add c <= 0.11 before
// the unit place is decided: f < 0.38 stays below 0.5 and gives the whole
// part; f >= 0.5 gives the whole part plus one, whether f + c passes 1 (no
// carry then) or not (a carry). Only 0.38 <= f < 0.5 needs the carries.
inline double RoundPosition(double v, int32_t count)
{
    if (count == 3 && v >= 0 && v < 4294967296.0) {
        // trunc (v), the sign of a zero kept.
        const double whole = std::copysign(static_cast<double>(static_cast<int64_t>(v)), v);
        const double fraction = v - whole;
        if (!(fraction >= 0.38 && fraction < 0.5))
            return fraction < 0.5 ? whole : whole + 1;
    }
    return CarryPlaces(v, count);
}

// A position held within [minimum, maximum]: a far one at the edge on its own
// side, one that is not a number at `minimum`.
inline int32_t ClampToRange(double position, int32_t minimum, int32_t maximum)
{
    if (std::isnan(position) || position <= minimum)
        return minimum;
    if (position >= maximum)
        return maximum;
    return static_cast<int32_t>(position);
}

// RoundCoordinate (v, 3) turns v into c for v from c - ROUNDING_EDGE_BELOW
// up to c + ROUNDING_EDGE_ABOVE: from a fraction of 0.445 on, the carries of
// the two places below the unit lift v to the next whole number (12.445 ->
// 12.455 -> 12.555 -> 13.555 -> 13). That holds for v >= 0; below 0, where
// the fractions count up from floor (v) and the truncation goes towards zero,
// the edges lie about one position lower. Searches for where a column or row
// ends start their guesses there.
constexpr double ROUNDING_EDGE_ABOVE = 0.445;
constexpr double ROUNDING_EDGE_BELOW = 0.555;

// DEVICE_NAN is the lower limit, where ClampToRange puts NaN.
inline int32_t RoundCoordinate(double v, int32_t count)
{
    return ClampToRange(RoundPosition(v, count), -DEVICE_LIMIT, DEVICE_LIMIT);
}

inline double XToDevicePosition(double x, int32_t extent, const GraphSettings& s)
{
    const double minimum = Value(s, ValueIndex::MinimumX);
    const double maximum = Value(s, ValueIndex::MaximumX);
    return RoundPosition(((x - minimum) * extent) / (maximum - minimum), 3);
}

inline int32_t XToDevice(double x, int32_t extent, const GraphSettings& s)
{
    return ClampToRange(XToDevicePosition(x, extent, s), -DEVICE_LIMIT, DEVICE_LIMIT);
}

inline int32_t YToDevice(double y, int32_t extent, const GraphSettings& s)
{
    const double minimum = Value(s, ValueIndex::MinimumY);
    const double maximum = Value(s, ValueIndex::MaximumY);
    return RoundCoordinate(((maximum - y) * extent) / (maximum - minimum), 3);
}

double DeviceToX(int32_t column, int32_t extent, const GraphSettings& s);

// The graph coordinate of a fractional device position, the mappings inverted;
// good enough for a first guess at where a column or row begins.
double XOfDevice(double v, int32_t extent, const GraphSettings& settings);
double YOfDevice(double v, int32_t extent, const GraphSettings& settings);
