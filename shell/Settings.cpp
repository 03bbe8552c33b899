// Settings, window placement and custom colours in HKEY_CURRENT_USER. The key
// is opened and closed within each operation; failures are silent.
#include "shell/Settings.h"

#include <cstddef>
#include <cstring>
#include <iterator>

#include "model/ValueTexts.h"
#include "shell/ShellState.h"

namespace {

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
    const char* name;          // null: the name is string `nameString` of the string table
    int32_t nameString;
    DWORD type;
    DWORD size;                // of the field; a text is stored with its length plus one
    size_t field;              // offset of the field in StoredSettings
    bool (*acceptsCode)(int32_t code);   // for codes: which numbers mean something
};

constexpr DWORD NUMBER_SIZE = 4;
constexpr DWORD TEXT_SIZE = VALUE_TEXT_SIZE;

constexpr RegistryValue Placement(const char* name, size_t field)
{
    return {name, 0, REG_DWORD, NUMBER_SIZE, offsetof(StoredSettings, placement) + field, nullptr};
}

constexpr RegistryValue ColorValue(int32_t element)
{
    return {nullptr, COLOR_NAME_STRING + element, REG_DWORD, NUMBER_SIZE,
            offsetof(StoredSettings, graph.colors) + element * sizeof(uint32_t), nullptr};
}

constexpr RegistryValue TextValue(int32_t index)
{
    return {nullptr, VALUE_NAME_STRING + index, REG_SZ, TEXT_SIZE,
            offsetof(StoredSettings, graph.valueTexts) + index * VALUE_TEXT_SIZE, nullptr};
}

// The values of the key, in the order they are written and read.
const RegistryValue REGISTRY_LAYOUT[] = {
    Placement("Window X Placement", offsetof(WindowPlacement, x)),
    Placement("Window Y Placement", offsetof(WindowPlacement, y)),
    Placement("Window Width", offsetof(WindowPlacement, width)),
    Placement("Window Height", offsetof(WindowPlacement, height)),
    {"Grid", 0, REG_BINARY, NUMBER_SIZE, offsetof(StoredSettings, graph.gridLines), nullptr},
    {"Sonar", 0, REG_BINARY, NUMBER_SIZE, offsetof(StoredSettings, graph.pointSonar), nullptr},
    {"Connect Method", 0, REG_DWORD, NUMBER_SIZE, offsetof(StoredSettings, graph.connectMethod), IsConnectionCode},
    {"Graph Method", 0, REG_DWORD, NUMBER_SIZE, offsetof(StoredSettings, graph.graphMethod), IsFunctionCode},
    ColorValue(0), ColorValue(1), ColorValue(2), ColorValue(3),
    ColorValue(4), ColorValue(5), ColorValue(6), ColorValue(7),
    TextValue(0), TextValue(1), TextValue(2), TextValue(3), TextValue(4), TextValue(5),
    TextValue(6), TextValue(7), TextValue(8), TextValue(9), TextValue(10), TextValue(11),
};

static_assert(std::size(REGISTRY_LAYOUT) == 28);

const COLORREF DEFAULT_CUSTOM_COLORS[CUSTOM_COLOR_COUNT] = {
    0x00000000, 0x00808000, 0x00FF0000, 0x00FF0000, 0x000000FF, 0x000000FF, 0x000000FF, 0x00FFFFFF,
    0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF,
};

const char* ValueName(const RegistryValue& value, char (&buffer)[VALUE_TEXT_SIZE])
{
    if (value.name != nullptr) {
        return value.name;
    }
    buffer[0] = '\0';
    LoadStringA(appInstance, value.nameString, buffer, VALUE_TEXT_SIZE);
    return buffer;
}

