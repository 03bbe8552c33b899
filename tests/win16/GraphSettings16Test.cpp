// The 16-bit record: its fields, their widths and order, its defaults, and
// how it meets the common record.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "model/CommandIds.h"
#include "render/GraphPainter.h"
#include "render/RasterSurface.h"
#include "win16/GraphSettings16.h"

namespace {

// The four integers are 16 bits wide and stand between functionName and
// colors in the order gridLines, pointSonar, connectMethod, graphMethod.
TEST(GraphSettings16Test, IntegersAreSixteenBitsInTheirOrder)
{
    EXPECT_EQ(sizeof GraphSettings16::gridLines, 2u);
    EXPECT_EQ(sizeof GraphSettings16::pointSonar, 2u);
    EXPECT_EQ(sizeof GraphSettings16::connectMethod, 2u);
    EXPECT_EQ(sizeof GraphSettings16::graphMethod, 2u);
    EXPECT_EQ(offsetof(GraphSettings16, functionName), 0u);
    EXPECT_GE(offsetof(GraphSettings16, gridLines), sizeof GraphSettings16::functionName);
    EXPECT_LT(offsetof(GraphSettings16, gridLines), offsetof(GraphSettings16, pointSonar));
    EXPECT_LT(offsetof(GraphSettings16, pointSonar), offsetof(GraphSettings16, connectMethod));
    EXPECT_LT(offsetof(GraphSettings16, connectMethod), offsetof(GraphSettings16, graphMethod));
    EXPECT_LT(offsetof(GraphSettings16, graphMethod), offsetof(GraphSettings16, colors));
    EXPECT_LT(offsetof(GraphSettings16, colors), offsetof(GraphSettings16, values));
    EXPECT_LT(offsetof(GraphSettings16, values), offsetof(GraphSettings16, valueTexts));
    // Eight bytes fewer: four 16-bit integers where the common record has 32-bit ones.
    EXPECT_EQ(sizeof(GraphSettings16) + 8, sizeof(GraphSettings));
}

// First run of the 16-bit program: sine, Connected Dots, grid lines and
// sonar on, Sonar Width ".01".
TEST(GraphSettings16Test, DefaultsOfTheSixteenBitProgram)
{
    GraphSettings16 s{};
    MakeDefaultSettings(s);
    EXPECT_STREQ(s.functionName, "Sine");
    EXPECT_EQ(s.graphMethod, IDM_SINE);
    EXPECT_EQ(s.connectMethod, IDM_CONNECTED_DOTS);
    EXPECT_EQ(s.gridLines, 1);
    EXPECT_EQ(s.pointSonar, 1);
    EXPECT_STREQ(ValueText(s, ValueIndex::SonarWidth), ".01");
    EXPECT_EQ(Value(s, ValueIndex::SonarWidth), 0.01);
    EXPECT_STREQ(ValueText(s, ValueIndex::TickMarkSize), ".01");
    EXPECT_STREQ(ValueText(s, ValueIndex::MinimumX), "-2p");
}

// A number as a 16-bit field holds it: the low 16 bits, signed.
TEST(GraphSettings16Test, NarrowingKeepsTheLowSixteenBits)
{
    struct Row {
        int32_t wide;
        int16_t narrow;
    };
    const Row rows[] = {{124, 124}, {-1, -1}, {32767, 32767}, {32768, -32768}, {65536 + 124, 124}, {-65536, 0}};
    for (const Row& row : rows)
        EXPECT_EQ(LowWord(row.wide), row.narrow) << row.wide;
    GraphSettings wide{};
    MakeDefaultSettings(wide);
    wide.graphMethod = 65536 + IDM_TANGENT;
    wide.gridLines = 5;
    const GraphSettings16 narrow = Narrowed(wide);
    EXPECT_EQ(narrow.graphMethod, IDM_TANGENT);
    EXPECT_EQ(narrow.gridLines, 5);
    const GraphSettings back = Widened(narrow);
    EXPECT_EQ(back.graphMethod, IDM_TANGENT);
    EXPECT_EQ(std::memcmp(back.valueTexts, wide.valueTexts, sizeof wide.valueTexts), 0);
    EXPECT_EQ(std::memcmp(back.values, wide.values, sizeof wide.values), 0);
    EXPECT_EQ(std::memcmp(back.colors, wide.colors, sizeof wide.colors), 0);
}

// Parsing the record's texts gives what parsing the common record gives,
// the rewrite of "-p" into "-1p" included.
TEST(GraphSettings16Test, ParsesItsTextsAsTheCommonRecordDoes)
{
    GraphSettings16 s{};
    MakeDefaultSettings(s);
    std::strcpy(ValueText(s, ValueIndex::MinimumX), "-p");
    std::strcpy(ValueText(s, ValueIndex::A), "2.5");
    ParseValueTexts(s);
    EXPECT_STREQ(ValueText(s, ValueIndex::MinimumX), "-1p");
    EXPECT_EQ(Value(s, ValueIndex::MinimumX), -3.141592653589793115997963468544185161590576171875);
    EXPECT_EQ(Value(s, ValueIndex::A), 2.5);
}

// The record draws as the 16-bit edition: the same pixels as the common
// record drawn with that edition.
TEST(GraphSettings16Test, DrawsAsTheSixteenBitEdition)
{
    GraphSettings16 s{};
    MakeDefaultSettings(s);
    RasterSurface mine(640, 480);
    DrawGraph(mine, 0, 0, 640, 480, s);
    GraphSettings wide{};
    MakeDefaultSettings(wide, EDITION_16);
    RasterSurface common(640, 480);
    DrawGraph(common, 0, 0, 640, 480, wide, EDITION_16);
    EXPECT_TRUE(mine.Pixels() == common.Pixels());
}

}  // namespace
