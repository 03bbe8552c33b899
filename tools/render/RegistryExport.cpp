// Reading a registry export file: the text decoded to the ANSI characters
// that the registry's ANSI calls would give, split into lines (a hex value
// goes on over lines that end with a backslash), each line a comment, a key
// or a value.
#include "tools/render/RegistryExport.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <sstream>

#include "shell/SettingsReader.h"

namespace {

constexpr char HEADER_4[] = "REGEDIT4";
constexpr char HEADER_5[] = "Windows Registry Editor Version 5.00";
constexpr char CURRENT_USER[] = "HKEY_CURRENT_USER\\";

// Windows-1252 at 0x80 to 0x9F; the rest of the code page is Latin-1, and
// what it lacks becomes '?', as WideCharToMultiByte makes it.
constexpr char16_t CP1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char AnsiOf(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<char>(unit);
    }
    for (size_t i = 0; i < std::size(CP1252_HIGH); ++i) {
        if (CP1252_HIGH[i] == unit) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// UTF-16 code units to ANSI characters; a surrogate pair is one character.
std::string AnsiOf(const std::u16string& units)
{
    std::string text;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            ++i;
            text += '?';
        } else {
            text += AnsiOf(unit);
        }
    }
    return text;
}

std::u16string UnitsOf(const std::string& bytes, size_t start, bool bigEndian)
{
    std::u16string units;
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return units;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    return text.size() >= length && SameRegistryName(text.substr(0, length), prefix);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// One to `most` hexadecimal digits, the whole text.
bool ParseHex(const std::string& text, size_t most, uint32_t& number)
{
    if (text.empty() || text.size() > most) {
        return false;
    }
    number = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return false;
        }
        number = number << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

class Parser {
public:
    Parser(std::string path, std::vector<MemoryKey>& keys) : path_(std::move(path)), keys_(keys) {}

    bool Parse(const std::string& bytes, std::string& error);

private:
    bool Fail(const std::string& message);
    bool ParseLine(const std::string& line);
    bool ParseKey(const std::string& line);
    bool ParseValue(const std::string& line);
    // A quoted text from text[at], which is the opening quote; `at` ends behind the closing one.
    bool ParseQuoted(const std::string& text, size_t& at, std::string& out);
    bool ParseData(const std::string& text, MemoryValue& value, bool& remove);
    bool ParseHexBytes(const std::string& text, std::string& bytes);

    std::string path_;
    std::vector<MemoryKey>& keys_;
    std::vector<std::string> lines_;
    size_t next_ = 0;               // the line after the one being parsed
    std::string error_;
    size_t lineNumber_ = 0;
    bool unicode_ = false;          // version 5: string data in hex is UTF-16
    MemoryKey* key_ = nullptr;      // the key that values go to; none after a deletion
    bool inKey_ = false;
};

// At most this many characters of the file in a message, which stays one line.
constexpr size_t MOST_SHOWN = 120;

bool Parser::Fail(const std::string& message)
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
    error_ = path_ + ":" + std::to_string(lineNumber_) + ": " + shown;
    return false;
}

bool Parser::Parse(const std::string& bytes, std::string& error)
{
    std::string text;
    if (bytes.size() >= 2 && (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0)) {
        if (bytes.size() % 2 != 0) {
            lineNumber_ = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
            Fail("the file ends inside a UTF-16 character");
            error = error_;
            return false;
        }
        text = AnsiOf(UnitsOf(bytes, 2, bytes[0] == '\xFE'));
    } else {
        text = bytes;
    }

    std::vector<std::string>& lines = lines_;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }

    lineNumber_ = 1;
    const std::string header = lines.empty() ? std::string() : Trimmed(lines[0]);
    if (header == HEADER_5) {
        unicode_ = true;
    } else if (header != HEADER_4) {
        Fail(std::string("not a registry export (its first line is neither \"") + HEADER_4 + "\" nor \"" + HEADER_5 +
             "\")");
        error = error_;
        return false;
    }
    for (next_ = 1; next_ < lines.size();) {
        lineNumber_ = next_ + 1;
        if (!ParseLine(Trimmed(lines[next_++]))) {
            error = error_;
            return false;
        }
    }
    return true;
}

bool Parser::ParseLine(const std::string& line)
{
    if (line.empty() || line[0] == ';') {
        return true;
    }
    if (line[0] == '[') {
        return ParseKey(line);
    }
    if (line[0] == '"' || line[0] == '@') {
        return ParseValue(line);
    }
    return Fail("neither a key, a value nor a comment: " + line);
}

bool Parser::ParseKey(const std::string& line)
{
    if (line.back() != ']') {
        return Fail("a key's name ends with ']': " + line);
    }
    std::string name = line.substr(1, line.size() - 2);
    const bool remove = !name.empty() && name[0] == '-';
    if (remove) {
        name.erase(0, 1);
    }
    if (name.empty() || name.front() == '\\' || name.back() == '\\') {
        return Fail("not a key's name: " + line);
    }
    inKey_ = true;
    key_ = nullptr;
    if (remove) {
        // The key and everything below it.
        const std::string below = name + "\\";
        for (size_t i = keys_.size(); i-- > 0;) {
            const std::string& candidate = keys_[i].path;
            if (SameRegistryName(candidate, name) || StartsWithIgnoringCase(candidate, below.c_str())) {
                keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        return true;
    }
    for (MemoryKey& candidate : keys_) {
        if (SameRegistryName(candidate.path, name)) {
            key_ = &candidate;
            return true;
        }
    }
    keys_.push_back({name, {}});
    key_ = &keys_.back();
    return true;
}

bool Parser::ParseQuoted(const std::string& text, size_t& at, std::string& out)
{
    out.clear();
    for (size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            at = i + 1;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == text.size()) {
            break;
        }
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '0': out += '\0'; break;
        default: return Fail(std::string("unknown escape \"\\") + text[i] + "\" in " + text);
        }
    }
    return Fail("a quoted text without its closing quote: " + text);
}

