// The registry codec's reading half (app/RegistryCodec.h) and the settings key
// read through it: the registry half of LoadSettings, shared by the program
// and by the native renderer and fuzzer through app/RegistryCalls.h.
#pragma once

#include "app/RegistryCodec.h"

// Reads the stored value into `data` when its type is `type` and it fits:
// a number of exactly `size` bytes, or a text of at most size - 1 characters,
// which `data` then holds zero-terminated also when it was stored without
// its terminator. `data` has room for `size` bytes.
bool ReadStoredValue(HKEY key, const char* name, DWORD type, DWORD size, BYTE* data);

// Opens the settings key for reading and takes into `stored` every value of
// the layout that has its type and size (and, for a code, a known code); the
// rest of `stored` is left as it was. False when the key cannot be opened.
bool ReadSettingsKey(HINSTANCE instance, StoredSettings& stored);
