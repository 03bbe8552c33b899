// DescribeGraph: the words built from the record's value texts, codes and flags.
#include "app/GraphDescription.h"

#include "render/GraphPainter.h"

namespace {

struct ShortName {
    int32_t code;
    const char* name;
};

// clang-format off
constexpr ShortName SHORT_NAMES[6] = {
    {IDM_SINE, "sin"},
    {IDM_COSINE, "cos"},
    {IDM_TANGENT, "tan"},
    {IDM_COTANGENT, "cot"},
    {IDM_SECANT, "sec"},
    {IDM_COSECANT, "csc"},
};
// clang-format on

// The stores take only the six codes; any other reads as a function in general.
const char* ShortFunctionName(int32_t graphMethod)
{
    for (const ShortName& entry : SHORT_NAMES) {
        if (entry.code == graphMethod)
            return entry.name;
    }
    return "f";
}

// The painter draws the curve for these two and no curve for any other code.
const char* ConnectionWords(int32_t connectMethod)
{
    switch (connectMethod) {
    case IDM_CONNECTED_DOTS:
        return "connected dots";
    case IDM_UNCONNECTED_DOTS:
        return "unconnected dots";
    default:
        return "no point connection";
    }
}

// A value's text up to its terminating zero, or all of it if the zero is missing.
std::string Text(const GraphSettings& settings, ValueIndex i)
{
    const char* text = ValueText(settings, i);
    size_t length = 0;
    while (length < VALUE_TEXT_SIZE && text[length] != '\0')
        ++length;
    return std::string(text, length);
}

}  // namespace

std::string DescribeGraph(const GraphSettings& settings)
{
    if (!CanBeDrawn(settings))
        return GRAPH_ERROR_TEXT;
    std::string text = "y = " + Text(settings, ValueIndex::A) + " " + ShortFunctionName(settings.graphMethod) + "(" +
                       Text(settings, ValueIndex::B) + "x + " + Text(settings, ValueIndex::C) + ") + " +
                       Text(settings, ValueIndex::D);
    text += "; x from " + Text(settings, ValueIndex::MinimumX) + " to " + Text(settings, ValueIndex::MaximumX);
    text += ", y from " + Text(settings, ValueIndex::MinimumY) + " to " + Text(settings, ValueIndex::MaximumY);
    text += settings.gridLines != 0 ? "; grid lines on; " : "; grid lines off; ";
    text += ConnectionWords(settings.connectMethod);
    if (settings.pointSonar != 0)
        text += "; sonar squares";
    return text;
}