bool Parser::ParseHexBytes(const std::string& text, std::string& bytes)
{
    bytes.clear();
    if (Trimmed(text).empty()) {
        return true;
    }
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string item = Trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        uint32_t byte = 0;
        // A comma may end the list, as regedit leaves one before a line break.
        if (item.empty() && comma == std::string::npos && start != 0) {
            return true;
        }
        if (!ParseHex(item, 2, byte)) {
            return Fail("\"" + item + "\" is not a hexadecimal byte");
        }
        bytes += static_cast<char>(byte);
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}

bool Parser::ParseData(const std::string& text, MemoryValue& value, bool& remove)
{
    remove = false;
    if (text == "-") {
        remove = true;
        return true;
    }
    if (!text.empty() && text[0] == '"') {
        size_t at = 0;
        std::string content;
        if (!ParseQuoted(text, at, content)) {
            return false;
        }
        if (!Trimmed(text.substr(at)).empty()) {
            return Fail("more after a quoted text: " + text);
        }
        value.type = REG_SZ;
        value.data.assign(content.begin(), content.end());
        value.data.push_back(0);
        return true;
    }
    if (StartsWithIgnoringCase(text, "dword:")) {
        uint32_t number = 0;
        if (!ParseHex(Trimmed(text.substr(6)), 8, number)) {
            return Fail("a dword takes one to eight hexadecimal digits: " + text);
        }
        value.type = REG_DWORD;
        value.data = {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8), static_cast<BYTE>(number >> 16),
                      static_cast<BYTE>(number >> 24)};
        return true;
    }
    if (StartsWithIgnoringCase(text, "hex")) {
        size_t colon = text.find(':');
        uint32_t type = REG_BINARY;
        if (colon == std::string::npos) {
            return Fail("hex data without ':': " + text);
        }
        const std::string kind = text.substr(3, colon - 3);
        if (!kind.empty() && !(kind.size() > 2 && kind.front() == '(' && kind.back() == ')' &&
                               ParseHex(kind.substr(1, kind.size() - 2), 8, type))) {
            return Fail("hex data is \"hex:\" or \"hex(TYPE):\" with TYPE in hexadecimal: " + text);
        }
        std::string bytes;
        if (!ParseHexBytes(text.substr(colon + 1), bytes)) {
            return false;
        }
        // The text types of a version 5 file are UTF-16 in hex; the ANSI calls
        // hand them out converted.
        if (unicode_ && (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ)) {
            bytes = AnsiOf(UnitsOf(bytes, 0, false));
        }
        value.type = type;
        value.data.assign(bytes.begin(), bytes.end());
        return true;
    }
    return Fail("unknown kind of value data: " + text);
}

bool Parser::ParseValue(const std::string& line)
{
    if (!inKey_) {
        return Fail("a value before the first key: " + line);
    }
    MemoryValue value;
    size_t at = 1;   // behind '@', the default value's name
    if (line[0] == '"') {
        at = 0;
        if (!ParseQuoted(line, at, value.name)) {
            return false;
        }
    }
    while (at < line.size() && IsBlank(line[at])) {
        ++at;
    }
    if (at >= line.size() || line[at] != '=') {
        return Fail("a value's name is followed by '=': " + line);
    }
    std::string data = Trimmed(line.substr(at + 1));
    // Hex data goes on over lines that end with a backslash.
    if (StartsWithIgnoringCase(data, "hex")) {
        while (!data.empty() && data.back() == '\\' && next_ < lines_.size()) {
            data.pop_back();
            data += Trimmed(lines_[next_++]);
        }
    }
    bool remove = false;
    if (!ParseData(data, value, remove)) {
        return false;
    }
    if (key_ == nullptr) {
        return true;   // under a deleted key: nothing to keep
    }
    std::vector<MemoryValue>& values = key_->values;
    for (size_t i = 0; i < values.size(); ++i) {
        if (SameRegistryName(values[i].name, value.name)) {
            values.erase(values.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (!remove) {
        values.push_back(std::move(value));
    }
    return true;
}

}  // namespace

bool ParseRegistryExport(const std::string& path, const std::string& bytes, std::vector<MemoryKey>& keys,
                         std::string& error)
{
    keys.clear();
    return Parser(path, keys).Parse(bytes, error);
}

bool ReadRegistryExport(const std::string& path, std::vector<MemoryKey>& keys, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot read \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    std::string bytes;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) != 0) {
        bytes.append(buffer, got);
    }
    const int readError = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (readError != 0) {
        error = "cannot read \"" + path + "\": " + std::strerror(readError);
        return false;
    }
    return ParseRegistryExport(path, bytes, keys, error);
}

bool LoadExportedSettings(const std::string& path, GraphSettings& settings, std::string& error)
{
    std::vector<MemoryKey> keys;
    if (!ReadRegistryExport(path, keys, error)) {
        return false;
    }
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
