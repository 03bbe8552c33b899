// libFuzzer target: registry export files of any bytes, parsed as
// curvello-render --settings parses them and, when they parse, read as the
// program reads its key. A refusal is one line that names the file; what is
// read keeps every text zero-terminated within its 49 characters. The file
// read in pieces of one to seven bytes, as a pipe may hand it out, gives
// the same keys or the same refusal.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/ValueTexts.h"
#include "app/RegistryCodecReading.h"
#include "tools/render/RegistryExport.h"

namespace {

constexpr char FILE_NAME[] = "input.reg";

void Require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

bool SameKeys(const std::vector<MemoryKey>& a, const std::vector<MemoryKey>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].path != b[i].path || a[i].values.size() != b[i].values.size()) {
            return false;
        }
        for (size_t j = 0; j < a[i].values.size(); ++j) {
            const MemoryValue& x = a[i].values[j];
            const MemoryValue& y = b[i].values[j];
            if (x.name != y.name || x.type != y.type || x.data != y.data) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<MemoryKey> keys;
    std::string error;
    const bool parsed = ParseRegistryExport(FILE_NAME, bytes, keys, error);

    size_t at = 0;
    size_t piece = 0;
    const ByteSource inPieces = [&](char* buffer, size_t most) {
        const size_t count = std::min({most, bytes.size() - at, piece++ % 7 + 1});
        std::memcpy(buffer, bytes.data() + at, count);
        at += count;
        return static_cast<ptrdiff_t>(count);
    };
    std::vector<MemoryKey> keysInPieces;
    std::string errorInPieces;
    Require(ParseRegistryExport(FILE_NAME, inPieces, keysInPieces, errorInPieces) == parsed);
    Require(errorInPieces == error && SameKeys(keys, keysInPieces));

    if (!parsed) {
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
