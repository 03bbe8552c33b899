// The registration database of Windows 3.1 has one root, HKEY_CLASSES_ROOT,
// and holds texts only: each value is a subkey of the settings key whose own
// text is the value, numbers written as decimal texts. The key is opened and
// closed within each operation; failures are silent. Records in and out:
// what the window shows of them is LoadSettings's (shell/Persistence.h).
#include "win16/DatabaseSettings.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "app/SettingsStore.h"

namespace {

struct WindowPlacement16 {
    int16_t x;
    int16_t y;
    int16_t width;
    int16_t height;
};

struct StoredSettings16 {
    WindowPlacement16 placement;
    GraphSettings16 graph;
};

enum class Kind {
    Integer,  // "%i", a signed 16-bit field
    Color,    // "%lu", a COLORREF
    Text,     // a value text as it is
};

struct DatabaseValue {
    const char* name;  // null: the name is string `nameString` of the string table
    int32_t nameString;
    Kind kind;
    size_t field;                       // offset of the field in StoredSettings16
    bool (*acceptsCode)(int32_t code);  // for codes: which numbers mean something
};

constexpr LONG NUMBER_TEXT_SIZE = 20;
constexpr LONG VALUE_TEXT_READ_SIZE = VALUE_TEXT_SIZE;

constexpr DatabaseValue Placement(const char* name, size_t field)
{
    return {name, 0, Kind::Integer, offsetof(StoredSettings16, placement) + field, nullptr};
}

constexpr DatabaseValue ColorValue(int32_t element)
{
    return {nullptr, COLOR_NAME_STRING + element, Kind::Color,
            offsetof(StoredSettings16, graph.colors) + element * sizeof(uint32_t), nullptr};
}

constexpr DatabaseValue TextValue(int32_t index)
{
    return {nullptr, VALUE_NAME_STRING + index, Kind::Text,
            offsetof(StoredSettings16, graph.valueTexts) + index * VALUE_TEXT_SIZE, nullptr};
}

// The subkeys of the settings key, in the order they are written and read.
const DatabaseValue DATABASE_LAYOUT[] = {
    Placement("Window X Placement", offsetof(WindowPlacement16, x)),
    Placement("Window Y Placement", offsetof(WindowPlacement16, y)),
    Placement("Window Width", offsetof(WindowPlacement16, width)),
    Placement("Window Height", offsetof(WindowPlacement16, height)),
    {"Grid", 0, Kind::Integer, offsetof(StoredSettings16, graph.gridLines), nullptr},
    {"Sonar", 0, Kind::Integer, offsetof(StoredSettings16, graph.pointSonar), nullptr},
    {"Connect Method", 0, Kind::Integer, offsetof(StoredSettings16, graph.connectMethod), IsConnectionCode},
    {"Graph Method", 0, Kind::Integer, offsetof(StoredSettings16, graph.graphMethod), IsFunctionCode},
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

static_assert(std::size(DATABASE_LAYOUT) == 28);

// The text of subkey `name` when it is stored and fits `size` bytes with its
// terminator; a longer text is not taken in part.
bool ReadText(HKEY key, const char* name, char* text, LONG size)
{
    LONG read = size;
    if (RegQueryValueA(key, name, text, &read) != ERROR_SUCCESS) {
        return false;
    }
    return strnlen(text, static_cast<size_t>(size)) < static_cast<size_t>(size);
}

void WriteText(HKEY key, const char* name, const char* text)
{
    RegSetValueA(key, name, REG_SZ, text, static_cast<DWORD>(std::strlen(text)));
}

// atol's number, defined also for texts beyond the range of a long.
long NumberOf(const char* text)
{
    return std::strtol(text, nullptr, 10);
}

COLORREF ColorOf(const char* text)
{
    return static_cast<COLORREF>(std::strtoul(text, nullptr, 10));
}

// The registration database's codec for the store skeleton
// (app/SettingsStore.h): every value a text under HKEY_CLASSES_ROOT.
struct DatabaseCodec {
    using Stored = StoredSettings16;
    using Key = HKEY;
    static inline const auto& LAYOUT = DATABASE_LAYOUT;

    static bool OpenToRead(const char* path, HKEY& key)
    {
        return RegOpenKeyA(HKEY_CLASSES_ROOT, path, &key) == ERROR_SUCCESS;
    }

    static bool OpenToWrite(const char* path, HKEY& key)
    {
        return RegCreateKeyA(HKEY_CLASSES_ROOT, path, &key) == ERROR_SUCCESS;
    }

    static void Close(HKEY key) { RegCloseKey(key); }

    static void Read(HKEY key, const DatabaseValue& value, HINSTANCE instance, BYTE* record)
    {
        char nameBuffer[VALUE_TEXT_SIZE];
        const char* name = ValueName(value.name, value.nameString, instance, nameBuffer);
        BYTE* field = record + value.field;
        if (value.kind == Kind::Text) {
            char text[VALUE_TEXT_SIZE] = {};
            if (ReadText(key, name, text, VALUE_TEXT_READ_SIZE)) {
                std::memcpy(field, text, sizeof text);
            }
            return;
        }
        char text[NUMBER_TEXT_SIZE] = {};
        if (!ReadText(key, name, text, NUMBER_TEXT_SIZE)) {
            return;
        }
        if (value.kind == Kind::Color) {
            const COLORREF color = ColorOf(text);
            std::memcpy(field, &color, sizeof color);
            return;
        }
        // The field is 16 bits wide and keeps the low 16 bits of the number.
        const int16_t number = LowWord(static_cast<int32_t>(static_cast<uint32_t>(NumberOf(text))));
        // A code outside its group keeps the default, as in the 32-bit program.
        if (value.acceptsCode == nullptr || value.acceptsCode(number)) {
            std::memcpy(field, &number, sizeof number);
        }
    }

    static void Write(HKEY key, const DatabaseValue& value, HINSTANCE instance, const BYTE* record)
    {
        char nameBuffer[VALUE_TEXT_SIZE];
        const char* name = ValueName(value.name, value.nameString, instance, nameBuffer);
        const BYTE* field = record + value.field;
        char text[NUMBER_TEXT_SIZE];
        switch (value.kind) {
        case Kind::Text:
            WriteText(key, name, reinterpret_cast<const char*>(field));
            return;
        case Kind::Color: {
            COLORREF color;
            std::memcpy(&color, field, sizeof color);
            std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(color));
            break;
        }
        case Kind::Integer: {
            int16_t number;
            std::memcpy(&number, field, sizeof number);
            std::snprintf(text, sizeof text, "%i", static_cast<int>(number));
            break;
        }
        }
        WriteText(key, name, text);
    }

    static bool ReadColor(HKEY key, const char* name, DWORD& color)
    {
        char text[NUMBER_TEXT_SIZE] = {};
        if (!ReadText(key, name, text, NUMBER_TEXT_SIZE)) {
            return false;
        }
        color = ColorOf(text);
        return true;
    }

    static void WriteColor(HKEY key, const char* name, DWORD color)
    {
        char text[NUMBER_TEXT_SIZE];
        std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(color));
        WriteText(key, name, text);
    }
};

WindowPlacement16 Narrowed(const WindowPlacement& p)
{
    return {LowWord(p.x), LowWord(p.y), LowWord(p.width), LowWord(p.height)};
}

}  // namespace

bool ReadDatabaseSettings(HINSTANCE instance, GraphSettings16& settings, WindowPlacement& placement)
{
    StoredSettings16 stored = {Narrowed(placement), settings};
    if (!ReadSettingsStore<DatabaseCodec>(instance, stored)) {
        return false;
    }
    settings = stored.graph;
    const WindowPlacement16& p = stored.placement;
    placement = {p.x, p.y, p.width, p.height};
    return true;
}

void WriteDatabaseSettings(HINSTANCE instance, const GraphSettings16& settings, const WindowPlacement& placement)
{
    WriteSettingsStore<DatabaseCodec>(instance, StoredSettings16{Narrowed(placement), settings});
}

void LoadDatabaseCustomColors(COLORREF colors[CUSTOM_COLOR_COUNT])
{
    ReadCustomColorsStore<DatabaseCodec>(colors);
}

void SaveDatabaseCustomColors(const COLORREF colors[CUSTOM_COLOR_COUNT])
{
    WriteCustomColorsStore<DatabaseCodec>(colors);
}
