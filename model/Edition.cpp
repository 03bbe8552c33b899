// The rows of the edition table and the small rules that read them.
#include "model/Edition.h"

#include <cmath>

#include "model/Mapping.h"

// bits, version, device range, halving, area product, sonar default, string 305
const Edition EDITIONS[2] = {
    {32, "1.6", -DEVICE_LIMIT, DEVICE_LIMIT, Halving::RoundedUp, AreaProduct::Integer, 0, ".006"},
    {16, "1.8", -32768, 32767, Halving::Truncated, AreaProduct::Real, 1, ".01"},
};

const Edition& EDITION_32 = EDITIONS[0];
const Edition& EDITION_16 = EDITIONS[1];

const Edition* FindEdition(int32_t bits)
{
    for (const Edition& edition : EDITIONS) {
        if (edition.bits == bits)
            return &edition;
    }
    return nullptr;
}

int32_t DeviceCoordinate(const Edition& edition, double v)
{
    // A clamp, not the low bits: a far point stays on its side of the picture.
    return ClampToRange(v, edition.deviceMinimum, edition.deviceMaximum);
}

int32_t HalfOf(const Edition& edition, int32_t n)
{
    if (edition.halving == Halving::Truncated)
        return n / 2;
    return static_cast<int32_t>((static_cast<int64_t>(n) + 1) / 2);
}
