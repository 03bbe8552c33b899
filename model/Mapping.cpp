#include "model/Mapping.h"

#include <cmath>

#include "model/PowersOfTen.h"

namespace {

// The fraction of t above floor(t), without a library call for floor() where
// the build has no rounding instruction: below 2^52 the truncation to 64 bits
// is exact, and beyond it every double is whole (or not a number).
double FractionOf(double t)
{
    if (!(std::fabs(t) < 4503599627370496.0))
        return t - t;
    const double truncated = static_cast<double>(static_cast<int64_t>(t));
    return t - (truncated > t ? truncated - 1 : truncated);
}

}  // namespace

namespace {

// t - floor(t) for |t| below 2^52, by a truncation to 64 bits.
double FractionBelow52Bits(double t)
{
    const double truncated = static_cast<double>(static_cast<int64_t>(t));
    return t - (truncated > t ? truncated - 1 : truncated);
}

}  // namespace

double RoundPosition(double v, int32_t count)
{
    // The mappings' three places for |v| below 2^32, the loop below unrolled:
    // the same operations on the same doubles, without the checks for values
    // beyond 2^52 that cannot occur here.
    if (count == 3 && std::fabs(v) < 4294967296.0) {
        // Where v >= 0 lies far enough from its half, the carries of the two
        // places below cannot change the unit place's: together they add
        // less than 0.112 before it is decided. Most positions end here.
        if (v >= 0) {
            const double whole = std::copysign(static_cast<double>(static_cast<int64_t>(v)), v);
            const double fraction = v - whole;
            if (fraction < 0.38)
                return whole;
            if (fraction >= 0.5 && fraction < 0.87)
                return whole + 1;
        }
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

int32_t ClampToRange(double position, int32_t minimum, int32_t maximum)
{
    if (std::isnan(position) || position <= minimum)
        return minimum;
    if (position >= maximum)
        return maximum;
    return static_cast<int32_t>(position);
}

namespace {

// DEVICE_NAN is the lower limit, where ClampToRange puts NaN.
int32_t ClampPosition(double position)
{
    return ClampToRange(position, -DEVICE_LIMIT, DEVICE_LIMIT);
}

}  // namespace

int32_t RoundCoordinate(double v, int32_t count)
{
    return ClampPosition(RoundPosition(v, count));
}

double XToDevicePosition(double x, int32_t extent, const GraphSettings& s)
{
    const double minimum = Value(s, ValueIndex::MinimumX);
    const double maximum = Value(s, ValueIndex::MaximumX);
    return RoundPosition(((x - minimum) * extent) / (maximum - minimum), 3);
}

int32_t XToDevice(double x, int32_t extent, const GraphSettings& s)
{
    return ClampPosition(XToDevicePosition(x, extent, s));
}

int32_t YToDevice(double y, int32_t extent, const GraphSettings& s)
{
    const double minimum = Value(s, ValueIndex::MinimumY);
    const double maximum = Value(s, ValueIndex::MaximumY);
    return RoundCoordinate(((maximum - y) * extent) / (maximum - minimum), 3);
}

double DeviceToX(int32_t column, int32_t extent, const GraphSettings& s)
{
    const double minimum = Value(s, ValueIndex::MinimumX);
    const double maximum = Value(s, ValueIndex::MaximumX);
    return (column * (maximum - minimum)) / extent + minimum;
}
