// libFuzzer target: the settings key's reader on any stored values (names of
// the layout or others, any type, size and bytes), read through the in-memory
// registry with the same code as the program's LoadSettings.
//
// Input: one byte whose lowest bit says whether the key exists, then values,
// each a name byte (below 28: that value of the layout; otherwise a length
// byte and that many bytes of name), a type of 4 bytes, a size of 2 bytes
// (little-endian) and as many bytes of data as there are left, up to the size.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/ValueTexts.h"
#include "app/native/MemoryRegistry.h"
#include "app/RegistryCodecReading.h"

namespace {

struct Input {
    const uint8_t* data;
    size_t size;

    size_t Take(void* out, size_t wanted)
    {
        const size_t n = wanted < size ? wanted : size;
        if (n != 0) {
            std::memcpy(out, data, n);
        }
        data += n;
        size -= n;
        return n;
    }
};

std::string LayoutName(const RegistryValue& value)
{
    char buffer[VALUE_TEXT_SIZE];
    return ValueName(value, nullptr, buffer);
}

void Require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

// What the field of `value` must hold after reading: the stored bytes when
// the first value of that name has the layout's type and fits, else the old field.
void ExpectField(const RegistryValue& value, const MemoryKey& key, const BYTE* before, const BYTE* after)
{
    const std::string name = LayoutName(value);
    const MemoryValue* stored = nullptr;
    for (const MemoryValue& candidate : key.values) {
        if (SameRegistryName(candidate.name, name)) {
            stored = &candidate;
            break;
        }
    }
    BYTE expected[TEXT_SIZE];
    std::memcpy(expected, before, value.size);
    if (stored != nullptr && stored->type == value.type) {
        const size_t size = stored->data.size();
        if (value.type != REG_SZ) {
            int32_t code = 0;
            if (size == NUMBER_SIZE) {
                std::memcpy(&code, stored->data.data(), sizeof code);
            }
            if (size == NUMBER_SIZE && (value.acceptsCode == nullptr || value.acceptsCode(code))) {
                std::memcpy(expected, stored->data.data(), NUMBER_SIZE);
            }
        } else if (size <= TEXT_SIZE) {
            size_t length = 0;
            while (length < size && stored->data[length] != 0) {
                ++length;
            }
            if (length < TEXT_SIZE) {
                std::memset(expected, 0, TEXT_SIZE);
                if (length != 0) {
                    std::memcpy(expected, stored->data.data(), length);
                }
            }
        }
    }
    Require(std::memcmp(expected, after, value.size) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input{data, size};
    uint8_t flags = 0;
    input.Take(&flags, 1);
    memoryRegistry.clear();
    MemoryKey key{SETTINGS_KEY, {}};
    while (input.size != 0) {
        uint8_t selector = 0;
        input.Take(&selector, 1);
        MemoryValue value;
        if (selector < REGISTRY_VALUE_COUNT) {
            value.name = LayoutName(REGISTRY_LAYOUT[selector]);
        } else {
            uint8_t length = 0;
            input.Take(&length, 1);
            value.name.resize(length);
            value.name.resize(input.Take(value.name.data(), length));
        }
        uint32_t type = 0;
        input.Take(&type, sizeof type);
        value.type = type;
        uint16_t dataSize = 0;
        input.Take(&dataSize, sizeof dataSize);
        value.data.resize(dataSize);
        value.data.resize(input.Take(value.data.data(), dataSize));
        key.values.push_back(std::move(value));
    }
    const bool keyExists = (flags & 1) != 0;
    if (keyExists) {
        memoryRegistry.push_back(key);
    }

    StoredSettings before{};
    MakeDefaultSettings(before.graph);
    before.placement = {0, 0, 320, 200};
    StoredSettings after = before;
    Require(ReadSettingsKey(nullptr, after) == keyExists);
    if (!keyExists) {
        Require(std::memcmp(&before, &after, sizeof before) == 0);
        return 0;
    }
    const auto* b = reinterpret_cast<const BYTE*>(&before);
    const auto* a = reinterpret_cast<const BYTE*>(&after);
    for (const RegistryValue& value : REGISTRY_LAYOUT) {
        ExpectField(value, key, b + value.field, a + value.field);
    }
    // What the rest of the program counts on, whatever was stored.
    for (const char* text : after.graph.valueTexts) {
        Require(strnlen(text, VALUE_TEXT_SIZE) < static_cast<size_t>(VALUE_TEXT_SIZE));
    }
    Require(IsFunctionCode(after.graph.graphMethod));
    Require(IsConnectionCode(after.graph.connectMethod));
    Require(std::memcmp(after.graph.functionName, before.graph.functionName, sizeof before.graph.functionName) == 0);
    Require(std::memcmp(after.graph.values, before.graph.values, sizeof before.graph.values) == 0);
    ParseValueTexts(after.graph);
    return 0;
}
