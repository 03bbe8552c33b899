// The graph in words: each row is a record made from the defaults by a few
// changes, as the menu and the Grid Properties box make them, and the text a
// screen reader is to read for it, written out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/GraphDescription.h"
#include "model/CommandIds.h"
#include "model/GraphSettings.h"
#include "model/ValueTexts.h"

namespace {

struct TextChange {
    ValueIndex index;
    const char* text;
};

struct DescriptionCase {
    const char* name;
    const Edition* edition;  // whose defaults the changes start from
    int32_t graphMethod;
    int32_t connectMethod;
    int32_t gridLines;
    int32_t pointSonar;  // -1: the edition's default
    std::vector<TextChange> texts;
    const char* expected;
};

// The painter's line for a graph it cannot draw, two spaces after the first full stop.
constexpr const char* ERROR_LINE = "Error in Graph.  Check the Grid Properties by pressing [Alt]+[Enter].";

// clang-format off
const DescriptionCase CASES[] = {
    // The first run's graph: A = 1, B = 1, C = 0, D = 0, x from -2p to 3p, y from -4 to 4.
    {"Defaults", &EDITION_32, IDM_SINE, IDM_CONNECTED_DOTS, 1, -1, {},
     "y = 1 sin(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines on; connected dots"},
    // The 16-bit edition starts with sonar squares on.
    {"Defaults16", &EDITION_16, IDM_SINE, IDM_CONNECTED_DOTS, 1, -1, {},
     "y = 1 sin(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines on; connected dots; sonar squares"},
    {"CosineWithoutGrid", &EDITION_32, IDM_COSINE, IDM_CONNECTED_DOTS, 0, -1, {},
     "y = 1 cos(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines off; connected dots"},
    // The four modifiers in their places, signs and p as typed.
    {"TangentModifiers", &EDITION_32, IDM_TANGENT, IDM_UNCONNECTED_DOTS, 1, 1,
     {{ValueIndex::A, "2.5"}, {ValueIndex::B, "-1p"}, {ValueIndex::C, ".5"}, {ValueIndex::D, "-3"}},
     "y = 2.5 tan(-1px + .5) + -3; x from -2p to 3p, y from -4 to 4; grid lines on; unconnected dots; sonar squares"},
    // The four range ends in their places.
    {"CotangentRanges", &EDITION_32, IDM_COTANGENT, IDM_NO_POINT_CONNECTION, 1, 0,
     {{ValueIndex::MinimumX, "-10"}, {ValueIndex::MaximumX, "10"}, {ValueIndex::MinimumY, "-.5"},
      {ValueIndex::MaximumY, "250"}},
     "y = 1 cot(1x + 0) + 0; x from -10 to 10, y from -.5 to 250; grid lines on; no point connection"},
    // "-p" is kept as "-1p" (ParseValueTexts), which the box then shows too.
    {"SecantMinusPi", &EDITION_32, IDM_SECANT, IDM_CONNECTED_DOTS, 1, 0, {{ValueIndex::A, "-p"}},
     "y = -1p sec(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines on; connected dots"},
    // Tick sizes, sonar width and tick spacings are not part of the words.
    {"CosecantTicksUnsaid", &EDITION_32, IDM_COSECANT, IDM_CONNECTED_DOTS, 1, 0,
     {{ValueIndex::TickMarkSize, "5"}, {ValueIndex::SonarWidth, "2"}, {ValueIndex::XTickMarkFrequency, "2p"},
      {ValueIndex::YTickMarkFrequency, ".5"}},
     "y = 1 csc(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines on; connected dots"},
    // What the painter refuses, whatever else is set: the picture holds only its line.
    {"EmptyXRange", &EDITION_32, IDM_SINE, IDM_CONNECTED_DOTS, 1, 0,
     {{ValueIndex::MinimumX, "3p"}, {ValueIndex::MaximumX, "3p"}}, ERROR_LINE},
    {"ReversedXRange", &EDITION_32, IDM_SINE, IDM_CONNECTED_DOTS, 1, 0,
     {{ValueIndex::MinimumX, "4"}, {ValueIndex::MaximumX, "-4"}}, ERROR_LINE},
    {"EmptyYRange", &EDITION_32, IDM_TANGENT, IDM_UNCONNECTED_DOTS, 0, 1,
     {{ValueIndex::MinimumY, "4"}, {ValueIndex::MaximumY, "4"}}, ERROR_LINE},
    {"ZeroXSpacing", &EDITION_32, IDM_SINE, IDM_CONNECTED_DOTS, 1, 0, {{ValueIndex::XTickMarkFrequency, "0"}},
     ERROR_LINE},
    {"NegativeYSpacing", &EDITION_32, IDM_COSINE, IDM_NO_POINT_CONNECTION, 1, 1,
     {{ValueIndex::YTickMarkFrequency, "-1"}}, ERROR_LINE},
};
// clang-format on

GraphSettings MakeRecord(const DescriptionCase& c)
{
    GraphSettings s;
    MakeDefaultSettings(s, *c.edition);
    s.graphMethod = c.graphMethod;
    std::strcpy(s.functionName, FunctionName(c.graphMethod));
    s.connectMethod = c.connectMethod;
    s.gridLines = c.gridLines;
    if (c.pointSonar >= 0)
        s.pointSonar = c.pointSonar;
    for (const TextChange& change : c.texts) {
        std::memset(ValueText(s, change.index), 0, VALUE_TEXT_SIZE);
        std::strcpy(ValueText(s, change.index), change.text);
    }
    ParseValueTexts(s);
    return s;
}

class GraphDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(GraphDescriptionTest, SaysWhatThePictureShows)
{
    const DescriptionCase& c = GetParam();
    EXPECT_EQ(DescribeGraph(MakeRecord(c)), c.expected);
}

std::string CaseName(const ::testing::TestParamInfo<DescriptionCase>& row)
{
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(Records, GraphDescriptionTest, ::testing::ValuesIn(CASES), CaseName);

// A text of all 49 characters, as the box allows, is said whole.
TEST(GraphDescription, LongestTextIsSaidWhole)
{
    GraphSettings s;
    MakeDefaultSettings(s);
    const std::string longest = "1." + std::string(VALUE_TEXT_SIZE - 3, '5');
    std::strcpy(ValueText(s, ValueIndex::A), longest.c_str());
    ParseValueTexts(s);
    EXPECT_EQ(DescribeGraph(s),
              "y = " + longest + " sin(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines on; connected dots");
}

}  // namespace
