#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "model/sine/WideProduct.h"

namespace {

// Products worked out by hand: (2^64 - 1)^2 = 2^128 - 2^65 + 1, (2^32 + 1)^2 =
// 2^64 + 2^33 + 1, and carries out of the middle words.
TEST(WideProduct, HalvesGiveTheProductsWorkedOutByHand)
{
    const struct {
        uint64_t a;
        uint64_t b;
        uint64_t high;
        uint64_t low;
    } cases[] = {
        {0, 0xFFFFFFFFFFFFFFFFull, 0, 0},
        {1, 0xFFFFFFFFFFFFFFFFull, 0, 0xFFFFFFFFFFFFFFFFull},
        {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFEull, 1},
        {0x100000001ull, 0x100000001ull, 1, 0x200000001ull},
        {0x100000000ull, 0x100000000ull, 1, 0},
        // (2^53 - 1)(2^64 - 1) = 2^117 - 2^64 - 2^53 + 1
        {0x1FFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0x1FFFFFFFFFFFFEull, 0xFFE0000000000001ull},
    };
    for (const auto& c : cases) {
        const WideProduct p = MultiplyWideInHalves(c.a, c.b);
        EXPECT_EQ(p.high, c.high) << std::hex << c.a << " * " << c.b;
        EXPECT_EQ(p.low, c.low) << std::hex << c.a << " * " << c.b;
    }
}

#if defined(__SIZEOF_INT128__)
// Where the compiler has 128-bit integers, its product is the yardstick of the
// halves that i686 uses.
TEST(WideProduct, HalvesAgreeWithTheCompilersProduct)
{
    std::mt19937_64 generator(1024);
    for (int i = 0; i < 100000; ++i) {
        // Some with long runs of ones or zeros, where carries travel.
        uint64_t a = generator();
        uint64_t b = generator();
        if (i % 3 == 1)
            a |= 0xFFFFFFFF00000000ull >> (i % 32);
        if (i % 5 == 2)
            b &= 0xFFFFFFFFull << (i % 32);
        __extension__ using Unsigned128 = unsigned __int128;
        const Unsigned128 product = static_cast<Unsigned128>(a) * b;
        const WideProduct p = MultiplyWideInHalves(a, b);
        ASSERT_EQ(p.high, static_cast<uint64_t>(product >> 64)) << std::hex << a << " * " << b;
        ASSERT_EQ(p.low, static_cast<uint64_t>(product)) << std::hex << a << " * " << b;
    }
}
#endif

}  // namespace
