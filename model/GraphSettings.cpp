/*
 * Supplies a graph record's default contents and the lookups over its constant tables of texts and
 * function codes. The default values start out as texts: MakeDefaultSettings copies them from the
 * string table, where the edition may replace one, and ParseValueTexts then works on the filled
 * record. Lookups are linear searches that give nullptr for an unlisted number, and the check for
 * function codes rests on that result.
 */
#include "model/GraphSettings.h"

#include <cstring>

#include "model/ValueTexts.h"

// Numbers from 300 on must follow ValueIndex without a gap, since the defaults are fetched as 300
// + index: 308 is index 8, XTickMarkFrequency.
const StringTableEntry STRING_TABLE[32] = {
    {0, "Asymptote Color"},
    {1, "Axis Color"},
    {2, "Background Color"},
    {3, "Grid Line Color"},
    {4, "Point Color"},
    {5, "Point Connection Color"},
    {6, "Point Sonar Color"},
    {7, "Tick Mark Color"},
    {200, "A Modifier"},
    {201, "B Modifier"},
    {202, "C Modifier"},
    {203, "D Modifier"},
    {204, "Tick Mark Size"},
    {205, "Sonar Width"},
    {206, "Minimum X"},
    {207, "Maximum X"},
    {208, "X Tick Mark Frequency"},
    {209, "Minimum Y"},
    {210, "Maximum Y"},
    {211, "Y Tick Mark Frequency"},
    {300, "1"},
    {301, "1"},
    {302, "0"},
    {303, "0"},
    {304, ".01"},
    {305, ".006"},
    {306, "-2p"},
    {307, "3p"},
    {308, ".0833333333333333p"},
    {309, "-4"},
    {310, "4"},
    {311, "1"},
};

// clang-format off
const FunctionEntry FUNCTIONS[6] = {
    {IDM_SINE, "Sine"},
    {IDM_COSINE, "Cosine"},
    {IDM_TANGENT, "Tangent"},
    {IDM_COTANGENT, "Cotangent"},
    {IDM_SECANT, "Secant"},
    {IDM_COSECANT, "Cosecant"},
};
// clang-format on

namespace {

// Indexed by ColorElement.
constexpr uint32_t DEFAULT_COLORS[COLOR_ELEMENT_COUNT] = {
    0x000000FF,  // asymptote: red
    0x00000000,  // axis: black
    0x00FFFFFF,  // background: white
    0x00808000,  // grid line: teal
    0x000000FF,  // point: red
    0x00FF0000,  // point connection: blue
    0x000000FF,  // point sonar: red
    0x00FF0000,  // tick mark: blue
};

}  // namespace

const char* LookUpString(int32_t number)
{
    for (const StringTableEntry& entry : STRING_TABLE) {
        if (entry.number == number)
            return entry.text;
    }
    return nullptr;
}

const char* FunctionName(int32_t graphMethod)
{
    for (const FunctionEntry& function : FUNCTIONS) {
        if (function.code == graphMethod)
            return function.name;
    }
    return nullptr;
}

const char* LookUpString(int32_t number, const Edition& edition)
{
    // 300 + 5 = 305 is answered from the edition before the table is searched, so the table's own
    // 305 is never returned here.
    if (number == DEFAULT_TEXT_STRING + static_cast<int32_t>(ValueIndex::SonarWidth))
        return edition.sonarWidthDefault;
    return LookUpString(number);
}

bool IsFunctionCode(int32_t code)
{
    // A range test would not do: 125, IDM_EXIT, lies between the sine's 124 and the cotangent's
    // 126.
    return FunctionName(code) != nullptr;
}

bool IsConnectionCode(int32_t code)
{
    return code == IDM_CONNECTED_DOTS || code == IDM_NO_POINT_CONNECTION || code == IDM_UNCONNECTED_DOTS;
}

void MakeDefaultSettings(GraphSettings& s)
{
    MakeDefaultSettings(s, EDITION_32);
}

void MakeDefaultSettings(GraphSettings& s, const Edition& edition)
{
    std::memset(s.functionName, 0, sizeof s.functionName);
    std::strcpy(s.functionName, FunctionName(IDM_SINE));
    s.gridLines = 1;
    s.connectMethod = IDM_CONNECTED_DOTS;
    s.graphMethod = IDM_SINE;
    s.pointSonar = edition.pointSonarDefault;
    std::memcpy(s.colors, DEFAULT_COLORS, sizeof s.colors);
    // Each index needs a table text, because strcpy cannot take nullptr; the longest default, 18
    // characters, fits the 50 bytes.
    for (int32_t i = 0; i < VALUE_COUNT; ++i) {
        std::memset(s.valueTexts[i], 0, VALUE_TEXT_SIZE);
        std::strcpy(s.valueTexts[i], LookUpString(DEFAULT_TEXT_STRING + i, edition));
    }
    // Must come last, once all twelve texts are in place.
    ParseValueTexts(s);
}
