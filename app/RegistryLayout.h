// The layout of the settings key: which value holds which field of the
// record and the window placement, under which name, type and size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/GraphSettings.h"
#include "app/RegistryCalls.h"

constexpr char SETTINGS_KEY[] = "Software\\Ferrowind\\Curvello";
constexpr char CUSTOM_COLORS_KEY[] = "Software\\Ferrowind\\Curvello\\Custom Colors";
constexpr int CUSTOM_COLOR_COUNT = 16;

// The colour chooser's custom colours before any are stored, as COLORREFs.
extern const uint32_t DEFAULT_CUSTOM_COLORS[CUSTOM_COLOR_COUNT];

struct WindowPlacement {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// What the key holds: the window's outer rectangle and the graph.
struct StoredSettings {
    WindowPlacement placement;
    GraphSettings graph;
};

struct RegistryValue {
    const char* name;  // null: the name is string `nameString` of the string table
    int32_t nameString;
    DWORD type;
    DWORD size;                         // of the field; a text is stored with its length plus one
    size_t field;                       // offset of the field in StoredSettings
    bool (*acceptsCode)(int32_t code);  // for codes: which numbers mean something
};

constexpr DWORD NUMBER_SIZE = 4;
constexpr DWORD TEXT_SIZE = VALUE_TEXT_SIZE;
constexpr int32_t REGISTRY_VALUE_COUNT = 28;

// The values of the key, in the order they are written and read.
extern const RegistryValue REGISTRY_LAYOUT[REGISTRY_VALUE_COUNT];

// A value's name: `name`, or when that is null string `nameString` loaded
// from `instance` into `buffer`.
const char* ValueName(const char* name, int32_t nameString, HINSTANCE instance, char (&buffer)[VALUE_TEXT_SIZE]);
inline const char* ValueName(const RegistryValue& value, HINSTANCE instance, char (&buffer)[VALUE_TEXT_SIZE])
{
    return ValueName(value.name, value.nameString, instance, buffer);
}
