// Settings, window placement and custom colours in HKEY_CURRENT_USER. The key
// is opened and closed within each operation; failures are silent.
#include "shell/Settings.h"

#include <cstring>

#include "model/ValueTexts.h"
#include "shell/SettingsReader.h"
#include "shell/ShellState.h"

void LoadSettings(GraphSettings& settings, HWND window)
{
    StoredSettings stored{};
    MakeDefaultSettings(stored.graph);
    stored.placement = {0, 0, 320, 200};

    bool keyOpened = ReadSettingsKey(appInstance, stored);
    if (keyOpened) {
        ParseValueTexts(stored.graph);
    }
    settings = stored.graph;
    ShowLoadedSettings(settings, window, keyOpened ? &stored.placement : nullptr);
}

void SaveSettings(const GraphSettings& settings, HWND window)
{
    const RECT rect = RestoredWindowRect(window);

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
        RegSetValueExA(key, ValueName(value, appInstance, nameBuffer), 0, value.type, field, size);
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
