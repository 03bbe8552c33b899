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
#include <utility>

#include "app/SettingsReader.h"

namespace {

constexpr char HEADER_4[] = "REGEDIT4";
constexpr char HEADER_5[] = "Windows Registry Editor Version 5.00";
constexpr char CURRENT_USER[] = "HKEY_CURRENT_USER\\";

// Windows-1252 at 0x80 to 0x9F; the rest of the code page is Latin-1, and
// what it lacks becomes '?', as WideCharToMultiByte makes it.
constexpr char16_t CP1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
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

// The first line is the header, and only a header can follow the byte order
// mark: a longer first line is no export, whatever comes after it.
constexpr size_t MOST_HEADER_LINE = 256;
constexpr size_t READ_BLOCK = 65536;
// The program reads at most 50 bytes of a value: a longer one is kept as its
// first 51, which the reader refuses just the same.
constexpr size_t MOST_KEPT = TEXT_SIZE + 1;
// UTF-16 hex text keeps enough bytes for MOST_KEPT characters.
constexpr size_t MOST_KEPT_RAW = 4 * MOST_KEPT + 4;

// The file's characters line by line, decoded from the ANSI code page or from
// UTF-16 (a byte order mark first) a block at a time.
class LineReader {
public:
    enum class Got {
        Line,
        End,
        TooLong,
        OddByte,
        ReadError
    };

    explicit LineReader(const ByteSource& read) : read_(read) {}

    // The next line without its end ("\n" or "\r\n"), of at most `most` characters.
    Got Next(std::string& line, size_t most);
    int ReadErrno() const { return readErrno_; }

private:
    // More decoded characters into text_; false at the end of the file or on an error.
    bool Fill();
    void Decode(const char* bytes, size_t count);
    void PutUnit(char16_t unit);
    Got Hand(std::string& line, size_t end, size_t most);

    const ByteSource& read_;
    std::string text_;  // decoded, handed out up to at_
    size_t at_ = 0;
    bool started_ = false;
    bool utf16_ = false;
    bool bigEndian_ = false;
    bool halfUnit_ = false;  // a UTF-16 unit's first byte waits in firstByte_
    char firstByte_ = 0;
    bool highSurrogate_ = false;
    bool ended_ = false;
    bool failed_ = false;
    int readErrno_ = 0;
};

void LineReader::PutUnit(char16_t unit)
{
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (highSurrogate_) {
        highSurrogate_ = false;
        text_ += '?';  // a surrogate pair is one character, and so is a lone half
        if (low) {
            return;
        }
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        highSurrogate_ = true;
        return;
    }
    text_ += AnsiOf(unit);
}

void LineReader::Decode(const char* bytes, size_t count)
{
    if (!utf16_) {
        text_.append(bytes, count);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!halfUnit_) {
            firstByte_ = bytes[i];
            halfUnit_ = true;
            continue;
        }
        halfUnit_ = false;
        const auto first = static_cast<unsigned char>(firstByte_);
        const auto second = static_cast<unsigned char>(bytes[i]);
        PutUnit(static_cast<char16_t>(bigEndian_ ? (first << 8 | second) : (second << 8 | first)));
    }
}

bool LineReader::Fill()
{
    if (ended_) {
        return false;
    }
    char block[READ_BLOCK];
    ptrdiff_t got = read_(block, sizeof block);
    if (got > 0 && !started_) {
        started_ = true;
        // The byte order mark's two bytes may come in two reads.
        if (got == 1) {
            const ptrdiff_t more = read_(block + 1, sizeof block - 1);
            got = more < 0 ? more : got + more;
        }
        if (got >= 2 && ((block[0] == '\xFF' && block[1] == '\xFE') || (block[0] == '\xFE' && block[1] == '\xFF'))) {
            utf16_ = true;
            bigEndian_ = block[0] == '\xFE';
            text_.erase(0, at_);
            at_ = 0;
            Decode(block + 2, static_cast<size_t>(got) - 2);
            return true;
        }
    }
    if (got <= 0) {
        ended_ = true;
        failed_ = got < 0;
        readErrno_ = errno;
        if (highSurrogate_) {
            highSurrogate_ = false;
            text_ += '?';
        }
        return false;
    }
    text_.erase(0, at_);
    at_ = 0;
    Decode(block, static_cast<size_t>(got));
    return true;
}

