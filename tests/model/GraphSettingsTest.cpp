/*
 * Fixes the layout of the settings record, then the defaults and lookup tables behind it.
 * MakeDefaultSettings sets both the value texts and the numbers they stand for, and
 * ParseValueTexts derives the numbers anew after a text changes. Codes and string numbers are
 * written here mostly as literals, so renumbering a constant fails a test.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "model/GraphSettings.h"
#include "model/ValueTexts.h"

// The record is stored and copied whole, so its layout is part of the format.
static_assert(offsetof(GraphSettings, functionName) == 0);
static_assert(offsetof(GraphSettings, gridLines) == 16);
static_assert(offsetof(GraphSettings, connectMethod) == 20);
static_assert(offsetof(GraphSettings, graphMethod) == 24);
static_assert(offsetof(GraphSettings, pointSonar) == 28);
static_assert(offsetof(GraphSettings, colors) == 32);
// Eight colours of 4 bytes fill offsets 32 to 63, which puts the doubles on a multiple of 8
// without padding.
static_assert(offsetof(GraphSettings, values) == 64);
static_assert(offsetof(GraphSettings, valueTexts) == 160);
// Twelve texts of 50 bytes follow offset 160: 160 + 600 = 760, already a multiple of 8, so no
// padding trails the record.
static_assert(sizeof(GraphSettings) == 760);

TEST(DefaultSettings, EveryFieldHasItsDefault)
{
    GraphSettings s;
    // Junk goes in first so that a field left unset cannot pass by luck; zeroed memory would hide
    // a missing pointSonar, whose default is 0.
    std::memset(&s, 0x5A, sizeof s);
    MakeDefaultSettings(s);

    EXPECT_STREQ(s.functionName, "Sine");
    EXPECT_EQ(s.gridLines, 1);
    EXPECT_EQ(s.connectMethod, 119);
    EXPECT_EQ(s.graphMethod, 124);
    EXPECT_EQ(s.pointSonar, 0);

    const uint32_t colors[] = {0x000000FF, 0x00000000, 0x00FFFFFF, 0x00808000,
                               0x000000FF, 0x00FF0000, 0x000000FF, 0x00FF0000};
    for (int i = 0; i < COLOR_ELEMENT_COUNT; ++i)
        EXPECT_EQ(s.colors[i], colors[i]) << "colour " << i;

    const char* texts[] = {"1", "1", "0", "0", ".01", ".006", "-2p", "3p", ".0833333333333333p", "-4", "4", "1"};
    // Each product with pi is the double product of two doubles.
    const double values[] = {1,  1, 0, 0, 0.01, 0.006, -2 * PI_VALUE, 3 * PI_VALUE, 0.0833333333333333 * PI_VALUE,
                             -4, 4, 1};
    for (int i = 0; i < VALUE_COUNT; ++i) {
        EXPECT_STREQ(s.valueTexts[i], texts[i]) << "text " << i;
        EXPECT_EQ(s.values[i], values[i]) << "value " << i;
    }
    // Twelve times the spacing is not 3.141592653589793: the default spacing is not pi / 12.
    EXPECT_NE(Value(s, ValueIndex::XTickMarkFrequency), PI_VALUE / 12);
    // PI_VALUE / 12 would pass this check too, as it differs by less than 1e-15; only the
    // inequality above tells the two apart.
    EXPECT_NEAR(Value(s, ValueIndex::XTickMarkFrequency), 0.261799387799149, 1e-15);
}

TEST(StringTable, HoldsExactlyTheProgramsTexts)
{
    struct Row {
        int32_t number;
        const char* text;
    };
    const Row rows[] = {
        {0, "Asymptote Color"},
        {5, "Point Connection Color"},
        {7, "Tick Mark Color"},
        {200, "A Modifier"},
        {208, "X Tick Mark Frequency"},
        {211, "Y Tick Mark Frequency"},
        {300, "1"},
        {305, ".006"},
        {308, ".0833333333333333p"},
    };
    for (const Row& row : rows)
        EXPECT_STREQ(LookUpString(row.number), row.text) << row.number;
    // The numbers just outside the three ranges 0 to 7, 200 to 211 and 300 to 311.
    for (int32_t missing : {-1, 8, 199, 212, 299, 312})
        EXPECT_EQ(LookUpString(missing), nullptr) << missing;

    int count = 0;
    for (int32_t first : {COLOR_NAME_STRING, VALUE_NAME_STRING, DEFAULT_TEXT_STRING}) {
        const int32_t size = first == COLOR_NAME_STRING ? COLOR_ELEMENT_COUNT : VALUE_COUNT;
        for (int32_t i = 0; i < size; ++i) {
            // Ends the test on a null, which strlen below must not be given.
            ASSERT_NE(LookUpString(first + i), nullptr) << first + i;
            EXPECT_LT(std::strlen(LookUpString(first + i)), static_cast<size_t>(VALUE_TEXT_SIZE));
            ++count;
        }
    }
    // 8 colour names, 12 value names and 12 default texts.
    EXPECT_EQ(count, 32);
}

TEST(FunctionNames, NameEachFunctionCodeAndNothingElse)
{
    const struct {
        int32_t code;
        const char* name;
    } rows[] = {{124, "Sine"},      {130, "Cosine"}, {129, "Tangent"},
                {126, "Cotangent"}, {128, "Secant"}, {127, "Cosecant"}};
    for (const auto& row : rows) {
        EXPECT_STREQ(FunctionName(row.code), row.name);
        EXPECT_LT(std::strlen(row.name), static_cast<size_t>(FUNCTION_NAME_SIZE));
        EXPECT_TRUE(IsFunctionCode(row.code));
        EXPECT_FALSE(IsConnectionCode(row.code));
    }
    // 119 is a valid connection code yet has no function name: the two sets of codes do not
    // overlap.
    for (int32_t other : {0, 119, 123, 125, 131})
        EXPECT_EQ(FunctionName(other), nullptr) << other;
    for (int32_t code : {119, 120, 121})
        EXPECT_TRUE(IsConnectionCode(code));
    EXPECT_FALSE(IsConnectionCode(118));
    EXPECT_FALSE(IsConnectionCode(122));
}

TEST(DefaultSettings, ACopyIsIndependentOfItsOriginal)
{
    GraphSettings current;
    MakeDefaultSettings(current);
    GraphSettings copy = current;
    std::strcpy(copy.valueTexts[0], "7");
    copy.colors[2] = 0x00123456;
    // The number follows the text only through this call; until then the copy's values[0] is still
    // 1.
    ParseValueTexts(copy);
    EXPECT_STREQ(current.valueTexts[0], "1");
    EXPECT_EQ(current.values[0], 1);
    EXPECT_EQ(current.colors[2], 0x00FFFFFFu);
    EXPECT_EQ(copy.values[0], 7);
}
