// libFuzzer target: registry export files of any bytes, parsed as
// curvello-render --settings parses them and, when they parse, read as the
// program reads its key. A refusal is one line that names the file; what is
// read keeps every text zero-terminated within its 49 characters.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/ValueTexts.h"
#include "app/SettingsReader.h"
#include "tools/render/RegistryExport.h"

namespace {

constexpr char FILE_NAME[] = "input.reg";

void Require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<MemoryKey> keys;
    std::string error;
    if (!ParseRegistryExport(FILE_NAME, bytes, keys, error)) {
        Require(error.compare(0, std::strlen(FILE_NAME) + 1, std::string(FILE_NAME) + ":") == 0);
        for (char c : error) {
            Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        }
        Require(error.size() < 400);
        return 0;
    }
    for (const MemoryKey& key : keys) {
        Require(!key.path.empty());
        for (size_t i = 0; i < key.values.size(); ++i) {
            for (size_t j = i + 1; j < key.values.size(); ++j) {
                Require(!SameRegistryName(key.values[i].name, key.values[j].name));
            }
        }
    }
    memoryRegistry.clear();
    for (const MemoryKey& key : keys) {
        const std::string prefix = "HKEY_CURRENT_USER\\";
        if (key.path.size() > prefix.size() && SameRegistryName(key.path.substr(0, prefix.size()), prefix)) {
            memoryRegistry.push_back({key.path.substr(prefix.size()), key.values});
        }
    }
    StoredSettings stored{};
    MakeDefaultSettings(stored.graph);
    ReadSettingsKey(nullptr, stored);
    for (const char* text : stored.graph.valueTexts) {
        Require(strnlen(text, VALUE_TEXT_SIZE) < static_cast<size_t>(VALUE_TEXT_SIZE));
    }
    Require(IsFunctionCode(stored.graph.graphMethod) && IsConnectionCode(stored.graph.connectMethod));
    ParseValueTexts(stored.graph);
    return 0;
}
