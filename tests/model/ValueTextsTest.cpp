#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "model/GraphSettings.h"
#include "model/ValueTexts.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

struct TextCase {
    const char* text;
    const char* after;  // the text in the record afterwards
    double value;
};

// Puts `text` into every one of the twelve slots and parses the record.
GraphSettings ParsedEverywhere(const char* text)
{
    GraphSettings s;
    MakeDefaultSettings(s);
    for (auto& slot : s.valueTexts) {
        std::memset(slot, 0, sizeof slot);
        std::strcpy(slot, text);
    }
    ParseValueTexts(s);
    return s;
}

void ExpectSameValue(double actual, double expected, const std::string& what)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what;
    else
        EXPECT_EQ(actual, expected) << what;
}

}  // namespace

TEST(ParseValueTexts, TheTableOfTexts)
{
    // clang-format off
    const TextCase cases[] = {
        {"2p", "2p", 2 * PI_VALUE},
        {"-2p", "-2p", -2 * PI_VALUE},
        {"2P", "2P", 2 * PI_VALUE},
        {"p", "p", PI_VALUE},
        {"P", "P", PI_VALUE},
        {"-p", "-1p", -PI_VALUE},
        {"-P", "-1p", -PI_VALUE},
        {"+p", "+p", 0},                   // no digit
        {"-pp", "-pp", 0},                 // three characters: no rewrite, and no digit
        {"pi", "pi", PI_VALUE},            // first letter p
        {"p2", "p2", PI_VALUE},
        {"", "", 0},
        {" p", " p", 0},                   // the first character is the blank
        {"2 p", "2 p", 2 * PI_VALUE},
        {".0833333333333333p", ".0833333333333333p", 0.0833333333333333 * PI_VALUE},
        {"1e2p", "1e2p", 100 * PI_VALUE},
        {".5", ".5", 0.5},
        {"5.", "5.", 5},
        {"1.2.3", "1.2.3", 1.2},
        {"abc", "abc", 0},
        {"0x10", "0x10", 0},
        {"1e400", "1e400", DBL_MAX},
        {"-1e400", "-1e400", -DBL_MAX},
        {"1e-400", "1e-400", 0},
        {"+INF", "+INF", INF},
        {"INF", "INF", 0},
        // Products with pi beyond the double range are infinite.
        {"1e308p", "1e308p", INF},
        {"-1e308p", "-1e308p", -INF},
        {"+NANp", "+NANp", NOT_A_NUMBER},
    };
    // clang-format on
    for (const TextCase& c : cases) {
        const GraphSettings s = ParsedEverywhere(c.text);
        for (int i = 0; i < VALUE_COUNT; ++i) {
            EXPECT_STREQ(s.valueTexts[i], c.after) << "text \"" << c.text << "\" in slot " << i;
            ExpectSameValue(s.values[i], c.value, std::string("text \"") + c.text + "\"");
        }
    }
}

TEST(ParseValueTexts, IsTheSameTheSecondTime)
{
    GraphSettings once = ParsedEverywhere("-p");
    GraphSettings twice = once;
    ParseValueTexts(twice);
    EXPECT_EQ(std::memcmp(&once, &twice, sizeof once), 0);
    EXPECT_STREQ(twice.valueTexts[6], "-1p");
}

TEST(ParseValueTexts, TakesAFullFortyNineCharacterText)
{
    // 48 digits of 1, then p: 1.11...e47 times pi.
    std::string text(48, '1');
    text += 'p';
    const GraphSettings s = ParsedEverywhere(text.c_str());
    EXPECT_STREQ(s.valueTexts[0], text.c_str());
    // Only nineteen digits count; the other 29 count as zeros.
    EXPECT_EQ(s.values[0], 1111111111111111111e29 * PI_VALUE);
}

TEST(ConvertNumber, ReadsOnlyTheNumberAtTheStart)
{
    struct Case {
        const char* text;
        double value;
    };
    // clang-format off
    const Case cases[] = {
        {" \t\n\v\f\r5", 5},                     // the six white-space characters
        {"\xA0" "5", 0},                         // a character above 127 is no white space
        {"+5", 5},
        {"-5", -5},
        {"+-5", 0},
        {"5,25", 5},                             // the decimal point is always '.'
        {"5.25", 5.25},
        {"+.5", 0.5},
        {"1e", 1},                               // an exponent letter without digits adds nothing
        {"1e+", 1},
        {"1E2", 100},
        {"1e+2", 100},
        {"1e-2", 0.01},
        {"25e-1x", 2.5},
        {"1e0000000000000002", 100},             // leading zeros of an exponent are no digits beyond the limit
        {"-inf", -0.0},                          // lower case is no infinity
        {"-INFINITY", -INF},
        {"-INF", -INF},
        {"INF", 0},
        {"+NAN", NOT_A_NUMBER},
        {"NAN", 0},
        {"+ INF", 0},
        // Nineteen significant digits; later ones count as zeros, also behind the point.
        {"12345678901234567891", 12345678901234567890.0},
        {"1.2345678901234567899", 1.234567890123456789},
        {"0.00000000000000000000000012345678901234567899", 1.234567890123456789e-25},
        {"1.7976931348623157e308", DBL_MAX},
        {"1.7976931348623159e308", DBL_MAX},     // rounds beyond the largest double
        {"1e4932", DBL_MAX},
        {"1e4933", DBL_MAX},                     // exponent beyond its limit: too large
        {"1e+99999999999999999999", DBL_MAX},
        {"1e-4933", 0},                          // ... and too small after a minus
        {"0e9999", 0},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},  // the smallest double is kept
        {"1e-330", 0},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
    };
    // clang-format on
    for (const Case& c : cases)
        ExpectSameValue(ConvertNumber(c.text), c.value, std::string("text \"") + c.text + "\"");
}

TEST(ConvertNumber, KeepsTheSignOfZeroAndOfNotANumber)
{
    EXPECT_TRUE(std::signbit(ConvertNumber("-")));
    EXPECT_TRUE(std::signbit(ConvertNumber("-0")));
    EXPECT_TRUE(std::signbit(ConvertNumber("-1e-400")));
    EXPECT_TRUE(std::signbit(ConvertNumber("-1e-99999")));
    EXPECT_FALSE(std::signbit(ConvertNumber("0")));
    EXPECT_TRUE(std::signbit(ConvertNumber("-NAN")));
    EXPECT_FALSE(std::signbit(ConvertNumber("+NAN")));
}

TEST(ConvertNumber, StopsAtTheEndOfItsView)
{
    const char text[] = "12345";
    EXPECT_EQ(ConvertNumber(std::string_view(text, 3)), 123);
    EXPECT_EQ(ConvertNumber(std::string_view(text, 0)), 0);
}
