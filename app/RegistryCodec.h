// The registry's codec for the settings store skeleton (app/SettingsStore.h):
// the keys under HKEY_CURRENT_USER, each value stored with the type and size
// of its layout row. The reading half (app/RegistryCodecReading.cpp) builds
// natively too, over app/RegistryCalls.h; the writing half
// (app/RegistryCodecWriting.cpp) is the Windows program's.
#pragma once

#include "app/RegistryLayout.h"

struct RegistryCodec {
    using Stored = StoredSettings;
    using Key = HKEY;
    static inline const auto& LAYOUT = REGISTRY_LAYOUT;

    static bool OpenToRead(const char* path, HKEY& key);
    static void Close(HKEY key);
    // Takes the value when it has the row's type and size (and, for a code,
    // a known code); otherwise the field keeps what it held.
    static void Read(HKEY key, const RegistryValue& value, HINSTANCE instance, BYTE* record);
    static bool ReadColor(HKEY key, const char* name, DWORD& color);

#ifdef _WIN32
    static bool OpenToWrite(const char* path, HKEY& key);
    // A text is stored with its length plus one, its terminating zero with it.
    static void Write(HKEY key, const RegistryValue& value, HINSTANCE instance, const BYTE* record);
    static void WriteColor(HKEY key, const char* name, DWORD color);
#endif
};
