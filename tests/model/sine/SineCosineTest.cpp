#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_set>
#include <vector>

#include "model/CommandIds.h"
#include "model/Evaluation.h"
#include "model/sine/SineCosine.h"
#include "model/sine/Stage2AccurateDoubleDouble.h"
#include "model/sine/Stage3ExactFixedPoint.h"

namespace {

// Rows of make-sine-reference.py: the argument's bits and those of the doubles
// nearest its sine and cosine, from mpmath at 1100 bits and more.
struct ReferenceRow {
    uint64_t argument;
    uint64_t sine;
    uint64_t cosine;
};

std::vector<ReferenceRow> ReadReference()
{
    std::vector<ReferenceRow> rows;
    std::FILE* file = std::fopen(CURVELLO_SINE_REFERENCE, "rb");
    if (file == nullptr)
        return rows;
    unsigned char bytes[24];
    while (std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes) {
        uint64_t words[3] = {};
        for (int w = 0; w < 3; ++w)
            for (int i = 7; i >= 0; --i)
                words[w] = (words[w] << 8) | bytes[8 * w + i];
        rows.push_back({words[0], words[1], words[2]});
    }
    std::fclose(file);
    return rows;
}

const std::vector<ReferenceRow>& Reference()
{
    static const std::vector<ReferenceRow> rows = ReadReference();
    return rows;
}

uint64_t Bits(double x)
{
    return std::bit_cast<uint64_t>(x);
}

// The arguments of worst-cases.txt as bits: one normal double a line as Python's
// float.hex writes it ("0x1.921fb54442d18p+0"), '#' starting a comment.
std::vector<uint64_t> ReadWorstCases()
{
    std::vector<uint64_t> arguments;
    std::FILE* file = std::fopen(CURVELLO_SINE_WORST_CASES, "r");
    if (file == nullptr)
        return arguments;
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (line[0] == '#' || line[0] == '\n')
            continue;
        char digits[14] = {};
        int exponent = 0;
        const bool read = std::sscanf(line, "0x1.%13[0-9a-f]p%d", digits, &exponent) == 2;
        EXPECT_TRUE(read) << line;
        if (!read)
            continue;
        const size_t count = std::strlen(digits);
        const uint64_t fraction = std::strtoull(digits, nullptr, 16) << (4 * (13 - count));
        arguments.push_back((static_cast<uint64_t>(exponent + 1023) << 52) | fraction);
    }
    std::fclose(file);
    return arguments;
}

// Fails the test with the first few rows where `compute` differs from the table.
template <typename Compute>
void ExpectEveryRow(const char* what, Compute compute, bool skipTiny)
{
    const std::vector<ReferenceRow>& rows = Reference();
    ASSERT_GE(rows.size(), 100000u) << "cannot read " << CURVELLO_SINE_REFERENCE;
    int differing = 0;
    for (const ReferenceRow& row : rows) {
        const double x = std::bit_cast<double>(row.argument);
        if (skipTiny && !(std::fabs(x) >= 0x1p-27 && std::fabs(x) <= std::numeric_limits<double>::max()))
            continue;
        double sine = 0;
        double cosine = 0;
        compute(x, sine, cosine);
        if (Bits(sine) != row.sine || Bits(cosine) != row.cosine) {
            if (++differing <= 10)
                ADD_FAILURE() << what << std::hexfloat << " at " << x << ": sine " << sine << " cosine " << cosine
                              << ", nearest " << std::bit_cast<double>(row.sine) << " and "
                              << std::bit_cast<double>(row.cosine);
        }
    }
    EXPECT_EQ(differing, 0) << what << " differs in so many rows of " << rows.size();
}

}  // namespace

TEST(SineAndCosine, GivesTheNearestDoubleOnEveryReferenceRow)
{
    ExpectEveryRow(
        "SineAndCosine",
        [](double x, double& s, double& c) {
            const SineCosine both = SineAndCosine(x);
            s = both.sine;
            c = both.cosine;
        },
        false);
}

TEST(SineAndCosine, ExactStageAloneGivesTheNearestDoubleOnEveryReferenceRow)
{
    ExpectEveryRow(
        "ExactSineOrCosine",
        [](double x, double& s, double& c) {
            s = ExactSineOrCosine(x, false);
            c = ExactSineOrCosine(x, true);
        },
        true);
}

