// The registry store: the settings key read and written through the store
// skeleton with the registry's codec (app/RegistryCodecReading.cpp reads,
// app/RegistryCodecWriting.cpp writes).
#include "app/RegistryStore.h"

#include "app/RegistryCodec.h"
#include "app/RegistryCodecReading.h"
#include "app/SettingsStore.h"

static_assert(sizeof(COLORREF) == sizeof(DWORD));

bool ReadRegistrySettings(HINSTANCE instance, GraphSettings& settings, WindowPlacement& placement)
{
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
    ReadCustomColorsStore<RegistryCodec>(colors);
}

void SaveCustomColors(const COLORREF colors[CUSTOM_COLOR_COUNT])
{
    WriteCustomColorsStore<RegistryCodec>(colors);
}
