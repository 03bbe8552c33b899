// The record that defines one graph, its defaults and the program's string table.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "model/CommandIds.h"
#include "model/Edition.h"

enum class ColorElement : int32_t {
    Asymptote,
    Axis,
    Background,
    GridLine,
    Point,
    PointConnection,
    PointSonar,
    TickMark,
};

enum class ValueIndex : int32_t {
    A,
    B,
    C,
    D,
    TickMarkSize,
    SonarWidth,
    MinimumX,
    MaximumX,
    XTickMarkFrequency,
    MinimumY,
    MaximumY,
    YTickMarkFrequency,
};

constexpr int32_t COLOR_ELEMENT_COUNT = 8;
constexpr int32_t VALUE_COUNT = 12;
constexpr int32_t VALUE_TEXT_SIZE = 50;     // 49 characters and the terminating zero
constexpr int32_t FUNCTION_NAME_SIZE = 15;  // 14 characters and the terminating zero

struct GraphSettings {
    char functionName[FUNCTION_NAME_SIZE];
    int32_t gridLines;
    int32_t connectMethod;
    int32_t graphMethod;
    int32_t pointSonar;
    uint32_t colors[COLOR_ELEMENT_COUNT];  // COLORREF, 0x00BBGGRR
    double values[VALUE_COUNT];
    char valueTexts[VALUE_COUNT][VALUE_TEXT_SIZE];
};

static_assert(std::is_trivially_copyable_v<GraphSettings>);
static_assert(std::is_standard_layout_v<GraphSettings>);

// A graph record: this one, or another edition's with the same fields
// (win16/GraphSettings16.h). The accessors below serve both.
template <class Record>
concept GraphRecord = requires(Record& s)
{
    {
        s.values[0]
        } -> std::same_as<double&>;
    {
        s.valueTexts[0][0]
        } -> std::same_as<char&>;
    {
        s.colors[0]
        } -> std::same_as<uint32_t&>;
};

template <GraphRecord Record>
double& Value(Record& s, ValueIndex i)
{
    return s.values[static_cast<int32_t>(i)];
}
template <GraphRecord Record>
double Value(const Record& s, ValueIndex i)
{
    return s.values[static_cast<int32_t>(i)];
}
template <GraphRecord Record>
char* ValueText(Record& s, ValueIndex i)
{
    return s.valueTexts[static_cast<int32_t>(i)];
}
template <GraphRecord Record>
const char* ValueText(const Record& s, ValueIndex i)
{
    return s.valueTexts[static_cast<int32_t>(i)];
}
template <GraphRecord Record>
uint32_t& Color(Record& s, ColorElement e)
{
    return s.colors[static_cast<int32_t>(e)];
}
template <GraphRecord Record>
uint32_t Color(const Record& s, ColorElement e)
{
    return s.colors[static_cast<int32_t>(e)];
}

static_assert(GraphRecord<GraphSettings>);

// String numbers: colour names at 0 + element, value names at 200 + index,
// default value texts at 300 + index.
constexpr int32_t COLOR_NAME_STRING = 0;
constexpr int32_t VALUE_NAME_STRING = 200;
constexpr int32_t DEFAULT_TEXT_STRING = 300;

struct StringTableEntry {
    int32_t number;
    const char* text;
};

// All 32 texts of the string table, in order of their numbers.
extern const StringTableEntry STRING_TABLE[32];

// The text of string `number`, or nullptr when the table has no such string.
const char* LookUpString(int32_t number);
// The same in the string table of `edition`, which differs in string 305.
const char* LookUpString(int32_t number, const Edition& edition);

struct FunctionEntry {
    int32_t code;      // IDM_SINE and the others
    const char* name;  // what functionName holds for it
};

// The six functions in menu order.
extern const FunctionEntry FUNCTIONS[6];

// The name of a function code, or nullptr for any other code.
const char* FunctionName(int32_t graphMethod);

bool IsFunctionCode(int32_t code);
bool IsConnectionCode(int32_t code);

void MakeDefaultSettings(GraphSettings& s);
// The defaults of `edition`: its sonar flag and its string table.
void MakeDefaultSettings(GraphSettings& s, const Edition& edition);
