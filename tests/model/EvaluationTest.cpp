/*
 * Checks the rounding helper and the curve formulas against tables of arguments and results. The
 * two belong together because a divisor that rounds to zero at four places is an asymptote, where
 * EvaluateGraph returns false. In the table tests y starts at a sentinel, so they also show
 * whether y was written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/CommandIds.h"
#include "model/Evaluation.h"
#include "model/ValueTexts.h"

namespace {

constexpr double UNIT[4] = {1, 1, 0, 0};  // A, B, C, D
// No row below expects this value, so finding it in y afterwards shows that nothing was written.
constexpr double UNTOUCHED = 12345.0;

// When defined is false, y and tolerance are ignored and the row asserts that y keeps its old
// value.
struct Point {
    int32_t method;
    double x;
    bool defined;
    double y;          // expected when defined
    double tolerance;  // 0: exact
};

}  // namespace

// Ties go towards positive infinity, not away from zero: 2.5 becomes 3 but -2.5 becomes -2. So
// 0.00005 rounds up to 0.0001, while -0.00005 still gives 0.
TEST(RoundToPlaces, RoundsHalvesUpwards)
{
    const struct {
        double x;
        int32_t places;
        double expected;
    } cases[] = {
        {0.00005, 4, 0.0001},      {-0.00005, 4, 0},    {0.12345, 4, 0.1235},
        {-0.12345, 4, -0.1234},    {2.5, 0, 3},         {-2.5, 0, -2},
        {1234.5, 0, 1235},         {-1234.5, 0, -1234}, {0.00004999, 4, 0},
        {-0.00005001, 4, -0.0001},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToPlaces(c.x, c.places), c.expected) << c.x << " to " << c.places;
}

TEST(EvaluateGraph, ValuesAndAsymptotesWithUnitModifiers)
{
    const double halfPi = PI_VALUE / 2;  // the double nearest to pi / 2; its cosine is about 6.1e-17
    // clang-format off
    const Point points[] = {
        {IDM_SINE, 0, true, 0, 0},
        {IDM_SINE, halfPi, true, 1, 0},
        {IDM_COSINE, 0, true, 1, 0},
        {IDM_COTANGENT, 0, false, 0, 0},        // sin 0 is exactly 0
        {IDM_COSECANT, 0, false, 0, 0},
        {IDM_COTANGENT, 0.00005, false, 0, 0},  // sin 0.00005 is a little under 0.00005
        {IDM_COTANGENT, -0.00005, false, 0, 0}, // the zone is closed at its lower end
        {IDM_COSECANT, 0.00005, false, 0, 0},
        {IDM_COSECANT, 0.0001, true, 1 / std::sin(0.0001), 0},
        {IDM_TANGENT, halfPi, false, 0, 0},
        {IDM_SECANT, halfPi, false, 0, 0},
        {IDM_TANGENT, 1.5707, true, 10381.33, 0.01},   // cos about 0.0000963 rounds to 0.0001
        {IDM_TANGENT, 1.57075, false, 0, 0},           // cos about 0.0000463
        {IDM_TANGENT, 1.57084, false, 0, 0},           // cos about -0.0000437
        {IDM_TANGENT, PI_VALUE / 4, true, 1, 1e-15},
        {IDM_SECANT, 0, true, 1, 0},
        {IDM_COTANGENT, PI_VALUE / 4, true, 1, 1e-15},
        // A divisor that is not a number counts as an asymptote.
        {IDM_TANGENT, std::numeric_limits<double>::infinity(), false, 0, 0},
        {IDM_COSECANT, std::numeric_limits<double>::quiet_NaN(), false, 0, 0},
    };
    // clang-format on
    for (const Point& p : points) {
        double y = UNTOUCHED;
        EXPECT_EQ(EvaluateGraph(p.x, y, p.method, UNIT), p.defined) << p.method << " at " << p.x;
        if (!p.defined)
            EXPECT_EQ(y, UNTOUCHED) << "y written at an asymptote: " << p.method << " at " << p.x;
        else if (p.tolerance == 0)
            EXPECT_EQ(y, p.y) << p.method << " at " << p.x;
        else
            EXPECT_NEAR(y, p.y, p.tolerance) << p.method << " at " << p.x;
    }
}

TEST(EvaluateGraph, AppliesTheModifiers)
{
    // At x = 0 cosine and secant are 1, giving 2 * 1 + 1 = 3; sine and tangent are 0, leaving only
    // D = 1. B and C have no effect here, so the second half tests them.
    const double twoAndOne[4] = {2, 1, 0, 1};
    const struct {
        int32_t method;
        double expected;
    } cases[] = {{IDM_COSINE, 3}, {IDM_SECANT, 3}, {IDM_SINE, 1}, {IDM_TANGENT, 1}};
    for (const auto& c : cases) {
        double y = UNTOUCHED;
        ASSERT_TRUE(EvaluateGraph(0, y, c.method, twoAndOne));
        EXPECT_EQ(y, c.expected) << c.method;
    }
    // u = B * x + C: cosine of 2 * 0.25 + 0.5 is cos 1.
    const double shifted[4] = {1, 2, 0.5, 0};
    double y = 0;
    ASSERT_TRUE(EvaluateGraph(0.25, y, IDM_COSINE, shifted));
    EXPECT_EQ(y, std::cos(1.0));
}

TEST(EvaluateGraph, AnUnknownMethodIsDefinedAndLeavesY)
{
    // 125 is the gap among the function codes and 131 lies just past them. The call still returns
    // true, so true alone does not tell a caller that y holds a result.
    for (int32_t method : {0, 118, 125, 131, -1}) {
        double y = UNTOUCHED;
        EXPECT_TRUE(EvaluateGraph(1, y, method, UNIT));
        EXPECT_EQ(y, UNTOUCHED);
    }
}