LineReader::Got LineReader::Hand(std::string& line, size_t end, size_t most)
{
    line.assign(text_, at_, end - at_);
    at_ = end < text_.size() ? end + 1 : end;
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line.size() > most ? Got::TooLong : Got::Line;
}

LineReader::Got LineReader::Next(std::string& line, size_t most)
{
    size_t searched = 0;  // characters behind at_ known to hold no line end
    for (;;) {
        const size_t end = text_.find('\n', at_ + searched);
        if (end != std::string::npos) {
            return Hand(line, end, most);
        }
        // One more for the '\r' of a line end.
        if (text_.size() - at_ > most + 1) {
            return Got::TooLong;
        }
        searched = text_.size() - at_;
        if (!Fill()) {
            if (failed_) {
                return Got::ReadError;
            }
            if (halfUnit_) {
                return Got::OddByte;
            }
            if (at_ == text_.size()) {
                return Got::End;
            }
            return Hand(line, text_.size(), most);
        }
    }
}

// Hex data as it comes, a line at a time: bytes separated by commas, where a
// comma may end the list, as regedit leaves one before a line break.
struct HexBytes {
    std::string kept;     // the first bytes, as many as are worth keeping
    size_t count = 0;     // all of them
    std::string pending;  // the text behind the last comma
};

class Parser {
public:
    Parser(std::string path, std::vector<MemoryKey>& keys);

    bool Parse(const ByteSource& read, std::string& error);

private:
    bool Fail(const std::string& message);
    bool NextLine(LineReader& reader, std::string& line, bool& ended);
    bool ParseLine(LineReader& reader, const std::string& line);
    bool ParseKey(const std::string& line);
    bool ParseValue(LineReader& reader, const std::string& line);
    // A quoted text from text[at], which is the opening quote; `at` ends behind the closing one.
    bool ParseQuoted(const std::string& text, size_t& at, std::string& out);
    bool ParseData(LineReader& reader, const std::string& text, MemoryValue& value, bool& remove);
    bool ParseHex(LineReader& reader, const std::string& text, MemoryValue& value);
    bool TakeHexText(const std::string& text, HexBytes& hex);
    bool TakeHexByte(const std::string& item, HexBytes& hex);
    // Where a value of this name goes: a place in a kept key, or none.
    MemoryValue* PlaceOf(const std::string& name);

    std::string path_;
    std::vector<MemoryKey>& keys_;
    // The keys kept, by their full paths, and the names of the values the program reads from each.
    std::vector<std::pair<std::string, std::vector<std::string>>> wanted_;
    std::string error_;
    size_t lineNumber_ = 0;
    bool unicode_ = false;  // version 5: string data in hex is UTF-16
    int key_ = -1;          // the kept key that values go to, in keys_; none: -1
    bool inKey_ = false;
};

Parser::Parser(std::string path, std::vector<MemoryKey>& keys) : path_(std::move(path)), keys_(keys)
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
    wanted_.push_back({std::string(CURRENT_USER) + SETTINGS_KEY, settingsNames});
    wanted_.push_back({std::string(CURRENT_USER) + CUSTOM_COLORS_KEY, colorNames});
}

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

bool Parser::NextLine(LineReader& reader, std::string& line, bool& ended)
{
    ++lineNumber_;
    ended = false;
    switch (reader.Next(line, MOST_LINE)) {
    case LineReader::Got::Line:
        return true;
    case LineReader::Got::End:
        ended = true;
        return true;
    case LineReader::Got::TooLong:
        return Fail("a line longer than " + std::to_string(MOST_LINE) + " characters");
    case LineReader::Got::OddByte:
        return Fail("the file ends inside a UTF-16 character");
    case LineReader::Got::ReadError:
        break;
    }
    error_ = "cannot read \"" + path_ + "\": " + std::strerror(reader.ReadErrno());
    return false;
}

