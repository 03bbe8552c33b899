// libFuzzer target: registry export files of any bytes, parsed as
// curvello-render --settings parses them and, when they parse, read as the
// program reads its key. A refusal is one line that names the file, and so
// is each line skipped; what is read keeps every text zero-terminated within
// its 49 characters. The same file read in pieces of one to seven bytes, as a
// pipe may hand it out, with its line ends all made CR or all LF, or (an ANSI
// file) written in UTF-16 instead, gives the same keys, skips and refusal.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/ValueTexts.h"
#include "app/RegistryCodecReading.h"
#include "app/RegistryExportSettings.h"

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

// One line that names the file.
void RequireMessage(const std::string& message)
{
    Require(message.compare(0, std::strlen(FILE_NAME) + 1, std::string(FILE_NAME) + ":") == 0);
    for (char c : message) {
        Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    }
    Require(message.size() < 400);
}

// Every line end (CR LF, LF or CR) made `end`.
std::string WithLineEnds(const std::string& bytes, char end)
{
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            out += end;
            i += bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        } else {
            out += bytes[i];
        }
    }
    return out;
}

// Code page 1252 at 0x80 to 0x9F (the MBTABLE of Microsoft's bestfit1252.txt);
// the rest of it is Latin-1.
constexpr uint16_t CP1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// An ANSI file's characters written in UTF-16 with its byte order mark.
std::string InUtf16(const std::string& bytes)
{
    std::string out = "\xFF\xFE";
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const uint16_t unit = byte >= 0x80 && byte < 0xA0 ? CP1252_HIGH[byte - 0x80] : byte;
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

struct Reading {
    bool parsed = false;
    std::vector<MemoryKey> keys;
    std::string error;
    std::vector<std::string> warnings;
};

Reading Read(const std::string& bytes)
{
    Reading reading;
    reading.parsed = ParseRegistryExport(FILE_NAME, bytes, reading.keys, reading.error, reading.warnings);
    return reading;
}

void RequireSame(const Reading& a, const Reading& b)
{
    Require(a.parsed == b.parsed && a.error == b.error && a.warnings == b.warnings && SameKeys(a.keys, b.keys));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Reading whole = Read(bytes);

    size_t at = 0;
    size_t piece = 0;
    const ByteSource inPieces = [&](char* buffer, size_t most) {
        const size_t count = std::min({most, bytes.size() - at, piece++ % 7 + 1});
        std::memcpy(buffer, bytes.data() + at, count);
        at += count;
        return static_cast<ptrdiff_t>(count);
    };
    Reading pieces;
    pieces.parsed = ParseRegistryExport(FILE_NAME, inPieces, pieces.keys, pieces.error, pieces.warnings);
    RequireSame(whole, pieces);

    if (bytes.compare(0, 2, "\xFF\xFE") != 0) {
        RequireSame(whole, Read(WithLineEnds(bytes, '\r')));
        RequireSame(whole, Read(WithLineEnds(bytes, '\n')));
        RequireSame(whole, Read(InUtf16(bytes)));
    }

    const bool parsed = whole.parsed;
    const std::vector<MemoryKey>& keys = whole.keys;
    const std::string& error = whole.error;
    if (!parsed) {
        RequireMessage(error);
        return 0;
    }
    for (const std::string& warning : whole.warnings) {
        RequireMessage(warning);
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
