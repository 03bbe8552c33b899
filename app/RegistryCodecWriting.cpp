// The registry codec's writing half (app/RegistryCodec.h), the Windows
// program's: each value stored with the type and size of its layout row.
#include <cstring>

#include "app/RegistryCodec.h"

bool RegistryCodec::OpenToWrite(const char* path, HKEY& key)
{
    return RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr) == ERROR_SUCCESS;
}

void RegistryCodec::Write(HKEY key, const RegistryValue& value, HINSTANCE instance, const BYTE* record)
{
    char nameBuffer[VALUE_TEXT_SIZE];
    const BYTE* field = record + value.field;
    DWORD size =
        value.type == REG_SZ ? static_cast<DWORD>(std::strlen(reinterpret_cast<const char*>(field)) + 1) : value.size;
    RegSetValueExA(key, ValueName(value, instance, nameBuffer), 0, value.type, field, size);
}

void RegistryCodec::WriteColor(HKEY key, const char* name, DWORD color)
{
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&color), sizeof color);
}