bool Parser::Parse(const ByteSource& read, std::string& error)
{
    LineReader reader(read);
    std::string line;
    lineNumber_ = 1;
    const LineReader::Got got = reader.Next(line, MOST_HEADER_LINE);
    if (got == LineReader::Got::ReadError) {
        error = "cannot read \"" + path_ + "\": " + std::strerror(reader.ReadErrno());
        return false;
    }
    const std::string header = got == LineReader::Got::Line ? Trimmed(line) : std::string();
    if (header == HEADER_5) {
        unicode_ = true;
    } else if (header != HEADER_4) {
        Fail(got == LineReader::Got::OddByte ? std::string("the file ends inside a UTF-16 character")
                                             : std::string("not a registry export (its first line is neither \"") +
                                                   HEADER_4 + "\" nor \"" + HEADER_5 + "\")");
        error = error_;
        return false;
    }
    for (;;) {
        bool ended = false;
        if (!NextLine(reader, line, ended) || (!ended && !ParseLine(reader, Trimmed(line)))) {
            error = error_;
            return false;
        }
        if (ended) {
            return true;
        }
    }
}

bool Parser::ParseLine(LineReader& reader, const std::string& line)
{
    if (line.empty() || line[0] == ';') {
        return true;
    }
    if (line[0] == '[') {
        return ParseKey(line);
    }
    if (line[0] == '"' || line[0] == '@') {
        return ParseValue(reader, line);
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
    key_ = -1;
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
    // Only the program's keys are kept; the file may hold a whole hive.
    bool wanted = false;
    for (const auto& [path, names] : wanted_) {
        wanted = wanted || SameRegistryName(path, name);
    }
    if (!wanted) {
        return true;
    }
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (SameRegistryName(keys_[i].path, name)) {
            key_ = static_cast<int>(i);
            return true;
        }
    }
    keys_.push_back({name, {}});
    key_ = static_cast<int>(keys_.size() - 1);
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
        case '\\':
            out += '\\';
            break;
        case '"':
            out += '"';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case '0':
            out += '\0';
            break;
        default:
            return Fail(std::string("unknown escape \"\\") + text[i] + "\" in " + text);
        }
    }
    return Fail("a quoted text without its closing quote: " + text);
}

bool Parser::TakeHexByte(const std::string& item, HexBytes& hex)
{
    uint32_t byte = 0;
    if (!::ParseHex(item, 2, byte)) {
        return Fail("\"" + item + "\" is not a hexadecimal byte");
    }
    if (++hex.count > MOST_VALUE) {
        return Fail("a value's data longer than " + std::to_string(MOST_VALUE) + " bytes");
    }
    if (hex.kept.size() < MOST_KEPT_RAW) {
        hex.kept += static_cast<char>(byte);
    }
    return true;
}

// The text of one line, trimmed, as if the lines were joined: every item up
// to its last comma is taken, the rest waits for the next line.
bool Parser::TakeHexText(const std::string& text, HexBytes& hex)
{
    const std::string joined = hex.pending + text;
    size_t start = 0;
    for (size_t comma; (comma = joined.find(',', start)) != std::string::npos; start = comma + 1) {
        if (!TakeHexByte(Trimmed(joined.substr(start, comma - start)), hex)) {
            return false;
        }
    }
    hex.pending = Trimmed(joined.substr(start));
    if (hex.pending.size() > 2) {
        return Fail("\"" + hex.pending + "\" is not a hexadecimal byte");
    }
    return true;
}

