// The registry store: the settings key read by the shared reader
// (app/SettingsReader.h) and written here, through the store skeleton.
#include "app/Settings.h"

#include <cstring>

#include "app/SettingsReader.h"
#include "app/SettingsStore.h"

// The colour functions below pass COLORREF arrays to a store that takes DWORDs.
static_assert(sizeof(COLORREF) == sizeof(DWORD));

// Opens the key if it exists and otherwise creates it, with any missing parent keys, so a first
// save needs no setup.
bool RegistryCodec::OpenToWrite(const char* path, HKEY& key)
{
    return RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr) == ERROR_SUCCESS;
}

void RegistryCodec::Write(HKEY key, const RegistryValue& value, HINSTANCE instance, const BYTE* record)
{
    char nameBuffer[VALUE_TEXT_SIZE];
    const BYTE* field = record + value.field;
    // The text "10" is stored as 3 bytes, whatever the field holds after its terminator; strlen
    // needs that terminator to be there.
    DWORD size =
        value.type == REG_SZ ? static_cast<DWORD>(std::strlen(reinterpret_cast<const char*>(field)) + 1) : value.size;
    RegSetValueExA(key, ValueName(value, instance, nameBuffer), 0, value.type, field, size);
}

void RegistryCodec::WriteColor(HKEY key, const char* name, DWORD color)
{
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&color), sizeof color);
}

bool ReadRegistrySettings(HINSTANCE instance, GraphSettings& settings, WindowPlacement& placement)
{
    // Starting from the caller's records lets a missing or rejected value keep what the caller
    // had; working on a copy leaves both untouched on failure.
    StoredSettings stored = {placement, settings};
    if (!ReadSettingsKey(instance, stored)) {
        return false;
    }
    settings = stored.graph;
    placement = stored.placement;
    return true;
}

void WriteRegistrySettings(HINSTANCE instance, const GraphSettings& settings, const WindowPlacement& placement)
{
    WriteSettingsStore<RegistryCodec>(instance, StoredSettings{placement, settings});
}

// The defaults are filled in first, so all sixteen entries are set even when no key exists.
void LoadCustomColors(COLORREF colors[CUSTOM_COLOR_COUNT])
{
    ReadCustomColorsStore<RegistryCodec>(colors);
}

void SaveCustomColors(const COLORREF colors[CUSTOM_COLOR_COUNT])
{
    WriteCustomColorsStore<RegistryCodec>(colors);
}
