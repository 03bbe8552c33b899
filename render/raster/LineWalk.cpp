#include "render/raster/LineWalk.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Where a line passes exactly between two pixels, GDI lights the one with the
// smaller minor coordinate: the upper of two in a column, the left of two in
// a row (the diamond convention of its cosmetic lines). The walk rounds such
// a tie towards its start, so a line whose minor coordinate falls adds 1 to
// its terms to round the other way.
int64_t TieBias(int64_t minorDelta)
{
    return minorDelta < 0 ? 1 : 0;
}

int64_t FloorDivide(int64_t numerator, int64_t denominator)
{
    int64_t quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
        --quotient;
    }
    return quotient;
}

// floor((2 * a * b + offset) / (2 * divisor)) without overflow, for a * b below
// 2^64 and |offset| below 2^62: the product is split by the divisor first, so
// only its remainder meets the offset.
int64_t FloorOfDoubledProduct(uint64_t a, uint64_t b, int64_t offset, uint64_t divisor)
{
    const uint64_t product = a * b;
    const auto quotient = static_cast<int64_t>(product / divisor);
    const auto remainder = static_cast<int64_t>(product % divisor);
    return quotient + FloorDivide(2 * remainder + offset, 2 * static_cast<int64_t>(divisor));
}

}  // namespace

LineWalk WalkLine(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY, int64_t columns, int64_t rows)
{
    LineWalk walk;
    const int64_t dx = toX - fromX;
    const int64_t dy = toY - fromY;
    const bool xMajor = std::llabs(dx) > std::llabs(dy);
    const int64_t majorDelta = xMajor ? dx : dy;
    const int64_t minorDelta = xMajor ? dy : dx;
    const int64_t majorStart = xMajor ? fromX : fromY;
    const int64_t minorStart = xMajor ? fromY : fromX;
    const int64_t majorLimit = xMajor ? columns : rows;
    const int64_t minorLimit = xMajor ? rows : columns;
    const int64_t majorStep = majorDelta < 0 ? -1 : 1;
    const int64_t minorStep = minorDelta < 0 ? -1 : 1;
    const auto length = static_cast<uint64_t>(std::llabs(majorDelta));
    const auto rise = static_cast<uint64_t>(std::llabs(minorDelta));
    const int64_t bias = TieBias(minorDelta);
    walk.length = static_cast<int64_t>(length);
    walk.xMajor = xMajor;
    walk.straight = rise == 0;
    walk.majorStep = majorStep;
    walk.minorStep = minorStep;
    if (length == 0) {
        return walk;
    }
    const auto signedLength = static_cast<int64_t>(length);
    const auto signedRise = static_cast<int64_t>(rise);

    // Steps j whose major coordinate lies on the grid.
    int64_t firstStep = majorStep > 0 ? -majorStart : majorStart - (majorLimit - 1);
    int64_t lastStep = majorStep > 0 ? majorLimit - 1 - majorStart : majorStart;
    firstStep = std::max<int64_t>(firstStep, 0);
    lastStep = std::min<int64_t>(lastStep, signedLength - 1);
    // Minor offsets whose coordinate lies on the grid.
    int64_t lowestOffset = minorStep > 0 ? -minorStart : minorStart - (minorLimit - 1);
    int64_t highestOffset = minorStep > 0 ? minorLimit - 1 - minorStart : minorStart;
    lowestOffset = std::max<int64_t>(lowestOffset, 0);
    highestOffset = std::min<int64_t>(highestOffset, signedRise);
    if (firstStep > lastStep || lowestOffset > highestOffset) {
        return walk;
    }
    // The offsets are monotonic in j, so each bound on them is a bound on j:
    // offset >= K from j >= ceil((2 * length * K - length + 1 - bias) / (2 * rise)),
    // offset <= K up to j <= floor((2 * length * K + length - bias) / (2 * rise)).
    if (lowestOffset > 0) {
        firstStep = std::max(firstStep, FloorOfDoubledProduct(length, static_cast<uint64_t>(lowestOffset),
                                                              2 * signedRise - signedLength - bias, rise));
    }
    if (highestOffset < signedRise) {
        lastStep = std::min(
            lastStep, FloorOfDoubledProduct(length, static_cast<uint64_t>(highestOffset), signedLength - bias, rise));
    }
    if (firstStep > lastStep) {
        return walk;
    }

    const int64_t offset =
        FloorOfDoubledProduct(rise, static_cast<uint64_t>(firstStep), signedLength - 1 + bias, length);
    // The term before the step after pixel j, bias included:
    // 2 * rise * (j + 1) - length - 2 * length * offset + bias.
    // It is small, so unsigned wrap-around arithmetic gives it exactly.
    walk.error = static_cast<int64_t>(2 * rise * static_cast<uint64_t>(firstStep + 1) - length -
                                      2 * length * static_cast<uint64_t>(offset) + static_cast<uint64_t>(bias));
    walk.errorAfterStep = 2 * signedRise - 2 * signedLength;
    walk.errorAfterNoStep = 2 * signedRise;
    walk.count = lastStep - firstStep + 1;
    walk.skipped = firstStep;
    const int64_t majorCoordinate = majorStart + majorStep * firstStep;
    const int64_t minorCoordinate = minorStart + minorStep * offset;
    walk.x = xMajor ? majorCoordinate : minorCoordinate;
    walk.y = xMajor ? minorCoordinate : majorCoordinate;
    return walk;
}
