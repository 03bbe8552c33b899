// A registry export's lines applied to the program's keys: which keys and
// values are kept, the messages that name the file and the line, and the
// settings loaded from what is kept.
#include "app/RegistryExportSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/RegistryCodecReading.h"

namespace {

constexpr char CURRENT_USER[] = "HKEY_CURRENT_USER\\";
constexpr char HEADER_4[] = "REGEDIT4";
constexpr char HEADER_5[] = "Windows Registry Editor Version 5.00";

// The first line is the header, and only a header can follow the byte order
// mark: a longer first line is no export, whatever comes after it.
constexpr size_t MOST_HEADER_LINE = 256;
// The program reads at most 50 bytes of a value: a longer one is kept as its
// first 51, which the reader refuses just the same.
constexpr size_t MOST_KEPT = TEXT_SIZE + 1;
// At most this many characters of the file in a message, which stays one line.
constexpr size_t MOST_SHOWN = 120;
// The lines skipped that are told one by one; the rest are counted.
constexpr size_t MOST_WARNINGS = 20;

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares as SameRegistryName does, the beginning of `text` alone.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != Lower(prefix[i])) {
            return false;
        }
    }
    return true;
}

class Parser {
public:
    Parser(std::string path, std::vector<MemoryKey>& keys, std::vector<std::string>& warnings);

    bool Parse(const ByteSource& read, std::string& error);

private:
    // "FILE:LINE: message", one line of printable characters.
    std::string Located(const std::string& message) const;
    bool Fail(const std::string& message, std::string& error) const;
    std::string CannotRead(const ExportLineReader& reader) const;
    void Warn(const std::string& message);
    void Apply(const ExportEntry& entry, const ExportLine& line);
    void OpenKey(const std::string& path);
    void DeleteKey(const std::string& path);
    // The kept key of this path, added when there is none.
    int KeyOf(const std::string& path);
    // Where a value of this name goes: a place in the open key, or none.
    MemoryValue* PlaceOf(const std::string& name);

    std::string path_;
    std::vector<MemoryKey>& keys_;
    std::vector<std::string>& warnings_;
    // The keys kept, by their full paths, and the names of the values the program reads from each.
    std::vector<std::pair<std::string, std::vector<std::string>>> wanted_;
    std::string programKey_;
    std::string belowProgramKey_;  // its path and a backslash
    size_t lineNumber_ = 0;
    size_t skippedUntold_ = 0;
    bool keyOpen_ = false;  // values go to a key, kept or not
    int key_ = -1;          // the kept key that values go to, in keys_; none: -1
};

Parser::Parser(std::string path, std::vector<MemoryKey>& keys, std::vector<std::string>& warnings)
    : path_(std::move(path)), keys_(keys), warnings_(warnings)
{
    std::vector<std::string> settingsNames;
    for (const RegistryValue& value : REGISTRY_LAYOUT) {
        char buffer[VALUE_TEXT_SIZE];
        settingsNames.push_back(ValueName(value, nullptr, buffer));
    }
    std::vector<std::string> colorNames;
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        colorNames.push_back("Color Value " + std::to_string(i));
    }
    programKey_ = std::string(CURRENT_USER) + SETTINGS_KEY;
    belowProgramKey_ = programKey_ + "\\";
    wanted_.push_back({programKey_, settingsNames});
    wanted_.push_back({std::string(CURRENT_USER) + CUSTOM_COLORS_KEY, colorNames});
}

std::string Parser::Located(const std::string& message) const
{
    std::string shown = message.substr(0, MOST_SHOWN);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    if (message.size() > MOST_SHOWN) {
        shown += "...";
    }
    return path_ + ":" + std::to_string(lineNumber_) + ": " + shown;
}

bool Parser::Fail(const std::string& message, std::string& error) const
{
    error = Located(message);
    return false;
}

std::string Parser::CannotRead(const ExportLineReader& reader) const
{
    return "cannot read \"" + path_ + "\": " + std::strerror(reader.ReadErrno());
}

void Parser::Warn(const std::string& message)
{
    if (warnings_.size() < MOST_WARNINGS) {
        warnings_.push_back(Located(message));
    } else {
        ++skippedUntold_;
    }
}

