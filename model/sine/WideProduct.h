// The 128-bit product of two 64-bit words, for the Payne-Hanek reduction to
// steps of pi/512. Integer products are exact, so the form with a 128-bit type (where
// the compiler has one) and the form in 32-bit halves (i686) give the same bits.
#pragma once

#include <cstdint>

struct WideProduct {
    uint64_t high;
    uint64_t low;
};

inline WideProduct MultiplyWideInHalves(uint64_t a, uint64_t b)
{
    const uint64_t aLow = static_cast<uint32_t>(a);
    const uint64_t aHigh = a >> 32;
    const uint64_t bLow = static_cast<uint32_t>(b);
    const uint64_t bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow;
    const uint64_t lowHigh = aLow * bHigh;
    const uint64_t highLow = aHigh * bLow;
    // At most 3 (2^32 - 1), so the sum cannot overflow.
    const uint64_t middle = (lowLow >> 32) + static_cast<uint32_t>(lowHigh) + static_cast<uint32_t>(highLow);
    return {aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | static_cast<uint32_t>(lowLow)};
}

inline WideProduct MultiplyWide(uint64_t a, uint64_t b)
{
#if defined(__SIZEOF_INT128__)
    __extension__ using Unsigned128 = unsigned __int128;
    const Unsigned128 product = static_cast<Unsigned128>(a) * b;
    return {static_cast<uint64_t>(product >> 64), static_cast<uint64_t>(product)};
#else
    return MultiplyWideInHalves(a, b);
#endif
}