// Reads the stored value into `data` when its type is `type` and it fits:
// a number of exactly `size` bytes, or a text of at most size - 1 characters,
// which `data` then holds zero-terminated also when the registry kept it
// without its terminator.
bool ReadStoredValue(HKEY key, const char* name, DWORD type, DWORD size, BYTE* data)
{
    DWORD storedType = REG_NONE;
    DWORD storedSize = size;
    if (RegQueryValueExA(key, name, nullptr, &storedType, data, &storedSize) != ERROR_SUCCESS ||
        storedType != type) {
        return false;
    }
    if (type != REG_SZ) {
        return storedSize == size;
    }
    size_t length = strnlen(reinterpret_cast<const char*>(data), storedSize);
    if (length >= size) {
        return false;
    }
    std::memset(data + length, 0, size - length);
    return true;
}

}  // namespace

void LoadSettings(GraphSettings& settings, HWND window)
{
    StoredSettings stored{};
    MakeDefaultSettings(stored.graph);
    stored.placement = {0, 0, 320, 200};

    HKEY key;
    bool keyOpened = RegOpenKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (keyOpened) {
        auto* record = reinterpret_cast<BYTE*>(&stored);
        for (const RegistryValue& value : REGISTRY_LAYOUT) {
            char nameBuffer[VALUE_TEXT_SIZE];
            BYTE data[TEXT_SIZE];
            if (!ReadStoredValue(key, ValueName(value, nameBuffer), value.type, value.size, data)) {
                continue;
            }
            // A code outside its enumeration keeps the default, so that the
            // caption and the painter always see one they know.
            int32_t code;
            std::memcpy(&code, data, sizeof code);
            if (value.acceptsCode == nullptr || value.acceptsCode(code)) {
                std::memcpy(record + value.field, data, value.size);
            }
        }
        ParseValueTexts(stored.graph);
        RegCloseKey(key);
    }
    settings = stored.graph;

    SetGraphMethod(settings.graphMethod, settings.graphMethod, settings.functionName);
    UpdateTitle(window, settings);
    SetGraphMethod(settings.connectMethod, settings.connectMethod, nullptr);
    CheckMenuItem(mainMenu, IDM_POINT_SONAR, MF_BYCOMMAND | (settings.pointSonar != 0 ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(mainMenu, IDM_GRID_LINES, MF_BYCOMMAND | (settings.gridLines != 0 ? MF_CHECKED : MF_UNCHECKED));

    if (keyOpened) {
        const WindowPlacement& p = stored.placement;
        MoveWindow(window, p.x, p.y, p.width, p.height, TRUE);
    }
    graphDirty = 1;
}

void SaveSettings(const GraphSettings& settings, HWND window)
{
    // Twice: a window minimised from the maximised state comes back maximised
    // after the first call, and only its normal rectangle is worth storing.
    ShowWindow(window, SW_RESTORE);
    ShowWindow(window, SW_RESTORE);
    RECT rect;
    GetWindowRect(window, &rect);

    StoredSettings stored;
    stored.placement = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    stored.graph = settings;

    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    const auto* record = reinterpret_cast<const BYTE*>(&stored);
    for (const RegistryValue& value : REGISTRY_LAYOUT) {
        char nameBuffer[VALUE_TEXT_SIZE];
        const BYTE* field = record + value.field;
        DWORD size = value.type == REG_SZ ? static_cast<DWORD>(std::strlen(reinterpret_cast<const char*>(field)) + 1)
                                          : value.size;
        RegSetValueExA(key, ValueName(value, nameBuffer), 0, value.type, field, size);
    }
    RegCloseKey(key);
}

void LoadCustomColors(COLORREF colors[CUSTOM_COLOR_COUNT])
{
    std::memcpy(colors, DEFAULT_CUSTOM_COLORS, sizeof DEFAULT_CUSTOM_COLORS);
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, CUSTOM_COLORS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        char name[15];
        wsprintfA(name, "Color Value %i", i);
        BYTE data[sizeof(COLORREF)];
        if (ReadStoredValue(key, name, REG_DWORD, sizeof data, data)) {
            std::memcpy(&colors[i], data, sizeof data);
        }
    }
    RegCloseKey(key);
}

void SaveCustomColors(const COLORREF colors[CUSTOM_COLOR_COUNT])
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, CUSTOM_COLORS_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        char name[15];
        wsprintfA(name, "Color Value %i", i);
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&colors[i]), sizeof colors[i]);
    }
    RegCloseKey(key);
}