bool Parser::Parse(const ByteSource& read, std::string& error)
{
    ExportLineReader reader(read);
    ExportLine line;
    lineNumber_ = 1;
    const ExportLineReader::Got got = reader.Next(line, MOST_HEADER_LINE);
    if (got == ExportLineReader::Got::ReadError) {
        error = CannotRead(reader);
        return false;
    }
    if (got == ExportLineReader::Got::OddByte) {
        return Fail("the file ends inside a UTF-16 character", error);
    }
    const ExportHeader header = got == ExportLineReader::Got::Line ? ReadExportHeader(line.text) : ExportHeader::None;
    if (header == ExportHeader::BlankAfter) {
        return Fail("blanks after the header, with which regedit imports nothing", error);
    }
    if (header == ExportHeader::None) {
        return Fail(std::string("not a registry export (its first line is neither \"") + HEADER_4 + "\" nor \"" +
                        HEADER_5 + "\")",
                    error);
    }
    ExportGrammar grammar;
    grammar.unicode = header == ExportHeader::Version5;
    grammar.mostKept = MOST_KEPT;
    ExportEntry entry;
    for (;;) {
        ++lineNumber_;
        switch (reader.Next(line, MOST_LINE)) {
        case ExportLineReader::Got::Line:
            ReadExportLine(line, grammar, entry);
            break;
        case ExportLineReader::Got::End:
            EndExport(grammar, entry);
            if (entry.does == ExportEntry::Does::Refuse) {
                return Fail(entry.message, error);
            }
            if (skippedUntold_ > 0) {
                warnings_.push_back(path_ + ": " + std::to_string(skippedUntold_) + " more lines skipped");
            }
            return true;
        case ExportLineReader::Got::TooLong:
            return Fail("a line longer than " + std::to_string(MOST_LINE) + " characters", error);
        case ExportLineReader::Got::OddByte:
            return Fail("the file ends inside a UTF-16 character", error);
        case ExportLineReader::Got::ReadError:
            error = CannotRead(reader);
            return false;
        }
        if (entry.does == ExportEntry::Does::Refuse) {
            return Fail(entry.message, error);
        }
        if (!entry.message.empty()) {
            Warn(entry.message);
        }
        Apply(entry, line);
    }
}

int Parser::KeyOf(const std::string& path)
{
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (SameRegistryName(keys_[i].path, path)) {
            return static_cast<int>(i);
        }
    }
    keys_.push_back({path, {}});
    return static_cast<int>(keys_.size() - 1);
}

void Parser::OpenKey(const std::string& path)
{
    keyOpen_ = true;
    key_ = -1;
    // regedit creates a key's parents: a key below the program's makes the
    // program's exist, and the program then reads its defaults from it.
    if (StartsWithIgnoringCase(path, belowProgramKey_)) {
        KeyOf(programKey_);
    }
    // Only the program's keys are kept; the file may hold a whole hive.
    for (const auto& [wantedPath, names] : wanted_) {
        if (SameRegistryName(wantedPath, path)) {
            key_ = KeyOf(path);
            return;
        }
    }
}