// Each stage before the exact one vouches only for right results, and
// decides most of them: the quick one nearly every value (the table holds many
// arguments near multiples of pi/2, whose tiny results it leaves open), the
// accurate one nearly every value it is given.
TEST(SineAndCosine, NoStageVouchesForAWrongResult)
{
    using Stage = SineCosine (*)(double, bool&, bool&);
    const struct {
        const char* name;
        Stage stage;
        int leastDecidedPerMille;
    } stages[] = {
        {"SineAndCosineUpToQuickStage", SineAndCosineUpToQuickStage, 900},
        {"AccurateSineAndCosine", AccurateSineAndCosine, 990},
    };
    for (const auto& stage : stages) {
        int decided = 0;
        int values = 0;
        ExpectEveryRow(
            stage.name,
            [&](double x, double& s, double& c) {
                bool sineDecided;
                bool cosineDecided;
                const SineCosine both = stage.stage(x, sineDecided, cosineDecided);
                const SineCosine right = SineAndCosine(x);
                s = sineDecided ? both.sine : right.sine;
                c = cosineDecided ? both.cosine : right.cosine;
                decided += sineDecided + cosineDecided;
                values += 2;
            },
            true);
        EXPECT_GT(decided, values / 1000 * stage.leastDecidedPerMille) << stage.name;
    }
}

// The table holds every worst case of the list beside it, of one sign or the
// other: a case added to the list and not to the table fails here.
TEST(SineAndCosine, ReferenceHoldsEveryWorstCase)
{
    const std::vector<uint64_t> worstCases = ReadWorstCases();
    ASSERT_GE(worstCases.size(), 3000u) << "cannot read " << CURVELLO_SINE_WORST_CASES;
    std::unordered_set<uint64_t> magnitudes;
    for (const ReferenceRow& row : Reference())
        magnitudes.insert(row.argument & ~0x8000000000000000u);
    for (const uint64_t argument : worstCases)
        EXPECT_EQ(magnitudes.count(argument), 1u) << std::hexfloat << std::bit_cast<double>(argument);
}

TEST(SineAndCosine, EdgesByReasoning)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x;
        double sine;
        double cosine;
    } cases[] = {
        {0.0, 0.0, 1.0},  // the sign of a zero is kept
        {-0.0, -0.0, 1.0},
        {5e-324, 5e-324, 1.0},  // below 2^-27 sin x rounds to x, cos x to 1
        {-0x1.fffffffffffffp-28, -0x1.fffffffffffffp-28, 1.0},
        {inf, nan, nan},
        {-inf, nan, nan},
        {nan, nan, nan},
        // sin 1e22 = -0.852200849767188801..., cos 1e22 = 0.523214785395138945... (mpmath, 1300 bits)
        {1e22, -0.85220084976718880, 0.52321478539513895},
    };
    for (const auto& c : cases) {
        const SineCosine both = SineAndCosine(c.x);
        if (std::isnan(c.sine)) {
            // One quiet NaN in every build, whatever came in.
            EXPECT_EQ(Bits(both.sine), 0x7FF8000000000000u) << c.x;
            EXPECT_EQ(Bits(both.cosine), 0x7FF8000000000000u) << c.x;
        } else {
            EXPECT_EQ(Bits(both.sine), Bits(c.sine)) << std::hexfloat << c.x;
            EXPECT_EQ(Bits(both.cosine), Bits(c.cosine)) << std::hexfloat << c.x;
        }
    }
}

// The curve's values come from this sine and cosine, on every row (with A = 1 and
// D = 0, y = s + 0, so a sine of -0 is drawn as +0).
TEST(SineAndCosine, EvaluateGraphDrawsWithIt)
{
    const double modifiers[4] = {1, 1, 0, 0};
    for (const ReferenceRow& row : Reference()) {
        const double x = std::bit_cast<double>(row.argument);
        if (!(std::fabs(x) <= std::numeric_limits<double>::max()))
            continue;
        double y = 0;
        ASSERT_TRUE(EvaluateGraph(x, y, IDM_SINE, modifiers));
        ASSERT_EQ(Bits(y + 0.0), Bits(std::bit_cast<double>(row.sine) + 0.0)) << std::hexfloat << x;
        ASSERT_TRUE(EvaluateGraph(x, y, IDM_COSINE, modifiers));
        ASSERT_EQ(Bits(y), row.cosine) << std::hexfloat << x;
    }
}
