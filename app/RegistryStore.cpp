// The registry store: the settings key read and written through the store
// skeleton with the registry's codec (app/RegistryCodecReading.cpp reads,
// app/RegistryCodecWriting.cpp writes).
#include "app/RegistryStore.h"

#include "app/RegistryCodec.h"
#include "app/RegistryCodecReading.h"
#include "app/SettingsStore.h"

#include <cstring>

// The custom colour functions pass COLORREF arrays to store templates that take DWORD arrays, so
// the two sizes must agree.
static_assert(sizeof(COLORREF) == sizeof(DWORD));

bool ReadRegistrySettings(HINSTANCE instance, GraphSettings& settings, WindowPlacement& placement)
{
    // Starts from the caller's values, so a field the key does not supply keeps what was passed
    // in.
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

void LoadCustomColors(COLORREF colors[CUSTOM_COLOR_COUNT])
{
    // The defaults are filled in first, so a missing key or colour leaves its default.
    ReadCustomColorsStore<RegistryCodec>(colors);
}

void SaveCustomColors(const COLORREF colors[CUSTOM_COLOR_COUNT])
{
    WriteCustomColorsStore<RegistryCodec>(colors);
}

namespace {
constexpr char SAVE_FOLDER_VALUE[] = "Save Folder";
}

void LoadSaveFolder(char (&folder)[MAX_PATH])
{
    folder[0] = '\0';
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    DWORD type = REG_NONE;
    // Holds back one byte for the zero added below: with MAX_PATH 260, at most 259 bytes are read.
    DWORD size = sizeof folder - 1;
    if (RegQueryValueExA(key, SAVE_FOLDER_VALUE, nullptr, &type, reinterpret_cast<BYTE*>(folder), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ) {
        // A text too long makes the call put the needed length in `size`, which would index past
        // the buffer; zero also drops bytes of another type.
        size = 0;
    }
    // "C:\Pics" stored without its zero gives size 7, so folder[7] ends it.
    folder[size] = '\0';  // a stored text need not end with its zero
    RegCloseKey(key);
}

void StoreSaveFolder(const char* folder)
{
    HKEY key;
    // Opens the key or creates it, so a folder can be stored before any settings.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExA(key, SAVE_FOLDER_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder),
                   static_cast<DWORD>(std::strlen(folder) + 1));
    RegCloseKey(key);
}