void Parser::DeleteKey(const std::string& path)
{
    keyOpen_ = false;
    key_ = -1;
    // The key and everything below it.
    const std::string below = path + "\\";
    for (size_t i = keys_.size(); i-- > 0;) {
        const std::string& candidate = keys_[i].path;
        if (SameRegistryName(candidate, path) || StartsWithIgnoringCase(candidate, below)) {
            keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

MemoryValue* Parser::PlaceOf(const std::string& name)
{
    if (key_ < 0) {
        return nullptr;
    }
    MemoryKey& key = keys_[static_cast<size_t>(key_)];
    for (const auto& [path, names] : wanted_) {
        if (!SameRegistryName(path, key.path)) {
            continue;
        }
        bool read = false;
        for (const std::string& wanted : names) {
            read = read || SameRegistryName(wanted, name);
        }
        if (!read) {
            return nullptr;
        }
    }
    for (MemoryValue& value : key.values) {
        if (SameRegistryName(value.name, name)) {
            return &value;
        }
    }
    key.values.push_back({name, REG_BINARY, {}});
    return &key.values.back();
}

void Parser::Apply(const ExportEntry& entry, const ExportLine& line)
{
    switch (entry.does) {
    case ExportEntry::Does::OpenKey:
        OpenKey(entry.path);
        return;
    case ExportEntry::Does::CloseKey:
        keyOpen_ = false;
        key_ = -1;
        return;
    case ExportEntry::Does::DeleteKey:
        DeleteKey(entry.path);
        return;
    case ExportEntry::Does::SetValue:
    case ExportEntry::Does::DeleteValue:
        break;
    case ExportEntry::Does::Nothing:
    case ExportEntry::Does::Refuse:
        return;
    }
    if (!keyOpen_) {
        Warn("skipped: a value outside any key, which regedit sets nowhere: " + line.text);
        return;
    }
    MemoryValue* place = PlaceOf(entry.name);
    if (place == nullptr) {
        return;  // not one the program reads, or under a key it does not read
    }
    if (entry.does == ExportEntry::Does::DeleteValue) {
        std::vector<MemoryValue>& values = keys_[static_cast<size_t>(key_)].values;
        values.erase(values.begin() + (place - values.data()));
        return;
    }
    place->type = entry.type;
    place->data.assign(entry.data.begin(), entry.data.end());
}

// The settings the program loads from `keys`, an export's.
bool SettingsOf(const std::string& path, std::vector<MemoryKey>& keys, GraphSettings& settings, std::string& error)
{
    memoryRegistry.clear();
    for (MemoryKey& key : keys) {
        if (StartsWithIgnoringCase(key.path, CURRENT_USER)) {
            memoryRegistry.push_back({key.path.substr(std::strlen(CURRENT_USER)), std::move(key.values)});
        }
    }
    StoredSettings stored{};
    MakeDefaultSettings(stored.graph);
    stored.placement = {0, 0, 320, 200};
    if (!ReadSettingsKey(nullptr, stored)) {
        error = path + ": holds no key [" + CURRENT_USER + SETTINGS_KEY + "]";
        return false;
    }
    settings = stored.graph;
    std::snprintf(settings.functionName, sizeof settings.functionName, "%s", FunctionName(settings.graphMethod));
    return true;
}

}  // namespace

bool ParseRegistryExport(const std::string& path, const ByteSource& read, std::vector<MemoryKey>& keys,
                         std::string& error, std::vector<std::string>& warnings)
{
    keys.clear();
    warnings.clear();
    return Parser(path, keys, warnings).Parse(read, error);
}

bool ParseRegistryExport(const std::string& path, const std::string& bytes, std::vector<MemoryKey>& keys,
                         std::string& error, std::vector<std::string>& warnings)
{
    size_t at = 0;
    const ByteSource read = [&](char* buffer, size_t size) {
        const size_t count = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, count);
        at += count;
        return static_cast<ptrdiff_t>(count);
    };
    return ParseRegistryExport(path, read, keys, error, warnings);
}

bool ReadRegistryExport(const std::string& path, std::vector<MemoryKey>& keys, std::string& error,
                        std::vector<std::string>& warnings)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        keys.clear();
        warnings.clear();
        error = "cannot read \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    const ByteSource read = [file](char* buffer, size_t size) {
        const size_t got = std::fread(buffer, 1, size, file);
        return got == 0 && std::ferror(file) ? ptrdiff_t{-1} : static_cast<ptrdiff_t>(got);
    };
    const bool parsed = ParseRegistryExport(path, read, keys, error, warnings);
    std::fclose(file);
    return parsed;
}

bool LoadExportedSettings(const std::string& path, GraphSettings& settings, std::string& error,
                          std::vector<std::string>& warnings)
{
    std::vector<MemoryKey> keys;
    return ReadRegistryExport(path, keys, error, warnings) && SettingsOf(path, keys, settings, error);
}

bool LoadExportedSettings(const std::string& path, const std::string& bytes, GraphSettings& settings,
                          std::string& error, std::vector<std::string>& warnings)
{
    std::vector<MemoryKey> keys;
    return ParseRegistryExport(path, bytes, keys, error, warnings) && SettingsOf(path, keys, settings, error);
}
