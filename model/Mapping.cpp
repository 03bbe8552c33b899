#include "model/Mapping.h"

#include <cmath>

#include "model/PowersOfTen.h"

namespace {

// t - floor(t) for |t| below 2^52, by a truncation to 64 bits, without a
// library call for floor() where the build has no rounding instruction.
double FractionBelow52Bits(double t)
{
    const double truncated = static_cast<double>(static_cast<int64_t>(t));
    return t - (truncated > t ? truncated - 1 : truncated);
}

// The same for any t: beyond 2^52 every double is whole (or not a number).
double FractionOf(double t)
{
    if (!(std::fabs(t) < 4503599627370496.0))
        return t - t;
    return FractionBelow52Bits(t);
}

}  // namespace

double CarryPlaces(double v, int32_t count)
{
    // The three places of the mappings for |v| below 2^32, the loop below
    // unrolled: the same operations on the same doubles, without the checks
    // for values beyond 2^52 that cannot occur here.
    if (count == 3 && std::fabs(v) < 4294967296.0) {
        if (FractionBelow52Bits(1e2 * v) * 10 >= 5)
            v = v + 1e-2;
        if (FractionBelow52Bits(1e1 * v) * 10 >= 5)
            v = v + 1e-1;
        if (FractionBelow52Bits(v) * 10 >= 5)
            v = v + 1;
        // trunc (v), the sign of a zero kept.
        return std::copysign(static_cast<double>(static_cast<int64_t>(v)), v);
    }
    // Carry decimal digits upwards one place at a time, from the last place given.
    for (int32_t k = count - 1; k >= 0; --k) {
        const double t = PowerOfTen(k) * v;
        const double fraction = FractionOf(t);
        if (fraction * 10 >= 5)
            v = v + PowerOfTen(-k);
    }
    return std::trunc(v);
}

double DeviceToX(int32_t column, int32_t extent, const GraphSettings& s)
{
    const double minimum = Value(s, ValueIndex::MinimumX);
    const double maximum = Value(s, ValueIndex::MaximumX);
    return (column * (maximum - minimum)) / extent + minimum;
}

double XOfDevice(double v, int32_t extent, const GraphSettings& settings)
{
    const double minimum = Value(settings, ValueIndex::MinimumX);
    return minimum + v * (Value(settings, ValueIndex::MaximumX) - minimum) / extent;
}

double YOfDevice(double v, int32_t extent, const GraphSettings& settings)
{
    const double maximum = Value(settings, ValueIndex::MaximumY);
    return maximum - v * (maximum - Value(settings, ValueIndex::MinimumY)) / extent;
}
