// The PNG row filters and libpng's choice among them: the smallest sum of
// the filtered bytes read as signed, the first filter in the order none,
// sub, up, average, Paeth winning a tie.
#include "render/PngRowFilter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Each filter from `raw` and `above` (rowBytes long) into `out`; `left` is
// the distance to the byte of the pixel on the left.
void Sub(const uint8_t* raw, const uint8_t*, size_t rowBytes, size_t left, uint8_t* out)
{
    for (size_t i = 0; i < rowBytes; ++i)
        out[i] = static_cast<uint8_t>(raw[i] - (i >= left ? raw[i - left] : 0));
}

void Up(const uint8_t* raw, const uint8_t* above, size_t rowBytes, size_t, uint8_t* out)
{
    for (size_t i = 0; i < rowBytes; ++i)
        out[i] = static_cast<uint8_t>(raw[i] - above[i]);
}

void Average(const uint8_t* raw, const uint8_t* above, size_t rowBytes, size_t left, uint8_t* out)
{
    for (size_t i = 0; i < rowBytes; ++i) {
        const int a = i >= left ? raw[i - left] : 0;
        out[i] = static_cast<uint8_t>(raw[i] - (a + above[i]) / 2);
    }
}

void Paeth(const uint8_t* raw, const uint8_t* above, size_t rowBytes, size_t left, uint8_t* out)
{
    for (size_t i = 0; i < rowBytes; ++i) {
        const int a = i >= left ? raw[i - left] : 0;
        const int b = above[i];
        const int c = i >= left ? above[i - left] : 0;
        const int distanceA = std::abs(b - c);
        const int distanceB = std::abs(a - c);
        const int distanceC = std::abs(a + b - 2 * c);
        const int predicted = distanceA <= distanceB && distanceA <= distanceC ? a : distanceB <= distanceC ? b : c;
        out[i] = static_cast<uint8_t>(raw[i] - predicted);
    }
}

struct FilterKind {
    int bit;
    uint8_t type;  // the byte before a row so filtered
    void (*apply)(const uint8_t*, const uint8_t*, size_t, size_t, uint8_t*);
};
// In the order libpng tries them, after none.
constexpr FilterKind KINDS[] = {{PNG_ROW_FILTER_SUB, 1, Sub},
                                {PNG_ROW_FILTER_UP, 2, Up},
                                {PNG_ROW_FILTER_AVERAGE, 3, Average},
                                {PNG_ROW_FILTER_PAETH, 4, Paeth}};

constexpr int LOOKS_ABOVE = PNG_ROW_FILTER_UP | PNG_ROW_FILTER_AVERAGE | PNG_ROW_FILTER_PAETH;
constexpr int LOOKS_LEFT = PNG_ROW_FILTER_SUB | PNG_ROW_FILTER_AVERAGE | PNG_ROW_FILTER_PAETH;

// The bytes' distances from zero, bytes from 128 up read as negative.
size_t SignedSum(const uint8_t* bytes, size_t count)
{
    size_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
    return sum;
}

}  // namespace

bool StartRowFilter(PngRowFilter& filter, int filters, bool palette, size_t rowBytes, size_t pixelBytes, int32_t width,
                    int32_t height)
{
    // As libpng 1.6.39 takes png_set_filter's argument: its low byte, 5 to 7
    // refused, 0 the default (no filter for a palette, all for RGB), and the
    // values 1 to 4, which name no filter bit, no filter.
    int bits = filters & 0xFF;
    if (bits >= 5 && bits <= 7)
        return false;
    if (bits == 0)
        bits = palette ? PNG_ROW_FILTER_NONE : PNG_ROW_FILTERS_ALL;
    bits &= PNG_ROW_FILTERS_ALL;
    if (height == 1)
        bits &= ~LOOKS_ABOVE;
    if (width == 1)
        bits &= ~LOOKS_LEFT;
    filter.filters = bits != 0 ? bits : PNG_ROW_FILTER_NONE;
    filter.rowBytes = rowBytes;
    filter.pixelBytes = pixelBytes;
    filter.above.assign((filter.filters & LOOKS_ABOVE) != 0 ? rowBytes : 0, 0);
    const bool filtered = filter.filters != PNG_ROW_FILTER_NONE;
    filter.trial.assign(filtered ? rowBytes + 1 : 0, 0);
    filter.best.assign(filtered ? rowBytes + 1 : 0, 0);
    return true;
}

const uint8_t* FilterRow(PngRowFilter& filter, const uint8_t* row)
{
    if (filter.filters == PNG_ROW_FILTER_NONE)
        return row;
    const uint8_t* raw = row + 1;
    const size_t rowBytes = filter.rowBytes;
    int filters = filter.filters;
    size_t least = SIZE_MAX - 256;
    // As libpng: where the sums could overflow, the lowest filter alone.
    if (SIZE_MAX / 128 <= rowBytes)
        filters &= -filters;
    else if ((filters & PNG_ROW_FILTER_NONE) != 0 && filters != PNG_ROW_FILTER_NONE)
        least = SignedSum(raw, rowBytes);
    const uint8_t* chosen = row;
    for (const FilterKind& kind : KINDS) {
        if ((filters & kind.bit) == 0)
            continue;
        filter.trial[0] = kind.type;
        kind.apply(raw, filter.above.data(), rowBytes, filter.pixelBytes, filter.trial.data() + 1);
        const size_t sum = filters == kind.bit ? 0 : SignedSum(filter.trial.data() + 1, rowBytes);
        if (filters == kind.bit || sum < least) {
            least = sum;
            std::swap(filter.trial, filter.best);
            chosen = filter.best.data();
        }
    }
    if (!filter.above.empty())
        std::memcpy(filter.above.data(), raw, rowBytes);
    return chosen;
}
