#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/Mapping.h"
#include "model/ValueTexts.h"

namespace {

// The default ranges on a 640 x 480 area.
class DefaultMapping : public testing::Test {
protected:
    void SetUp() override { MakeDefaultSettings(settings); }
    GraphSettings settings;
    static constexpr int32_t W = 639;
    static constexpr int32_t H = 479;
};

struct MapCase {
    double graph;
    int32_t device;
};

}  // namespace

TEST(RoundCoordinate, CarriesThreeDecimalPlacesThenTruncates)
{
    const struct {
        double v;
        int32_t count;
        int32_t expected;
        // clang-format off
    } cases[] = {
        {12.3, 3, 12},   {12.44, 3, 12},  {12.449, 3, 13}, {12.46, 3, 13}, {12.5, 3, 13},
        {12.445, 3, 13},  // stored a little above 12.445: 12.455, 12.555, 13.555
        {2.445, 3, 2},    // stored a little below 2.445
        {0, 3, 0},        {-0.7, 3, 0},    {-1.3, 3, 0},    {-1.5, 3, 0},   {-1.7, 3, -1},
        {-2.3, 3, -1},    {-2.7, 3, -2},   {-11.11, 3, -10},
        {2.9, 0, 2},      {-2.9, 0, -2},   {2.9, -1, 2},
        {255.6, 3, 256},  {179.625, 3, 180}, {299.375, 3, 299},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(RoundCoordinate(c.v, c.count), c.expected) << c.v << " with " << c.count;
}

TEST(RoundCoordinate, StaysWithinTheDrawableRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        int32_t expected;
    } cases[] = {
        {1e300, DEVICE_LIMIT},      {-1e300, -DEVICE_LIMIT},
        {inf, DEVICE_LIMIT},        {-inf, -DEVICE_LIMIT},
        {3e9, DEVICE_LIMIT},        {-3e9, -DEVICE_LIMIT},
        {67108864.7, DEVICE_LIMIT}, {67108862.2, 67108862},
        {-67108862.2, -67108861},   {std::numeric_limits<double>::quiet_NaN(), DEVICE_NAN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundCoordinate(c.v, 3), c.expected) << c.v;
    EXPECT_EQ(DEVICE_LIMIT, 1 << 26);
}

TEST_F(DefaultMapping, XToDevice)
{
    // clang-format off
    const MapCase cases[] = {
        {-2 * PI_VALUE, 0},   {3 * PI_VALUE, 639},  {0, 256},  // v = 255.6
        {PI_VALUE / 12, 266},                                  // v = 266.25
        {-PI_VALUE / 12, 245},                                 // v = 244.95
        {PI_VALUE, 383},                                       // v = 383.4
        {-PI_VALUE / 2, 192},                                  // v = 191.7
        {-2 * PI_VALUE - 0.01, 0},                             // left of the range, still column 0
        {-2 * PI_VALUE - 0.06, -1},                            // about 1.9 columns left: v = -1.92
        {4 * PI_VALUE, 767},                                   // right of the range, not clamped
    };
    // clang-format on
    for (const MapCase& c : cases)
        EXPECT_EQ(XToDevice(c.graph, W, settings), c.device) << c.graph;
}

TEST_F(DefaultMapping, YToDevice)
{
    // clang-format off
    const MapCase cases[] = {
        {4, 0}, {-4, 479}, {0, 240},  // v = 239.5
        {1, 180},                      // v = 179.625: 0.01 is added, then 1
        {2, 120},                      // v = 119.75
        {-1, 299},                     // v = 299.375: the fraction ends at 0.485
        {-3, 419},                     // v = 419.125
        {1e6, -59874759},              // v = -59874760.5, within the limit: the carry of .5 adds 1
        {1e7, -DEVICE_LIMIT},          // v about -5.99e8 is beyond it
    };
    // clang-format on
    for (const MapCase& c : cases)
        EXPECT_EQ(YToDevice(c.graph, H, settings), c.device) << c.graph;
    EXPECT_EQ(YToDevice(std::numeric_limits<double>::quiet_NaN(), H, settings), DEVICE_NAN);
}

TEST_F(DefaultMapping, EveryColumnMapsBackToItself)
{
    EXPECT_EQ(DeviceToX(0, W, settings), -2 * PI_VALUE);
    EXPECT_DOUBLE_EQ(DeviceToX(W, W, settings), 3 * PI_VALUE);
    for (int32_t column = 0; column <= W; ++column)
        EXPECT_EQ(XToDevice(DeviceToX(column, W, settings), W, settings), column) << column;
}

TEST(Mapping, RangesThatDoNotHoldZero)
{
    GraphSettings s;
    MakeDefaultSettings(s);
    Value(s, ValueIndex::MinimumX) = 0.001;
    Value(s, ValueIndex::MaximumX) = 10;
    // v = -0.0639: the y axis falls on column 0.
    EXPECT_EQ(XToDevice(0, 639, s), 0);
    Value(s, ValueIndex::MinimumX) = 5;
    // v = -511.2, that is -511 - 0.2: with 0.2 <= 0.555 the carry gives -511 + 1.
    EXPECT_EQ(XToDevice(1, 639, s), -510);
}

// The rounding as its rule reads, digit by digit for every position: the
// reference for the shortcuts RoundPosition takes.
double CarryPlaceByPlace(double v, int32_t count)
{
    const double up[] = {1, 10, 100, 1000};
    const double down[] = {1, 0.1, 0.01, 0.001};
    for (int32_t k = count - 1; k >= 0; --k) {
        const double t = up[k] * v;
        if (std::fabs(t) < 4503599627370496.0 && (t - std::floor(t)) * 10 >= 5)
            v = v + down[k];
    }
    return std::trunc(v);
}

TEST(RoundPosition, AgreesWithTheCarriesPlaceByPlace)
{
    // Fractions all over, and next to the halves and the thresholds where
    // the carries of lower places decide.
    uint64_t state = 20261222;
    auto next = [&] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(state >> 11) * 0x1p-53;
    };
    const double edges[] = {0.0, 0.38, 0.39, 0.445, 0.4449, 0.45, 0.4999, 0.5, 0.87, 0.88, 0.9, 0.99, 0.995, 0.9999999};
    for (int32_t n = 0; n < 400000; ++n) {
        const double whole = std::floor(std::ldexp(next(), static_cast<int>(next() * 34)));
        double fraction = next();
        if (n % 2 == 0)
            fraction = edges[n / 2 % std::size(edges)] + (next() - 0.5) * 1e-9 * (n % 8);
        const double v = whole + fraction;
        for (int32_t count : {1, 2, 3, 4}) {
            for (double signedV : {v, -v}) {
                const double expected = CarryPlaceByPlace(signedV, count);
                const double rounded = RoundPosition(signedV, count);
                ASSERT_EQ(rounded, expected) << std::hexfloat << signedV << " with " << count;
                ASSERT_EQ(std::signbit(rounded), std::signbit(expected)) << std::hexfloat << signedV;
            }
        }
    }
}

TEST(RoundPosition, IsTheCoordinateBeforeItsClamp)
{
    EXPECT_EQ(RoundPosition(12.445, 3), 13);
    EXPECT_EQ(RoundPosition(-2.3, 3), -1);
    EXPECT_EQ(RoundPosition(-1e12 - 0.3, 3), -1e12 + 1);  // beyond the clamp, carried as above
    EXPECT_EQ(RoundPosition(1e300, 3), 1e300);
    EXPECT_TRUE(std::isnan(RoundPosition(std::numeric_limits<double>::quiet_NaN(), 3)));

    GraphSettings s;
    MakeDefaultSettings(s);
    Value(s, ValueIndex::MinimumX) = 1e6;
    Value(s, ValueIndex::MaximumX) = 1e6 + 1;
    // x = 0.5 lies 999999.5 widths left: v = -638999680.5, which carries to -638999679.
    EXPECT_EQ(XToDevicePosition(0.5, 639, s), -638999679);
    EXPECT_EQ(XToDevice(0.5, 639, s), -DEVICE_LIMIT);
}
