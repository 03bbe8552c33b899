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

double RoundPosition(double v, int32_t count)
{
    // Carry decimal digits upwards one place at a time, from the last place given.
    for (int32_t k = count - 1; k >= 0; --k) {
        const double t = PowerOfTen(k) * v;
        const double fraction = FractionOf(t);
        if (fraction * 10 >= 5)
            v = v + PowerOfTen(-k);
    }
    return std::trunc(v);
}

namespace {

int32_t ClampPosition(double position)
{
    if (std::isnan(position))
        return DEVICE_NAN;
    if (position >= DEVICE_LIMIT)
        return DEVICE_LIMIT;
    if (position <= -DEVICE_LIMIT)
        return -DEVICE_LIMIT;
    return static_cast<int32_t>(position);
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
