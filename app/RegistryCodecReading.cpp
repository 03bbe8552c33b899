// The registry codec's reading half: the settings key read value by value, in
// the layout's order; a value of another type or size, or an unknown code,
// keeps what the record held.
#include "app/RegistryCodecReading.h"

#include <cstring>

#include "app/SettingsStore.h"

bool ReadStoredValue(HKEY key, const char* name, DWORD type, DWORD size, BYTE* data)
{
    DWORD storedType = REG_NONE;
    DWORD storedSize = size;
    if (RegQueryValueExA(key, name, nullptr, &storedType, data, &storedSize) != ERROR_SUCCESS || storedType != type) {
        return false;
    }
    if (type != REG_SZ) {
        return storedSize == size;
    }
    // The registry may hand out a size beyond what it copied; never look past
    // the buffer.
    if (storedSize > size) {
        return false;
    }
    size_t length = strnlen(reinterpret_cast<const char*>(data), storedSize);
    if (length >= size) {
        return false;
    }
    std::memset(data + length, 0, size - length);
    return true;
}

bool RegistryCodec::OpenToRead(const char* path, HKEY& key)
{
    return RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) == ERROR_SUCCESS;
}

void RegistryCodec::Close(HKEY key)
{
    RegCloseKey(key);
}

void RegistryCodec::Read(HKEY key, const RegistryValue& value, HINSTANCE instance, BYTE* record)
{
    char nameBuffer[VALUE_TEXT_SIZE];
    BYTE data[TEXT_SIZE];
    if (!ReadStoredValue(key, ValueName(value, instance, nameBuffer), value.type, value.size, data)) {
        return;
    }
    // A code outside its enumeration keeps the default, so that the caption
    // and the painter always see one they know.
    int32_t code;
    std::memcpy(&code, data, sizeof code);
    if (value.acceptsCode == nullptr || value.acceptsCode(code)) {
        std::memcpy(record + value.field, data, value.size);
    }
}

bool RegistryCodec::ReadColor(HKEY key, const char* name, DWORD& color)
{
    BYTE data[sizeof color];
    if (!ReadStoredValue(key, name, REG_DWORD, sizeof data, data)) {
        return false;
    }
    std::memcpy(&color, data, sizeof data);
    return true;
}

bool ReadSettingsKey(HINSTANCE instance, StoredSettings& stored)
{
    return ReadSettingsStore<RegistryCodec>(instance, stored);
}
