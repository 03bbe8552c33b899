// The input of the draw fuzz targets: a graph and the size of its picture, in
// one of two forms.
//
// Binary: overlays, in this order and little-endian, on the default record:
// width - 1 and height - 1 (16 bits each, taken modulo 300), the four codes
// and flags (gridLines, connectMethod, graphMethod, pointSonar; 32 bits each),
// the eight colours (32 bits each) and the twelve values (doubles). A shorter
// input leaves the rest as the defaults are.
//
// Text, when the input starts with '#': lines of NAME=TEXT on the default
// record, in any order, the last of a name counting:
//   a value's name as the string table has it ("Maximum X=1e12",
//   "X Tick Mark Frequency=20p"): its value text, at most 49 characters,
//   read as the program reads it;
//   a colour's name ("Axis Color=ff00"): hexadecimal COLORREF;
//   size=WxH (each taken modulo 300, 0 as 300), function=sine ... cosecant,
//   connect=connected, unconnected or none, grid=0 or 1, sonar=0 or 1,
//   edition=16 or 32 (the default record and the painter of that edition).
// Other lines are ignored. The dictionary fuzz_draw_graph.dict holds the
// names and the texts that reach the painter's hardest cases.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "model/CommandIds.h"
#include "model/Edition.h"
#include "model/GraphSettings.h"
#include "model/ValueTexts.h"

struct GraphInput {
    GraphSettings settings;
    int32_t width;
    int32_t height;
    const Edition* edition;
};

namespace graph_input {

struct Bytes {
    const uint8_t* data;
    size_t size;

    template <class T>
    void Take(T& field)
    {
        if (size < sizeof field)
            return;
        std::memcpy(&field, data, sizeof field);
        data += sizeof field;
        size -= sizeof field;
    }
};

struct NamedCode {
    const char* name;
    int32_t code;
};

constexpr NamedCode FUNCTIONS[] = {{"sine", IDM_SINE},           {"cosine", IDM_COSINE}, {"tangent", IDM_TANGENT},
                                   {"cotangent", IDM_COTANGENT}, {"secant", IDM_SECANT}, {"cosecant", IDM_COSECANT}};
constexpr NamedCode CONNECTIONS[] = {
    {"connected", IDM_CONNECTED_DOTS}, {"unconnected", IDM_UNCONNECTED_DOTS}, {"none", IDM_NO_POINT_CONNECTION}};

// The code named, or the number written; `fallback` for anything else.
template <size_t N>
int32_t CodeOf(const NamedCode (&table)[N], const std::string& text, int32_t fallback)
{
    for (const NamedCode& entry : table) {
        if (text == entry.name)
            return entry.code;
    }
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() ? static_cast<int32_t>(number) : fallback;
}

// A side of 1 ... 300 pixels.
inline int32_t Side(long number)
{
    const long side = ((number % 300) + 300) % 300;
    return side == 0 ? 300 : static_cast<int32_t>(side);
}

inline void ReadBinary(Bytes input, GraphInput& graph)
{
    uint16_t width = 299;
    uint16_t height = 299;
    input.Take(width);
    input.Take(height);
    GraphSettings& settings = graph.settings;
    input.Take(settings.gridLines);
    input.Take(settings.connectMethod);
    input.Take(settings.graphMethod);
    input.Take(settings.pointSonar);
    for (uint32_t& color : settings.colors)
        input.Take(color);
    for (double& value : settings.values)
        input.Take(value);
    graph.width = width % 300 + 1;
    graph.height = height % 300 + 1;
}

inline void ReadText(std::string_view text, GraphInput& graph)
{
    // The edition decides the defaults, so it is looked for first.
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        if (text.substr(at, end - at) == "edition=16")
            graph.edition = &EDITION_16;
        at = end + 1;
    }
    GraphSettings& settings = graph.settings;
    MakeDefaultSettings(settings, *graph.edition);
    graph.width = graph.height = 300;
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string name(line.substr(0, equals));
        const std::string value(line.substr(equals + 1));
        if (name == "size") {
            char* rest = nullptr;
            const long w = std::strtol(value.c_str(), &rest, 10);
            graph.width = Side(w);
            if (*rest == 'x')
                graph.height = Side(std::strtol(rest + 1, nullptr, 10));
        } else if (name == "function") {
            settings.graphMethod = CodeOf(FUNCTIONS, value, settings.graphMethod);
        } else if (name == "connect") {
            settings.connectMethod = CodeOf(CONNECTIONS, value, settings.connectMethod);
        } else if (name == "grid") {
            settings.gridLines = std::atoi(value.c_str());
        } else if (name == "sonar") {
            settings.pointSonar = std::atoi(value.c_str());
        }
        for (int32_t i = 0; i < VALUE_COUNT; ++i) {
            if (name == LookUpString(VALUE_NAME_STRING + i)) {
                char* slot = settings.valueTexts[i];
                const size_t length = std::min(value.size(), static_cast<size_t>(VALUE_TEXT_SIZE - 1));
                std::memcpy(slot, value.data(), length);
                slot[length] = '\0';
            }
        }
        for (int32_t e = 0; e < COLOR_ELEMENT_COUNT; ++e) {
            if (name == LookUpString(COLOR_NAME_STRING + e))
                settings.colors[e] = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 16));
        }
    }
    ParseValueTexts(settings);
}

}  // namespace graph_input

inline GraphInput ReadGraphInput(const uint8_t* data, size_t size)
{
    GraphInput graph{};
    graph.edition = &EDITION_32;
    MakeDefaultSettings(graph.settings);
    if (size > 0 && data[0] == '#')
        graph_input::ReadText(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), graph);
    else
        graph_input::ReadBinary(graph_input::Bytes{data, size}, graph);
    return graph;
}