bool Parser::ParseHex(LineReader& reader, const std::string& text, MemoryValue& value)
{
    const size_t colon = text.find(':');
    uint32_t type = REG_BINARY;
    if (colon == std::string::npos) {
        return Fail("hex data without ':': " + text);
    }
    const std::string kind = text.substr(3, colon - 3);
    if (!kind.empty() && !(kind.size() > 2 && kind.front() == '(' && kind.back() == ')' &&
                           ::ParseHex(kind.substr(1, kind.size() - 2), 8, type))) {
        return Fail("hex data is \"hex:\" or \"hex(TYPE):\" with TYPE in hexadecimal: " + text);
    }
    HexBytes hex;
    std::string part = Trimmed(text.substr(colon + 1));
    // Hex data goes on over lines that end with a backslash.
    while (!part.empty() && part.back() == '\\') {
        part.pop_back();
        if (!TakeHexText(part, hex)) {
            return false;
        }
        bool ended = false;
        if (!NextLine(reader, part, ended)) {
            return false;
        }
        if (ended) {
            return Fail("the file ends inside a value's hex data");
        }
        part = Trimmed(part);
    }
    if (!TakeHexText(part, hex)) {
        return false;
    }
    // The last item may be empty behind a comma, and so may the whole data.
    if (!hex.pending.empty() && !TakeHexByte(hex.pending, hex)) {
        return false;
    }
    std::string bytes = std::move(hex.kept);
    // The text types of a version 5 file are UTF-16 in hex; the ANSI calls
    // hand them out converted.
    if (unicode_ && (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ)) {
        bytes = AnsiOf(UnitsOf(bytes, 0, false));
    }
    bytes.resize(std::min(bytes.size(), hex.count > MOST_KEPT ? MOST_KEPT : hex.count));
    value.type = type;
    value.data.assign(bytes.begin(), bytes.end());
    return true;
}

bool Parser::ParseData(LineReader& reader, const std::string& text, MemoryValue& value, bool& remove)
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
        content.push_back('\0');
        content.resize(std::min(content.size(), MOST_KEPT));
        value.type = REG_SZ;
        value.data.assign(content.begin(), content.end());
        return true;
    }
    if (StartsWithIgnoringCase(text, "dword:")) {
        uint32_t number = 0;
        if (!::ParseHex(Trimmed(text.substr(6)), 8, number)) {
            return Fail("a dword takes one to eight hexadecimal digits: " + text);
        }
        value.type = REG_DWORD;
        value.data = {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8), static_cast<BYTE>(number >> 16),
                      static_cast<BYTE>(number >> 24)};
        return true;
    }
    if (StartsWithIgnoringCase(text, "hex")) {
        return ParseHex(reader, text, value);
    }
    return Fail("unknown kind of value data: " + text);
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

bool Parser::ParseValue(LineReader& reader, const std::string& line)
{
    if (!inKey_) {
        return Fail("a value before the first key: " + line);
    }
    MemoryValue value{};
    size_t at = 1;  // behind '@', the default value's name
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
    bool remove = false;
    if (!ParseData(reader, Trimmed(line.substr(at + 1)), value, remove)) {
        return false;
    }
    MemoryValue* place = PlaceOf(value.name);
    if (place == nullptr) {
        return true;  // not one the program reads, or under a key it does not read
    }
    if (remove) {
        std::vector<MemoryValue>& values = keys_[static_cast<size_t>(key_)].values;
        values.erase(values.begin() + (place - values.data()));
    } else {
        *place = std::move(value);
    }
    return true;
}

}  // namespace

bool ParseRegistryExport(const std::string& path, const ByteSource& read, std::vector<MemoryKey>& keys,
                         std::string& error)
{
    keys.clear();
    return Parser(path, keys).Parse(read, error);
}

bool ParseRegistryExport(const std::string& path, const std::string& bytes, std::vector<MemoryKey>& keys,
                         std::string& error)
{
    size_t at = 0;
    const ByteSource read = [&](char* buffer, size_t size) {
        const size_t count = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, count);
        at += count;
        return static_cast<ptrdiff_t>(count);
    };
    return ParseRegistryExport(path, read, keys, error);
}

bool ReadRegistryExport(const std::string& path, std::vector<MemoryKey>& keys, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot read \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    const ByteSource read = [file](char* buffer, size_t size) {
        const size_t got = std::fread(buffer, 1, size, file);
        return got == 0 && std::ferror(file) ? ptrdiff_t{-1} : static_cast<ptrdiff_t>(got);
    };
    const bool parsed = ParseRegistryExport(path, read, keys, error);
    std::fclose(file);
    return parsed;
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
