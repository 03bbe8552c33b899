// The settings key's layout table and the names of its values.
#include "app/RegistryLayout.h"

#include <iterator>

namespace {

// The offset is that of `placement` plus the field's own, so "Window Y Placement" lands 4 bytes
// into the placement rectangle.
constexpr RegistryValue Placement(const char* name, size_t field)
{
    return {name, 0, REG_DWORD, NUMBER_SIZE, offsetof(StoredSettings, placement) + field, nullptr};
}

// With a null name, ValueName loads string COLOR_NAME_STRING + element instead. ColorValue(3)
// points 12 bytes into graph.colors.
constexpr RegistryValue ColorValue(int32_t element)
{
    return {nullptr,
            COLOR_NAME_STRING + element,
            REG_DWORD,
            NUMBER_SIZE,
            offsetof(StoredSettings, graph.colors) + element * sizeof(uint32_t),
            nullptr};
}

// TEXT_SIZE bounds what a read may take; a write stores just the text and its terminator.
constexpr RegistryValue TextValue(int32_t index)
{
    return {nullptr,
            VALUE_NAME_STRING + index,
            REG_SZ,
            TEXT_SIZE,
            offsetof(StoredSettings, graph.valueTexts) + index * VALUE_TEXT_SIZE,
            nullptr};
}

}  // namespace

// The type must match what is stored, or the reader skips the value; hence Grid and Sonar stay
// REG_BINARY although they hold 4-byte numbers. Only the two method codes are checked for meaning.
const RegistryValue REGISTRY_LAYOUT[REGISTRY_VALUE_COUNT] = {
    Placement("Window X Placement", offsetof(WindowPlacement, x)),
    Placement("Window Y Placement", offsetof(WindowPlacement, y)),
    Placement("Window Width", offsetof(WindowPlacement, width)),
    Placement("Window Height", offsetof(WindowPlacement, height)),
    {"Grid", 0, REG_BINARY, NUMBER_SIZE, offsetof(StoredSettings, graph.gridLines), nullptr},
    {"Sonar", 0, REG_BINARY, NUMBER_SIZE, offsetof(StoredSettings, graph.pointSonar), nullptr},
    {"Connect Method", 0, REG_DWORD, NUMBER_SIZE, offsetof(StoredSettings, graph.connectMethod), IsConnectionCode},
    {"Graph Method", 0, REG_DWORD, NUMBER_SIZE, offsetof(StoredSettings, graph.graphMethod), IsFunctionCode},
    ColorValue(0),
    ColorValue(1),
    ColorValue(2),
    ColorValue(3),
    ColorValue(4),
    ColorValue(5),
    ColorValue(6),
    ColorValue(7),
    TextValue(0),
    TextValue(1),
    TextValue(2),
    TextValue(3),
    TextValue(4),
    TextValue(5),
    TextValue(6),
    TextValue(7),
    TextValue(8),
    TextValue(9),
    TextValue(10),
    TextValue(11),
};

// 4 placement values, 2 flags, 2 codes, 8 colours and 12 texts.
static_assert(std::size(REGISTRY_LAYOUT) == 28);

// A COLORREF is 0x00BBGGRR: 0x00FF0000 is blue and 0x000000FF red.
const uint32_t DEFAULT_CUSTOM_COLORS[CUSTOM_COLOR_COUNT] = {
    0x00000000, 0x00808000, 0x00FF0000, 0x00FF0000, 0x000000FF, 0x000000FF, 0x000000FF, 0x00FFFFFF,
    0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF,
};

// The result may point into `buffer`, so the buffer must outlive its use.
const char* ValueName(const char* name, int32_t nameString, HINSTANCE instance, char (&buffer)[VALUE_TEXT_SIZE])
{
    if (name != nullptr) {
        return name;
    }
    // Leaves an empty name if the string cannot be loaded.
    buffer[0] = '\0';
    LoadStringA(instance, nameString, buffer, VALUE_TEXT_SIZE);
    return buffer;
}
