// The in-memory registry's calls. Keys are handed out as their index in
// memoryRegistry plus a base, so that any other handle is refused.
#include "app/native/MemoryRegistry.h"

#include <algorithm>
#include <cstring>

#include "model/GraphSettings.h"

// A handle is only a position in this list, so inserting, removing or reordering keys changes what
// open handles refer to.
std::vector<MemoryKey> memoryRegistry;

namespace {

// The first key gets 0x1000 and the third 0x1002; a null handle never matches a key.
constexpr uintptr_t HANDLE_BASE = 0x1000;

// What the registry leaves in a buffer that was too small: not the value.
constexpr BYTE UNDEFINED_BYTE = 0xA5;

// Bytes outside A to Z pass unchanged, whatever the locale.
unsigned char Lower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

MemoryKey* KeyOf(HKEY key)
{
    const auto handle = reinterpret_cast<uintptr_t>(key);
    // The lower bound is tested first, as the unsigned subtraction would wrap below it.
    if (handle < HANDLE_BASE || handle - HANDLE_BASE >= memoryRegistry.size()) {
        return nullptr;
    }
    return &memoryRegistry[handle - HANDLE_BASE];
}

}  // namespace

bool SameRegistryName(const std::string& a, const std::string& b)
{
    // Equal lengths also keep b[i] in range below.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(static_cast<unsigned char>(a[i])) != Lower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Paths are compared whole: a parent opens only if it is listed itself. `key` is written only on
// success.
LONG RegOpenKeyExA(HKEY root, const char* path, DWORD, REGSAM, HKEY* key)
{
    if (root != HKEY_CURRENT_USER || path == nullptr || key == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    for (size_t i = 0; i < memoryRegistry.size(); ++i) {
        if (SameRegistryName(memoryRegistry[i].path, path)) {
            *key = reinterpret_cast<HKEY>(HANDLE_BASE + i);
            return ERROR_SUCCESS;
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    const MemoryKey* memoryKey = KeyOf(key);
    if (memoryKey == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    // A null name asks for the key's default value, held under "".
    const std::string wanted = name != nullptr ? name : "";
    for (const MemoryValue& value : memoryKey->values) {
        if (!SameRegistryName(value.name, wanted)) {
            continue;
        }
        // The type is reported even when the data turns out not to fit.
        if (type != nullptr) {
            *type = value.type;
        }
        const auto stored = static_cast<DWORD>(value.data.size());
        // Without a buffer the call only reports the size.
        if (data == nullptr) {
            if (size != nullptr) {
                *size = stored;
            }
            return ERROR_SUCCESS;
        }
        if (size == nullptr) {
            return ERROR_INVALID_HANDLE;
        }
        // A 6-byte value asked for with 4 bytes of room fills those 4 with 0xA5 and reports size
        // 6, so a caller that ignores the error cannot mistake them for the value.
        if (*size < stored) {
            std::memset(data, UNDEFINED_BYTE, *size);
            *size = stored;
            return ERROR_MORE_DATA;
        }
        // An empty vector's data() may be null, which memcpy must not be given.
        if (stored != 0) {
            std::memcpy(data, value.data.data(), stored);
        }
        *size = stored;
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

// Nothing is released, so a closed handle still works.
LONG RegCloseKey(HKEY key)
{
    return KeyOf(key) != nullptr ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

int LoadStringA(HINSTANCE, UINT number, char* buffer, int size)
{
    const char* text = LookUpString(static_cast<int32_t>(number));
    if (text == nullptr || buffer == nullptr || size <= 0) {
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    // One byte is kept for the terminator: "Colors" with size 5 becomes "Colo", and 4 is returned.
    const size_t length = std::min(std::strlen(text), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}
