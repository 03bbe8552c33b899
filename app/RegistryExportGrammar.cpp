// Reading a line as regedit's import reads it, state by state as Wine's
// regedit does (programs/regedit/regproc.c, whose import tests Windows'
// regedit passes too): blanks before a line's first character, a value's '='
// and its data are skipped, the data's tags are in small letters, a ';'
// comment may follow the data, a key's name ends at the line's last ']'. A
// line that breaks these rules is skipped, and a value whose hex data it
// was to go on is dropped with it.
#include "app/RegistryExportGrammar.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/RegistryCalls.h"

namespace {

constexpr char HEADER_4[] = "REGEDIT4";
constexpr char HEADER_5[] = "Windows Registry Editor Version 5.00";

// The roots that regedit opens keys under.
constexpr const char* ROOT_KEYS[] = {"HKEY_LOCAL_MACHINE",  "HKEY_USERS",        "HKEY_CLASSES_ROOT",
                                     "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER", "HKEY_DYN_DATA"};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

size_t SkipBlanks(const std::string& text, size_t at, size_t end)
{
    while (at < end && IsBlank(text[at])) {
        ++at;
    }
    return at;
}

size_t WithoutBlanksAtEnd(const std::string& text, size_t at, size_t end)
{
    while (end > at && IsBlank(text[end - 1])) {
        --end;
    }
    return end;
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

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `name` begins with a root that regedit knows, alone or followed by a backslash.
bool HasRoot(const std::string& name)
{
    for (const char* root : ROOT_KEYS) {
        const size_t length = std::strlen(root);
        if (name.size() < length || (name.size() > length && name[length] != '\\')) {
            continue;
        }
        bool same = true;
        for (size_t i = 0; i < length && same; ++i) {
            same = Lower(name[i]) == Lower(root[i]);
        }
        if (same) {
            return true;
        }
    }
    return false;
}

// Backslashes at the end of a key's name name no further key.
std::string WithoutBackslashesAtEnd(std::string name)
{
    while (!name.empty() && name.back() == '\\') {
        name.pop_back();
    }
    return name;
}

void Skip(ExportEntry& entry, const std::string& reason, const ExportLine& line)
{
    entry.does = ExportEntry::Does::Nothing;
    entry.message = "skipped: " + reason + ": " + line.text;
}

void Refuse(ExportEntry& entry, const std::string& reason)
{
    entry.does = ExportEntry::Does::Refuse;
    entry.message = reason;
}

enum class Quoted {
    Closed,
    Open,
    BadEscape
};

// A quoted text from `from`, behind its opening quote, to its closing quote,
// unescaped into `out` (at most `most` characters of it); `after` ends behind
// the closing quote. A value's data takes the characters as the ANSI calls
// hand them out, a name takes the line's own.
Quoted Unquote(const ExportLine& line, size_t from, bool data, size_t most, std::string& out, size_t& after,
               char& escape)
{
    const std::string& text = line.text;
    const std::string& chars = data && !line.ansi.empty() ? line.ansi : text;
    out.clear();
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '"') {
            after = i + 1;
            return Quoted::Closed;
        }
        char put = chars[i];
        if (text[i] == '\\') {
            if (++i == text.size()) {
                return Quoted::Open;
            }
            switch (text[i]) {
            case '\\':
            case '"':
                put = text[i];
                break;
            case 'n':
                put = '\n';
                break;
            case 'r':
                put = '\r';
                break;
            case '0':
                // regedit drops a text that holds \0; this reader has always
                // taken it as the text's end, and keeps doing so.
                put = '\0';
                break;
            default:
                escape = text[i];
                return Quoted::BadEscape;
            }
        }
        if (out.size() < most) {
            out += put;
        }
    }
    return Quoted::Open;
}

bool IsTextType(uint32_t type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The bytes of a value's data kept: enough for mostKept characters in UTF-16.
size_t MostKeptRaw(const ExportGrammar& grammar)
{
    return 2 * grammar.mostKept + 2;
}

enum class Hex {
    Done,
    GoesOn,  // a backslash: the next line goes on with it
    Broken,
    TooLong
};

// The hex bytes of text[from, end), separated by commas, into `grammar`: a
// comma may end the list; a ';' comment may follow a byte or a comma; a
// backslash after a comma (or as the whole data), then blanks or a ';'
// comment, lets the next line go on.
Hex TakeHex(const std::string& text, size_t from, size_t end, ExportGrammar& grammar, const char*& why)
{
    size_t at = from;
    while (at < end) {
        const size_t item = SkipBlanks(text, at, end);
        size_t digits = 0;
        while (item + digits < end && HexDigit(text[item + digits]) >= 0) {
            ++digits;
        }
        if (digits == 0) {
            if (item < end && text[item] == '\\') {
                const size_t rest = SkipBlanks(text, item + 1, end);
                why = "more than a ';' comment after the '\\' of hex data";
                return rest < end && text[rest] != ';' ? Hex::Broken : Hex::GoesOn;
            }
            why = "a ',' followed by no hex byte, '\\' or ';'";
            return item < end && text[item] == ';' ? Hex::Done : Hex::Broken;
        }
        if (digits > 2) {
            why = "a hex byte of more than two digits";
            return Hex::Broken;
        }
        const int value = digits == 1 ? HexDigit(text[item]) : HexDigit(text[item]) << 4 | HexDigit(text[item + 1]);
        if (++grammar.count > MOST_VALUE) {
            return Hex::TooLong;
        }
        if (grammar.kept.size() < MostKeptRaw(grammar)) {
            grammar.kept += static_cast<char>(value);
        }
        size_t next = item + digits;
        if (next < end && text[next] != ',') {
            // The data ends here; only a comment may follow.
            next = SkipBlanks(text, next, end);
            why = "a hex byte followed by neither ',' nor ';'";
            return next < end && text[next] != ';' ? Hex::Broken : Hex::Done;
        }
        at = next < end ? next + 1 : next;
    }
    return Hex::Done;
}

// The value whose hex data is complete, as the ANSI calls hand it out: a text
// type without its terminator gets one, as regedit adds it, and UTF-16 text
// (a version 5 file's) comes out in the code page.
void SetHexValue(ExportGrammar& grammar, ExportEntry& entry)
{
    grammar.inHex = false;
    entry.does = ExportEntry::Does::SetValue;
    entry.name = grammar.name;
    entry.type = grammar.type;
    std::string& data = entry.data;
    data.swap(grammar.kept);
    grammar.kept.clear();
    if (IsTextType(grammar.type)) {
        const bool whole = grammar.count == data.size();
        if (grammar.unicode) {
            data.resize(data.size() / 2 * 2);
            if (whole && !data.empty() && (data[data.size() - 2] != '\0' || data.back() != '\0')) {
                data.append(2, '\0');
            }
            data = AnsiOfUtf16(data);
        } else if (whole && !data.empty() && data.back() != '\0') {
            data += '\0';
        }
    }
    data.resize(std::min(data.size(), grammar.mostKept));
}

void ReadHex(const ExportLine& line, size_t from, size_t end, ExportGrammar& grammar, ExportEntry& entry)
{
    const char* why = "";
    switch (TakeHex(line.text, from, end, grammar, why)) {
    case Hex::Done:
        SetHexValue(grammar, entry);
        return;
    case Hex::GoesOn:
        grammar.inHex = true;
        return;
    case Hex::Broken:
        grammar.inHex = false;
        Skip(entry, grammar.name.empty() ? std::string(why) : "hex data of \"" + grammar.name + "\", " + why, line);
        return;
    case Hex::TooLong:
        grammar.inHex = false;
        Refuse(entry, "a value's data longer than " + std::to_string(MOST_VALUE) + " bytes");
        return;
    }
}

// "TYPE):" behind "hex(": TYPE in hexadecimal, of 32 bits.
bool ReadHexType(const std::string& text, size_t& at, size_t end, uint32_t& type)
{
    uint64_t number = 0;
    size_t digits = 0;
    for (; at < end && HexDigit(text[at]) >= 0; ++at, ++digits) {
        number = number << 4 | static_cast<uint64_t>(HexDigit(text[at]));
        if (number > 0xFFFFFFFFu) {
            return false;
        }
    }
    if (digits == 0 || end - at < 2 || text[at] != ')' || text[at + 1] != ':') {
        return false;
    }
    at += 2;
    type = static_cast<uint32_t>(number);
    return true;
}

void ReadDword(const ExportLine& line, size_t from, size_t end, ExportEntry& entry)
{
    const std::string& text = line.text;
    const size_t at = SkipBlanks(text, from, end);
    uint32_t number = 0;
    size_t digits = 0;
    while (at + digits < end && HexDigit(text[at + digits]) >= 0) {
        number = number << 4 | static_cast<uint32_t>(HexDigit(text[at + digits]));
        ++digits;
    }
    const size_t rest = SkipBlanks(text, at + digits, end);
    if (digits == 0 || digits > 8 || (rest < end && text[rest] != ';')) {
        Skip(entry, "a dword is one to eight hex digits", line);
        return;
    }
    entry.does = ExportEntry::Does::SetValue;
    entry.type = REG_DWORD;
    entry.data.assign({static_cast<char>(number), static_cast<char>(number >> 8), static_cast<char>(number >> 16),
                       static_cast<char>(number >> 24)});
}

void ReadText(const ExportLine& line, size_t from, size_t end, const ExportGrammar& grammar, ExportEntry& entry)
{
    size_t after = 0;
    char escape = 0;
    switch (Unquote(line, from, true, grammar.mostKept, entry.data, after, escape)) {
    case Quoted::Open:
        Skip(entry, "a text without its closing quote", line);
        return;
    case Quoted::BadEscape:
        Refuse(entry, std::string("unknown escape \"\\") + escape + "\" in " + line.text);
        return;
    case Quoted::Closed:
        break;
    }
    const size_t rest = SkipBlanks(line.text, after, end);
    if (rest < end && line.text[rest] != ';') {
        Skip(entry, "more than a ';' comment after a text", line);
        return;
    }
    entry.does = ExportEntry::Does::SetValue;
    entry.type = REG_SZ;
    entry.data.push_back('\0');
    entry.data.resize(std::min(entry.data.size(), grammar.mostKept));
}

// The value's data behind its name (entry.name), from `from`.
void ReadValue(const ExportLine& line, size_t from, ExportGrammar& grammar, ExportEntry& entry)
{
    const std::string& text = line.text;
    size_t at = SkipBlanks(text, from, text.size());
    if (at == text.size() || text[at] != '=') {
        Skip(entry, "a value's name not followed by '='", line);
        return;
    }
    at = SkipBlanks(text, at + 1, text.size());
    const size_t end = WithoutBlanksAtEnd(text, at, text.size());
    const auto tagged = [&](const char* tag) {
        const size_t length = std::strlen(tag);
        if (end - at < length || text.compare(at, length, tag) != 0) {
            return false;
        }
        at += length;
        return true;
    };
    if (at < end && text[at] == '-') {
        const size_t rest = SkipBlanks(text, at + 1, end);
        if (rest < end && text[rest] != ';') {
            Skip(entry, "more than a ';' comment after a value's '-'", line);
            return;
        }
        entry.does = ExportEntry::Does::DeleteValue;
        return;
    }
    uint32_t type = REG_BINARY;
    if (tagged("\"")) {
        ReadText(line, at, end, grammar, entry);
        return;
    }
    if (tagged("dword:")) {
        ReadDword(line, at, end, entry);
        return;
    }
    if (!tagged("hex:")) {
        if (!tagged("hex(")) {
            Skip(entry, "no data regedit reads (\"text\", dword:, hex:, hex(N):)", line);
            return;
        }
        if (!ReadHexType(text, at, end, type)) {
            Skip(entry, "hex(N): takes N in hex, of 32 bits", line);
            return;
        }
    }
    grammar.name = entry.name;
    grammar.type = type;
    grammar.kept.clear();
    grammar.count = 0;
    ReadHex(line, at, end, grammar, entry);
}

void ReadKey(const ExportLine& line, size_t from, ExportEntry& entry)
{
    const std::string& text = line.text;
    const size_t close = text.rfind(']');
    if (from < text.size() && IsBlank(text[from])) {
        Skip(entry, "a blank after '['", line);
        return;
    }
    if (close == std::string::npos || close < from) {
        Skip(entry, "a key's name without its ']'", line);
        return;
    }
    std::string name = text.substr(from, close - from);
    if (!name.empty() && name[0] == '-') {
        // Deleting or not, regedit leaves no key open.
        entry.does = ExportEntry::Does::CloseKey;
        name = WithoutBackslashesAtEnd(name.substr(1));
        if (name.empty() || (name[0] != 'H' && name[0] != 'h') || !HasRoot(name) ||
            name.find('\\') == std::string::npos) {
            entry.message = "skipped: no key below a root regedit knows, to delete: " + text;
            return;
        }
        entry.does = ExportEntry::Does::DeleteKey;
        entry.path = std::move(name);
        return;
    }
    if (!HasRoot(name)) {
        entry.does = ExportEntry::Does::CloseKey;
        entry.message = "skipped: no key below a root regedit knows: " + text;
        return;
    }
    entry.does = ExportEntry::Does::OpenKey;
    entry.path = WithoutBackslashesAtEnd(std::move(name));
}

// A line of the value whose hex data goes on.
void GoOnHex(const ExportLine& line, ExportGrammar& grammar, ExportEntry& entry)
{
    const std::string& text = line.text;
    const size_t at = SkipBlanks(text, 0, text.size());
    // Blank lines and comment lines may come between.
    if (at == text.size() || text[at] == ';') {
        return;
    }
    if (HexDigit(text[at]) < 0) {
        grammar.inHex = false;
        Skip(entry, "no hex data for \"" + grammar.name + "\", which is dropped", line);
        return;
    }
    ReadHex(line, at, text.size(), grammar, entry);
}

}  // namespace

ExportHeader ReadExportHeader(const std::string& line)
{
    const size_t at = SkipBlanks(line, 0, line.size());
    const auto is = [&](size_t end) {
        if (line.compare(at, end - at, HEADER_4) == 0) {
            return ExportHeader::Version4;
        }
        return line.compare(at, end - at, HEADER_5) == 0 ? ExportHeader::Version5 : ExportHeader::None;
    };
    const ExportHeader exact = is(line.size());
    if (exact != ExportHeader::None) {
        return exact;
    }
    return is(WithoutBlanksAtEnd(line, at, line.size())) != ExportHeader::None ? ExportHeader::BlankAfter
                                                                               : ExportHeader::None;
}

void ReadExportLine(const ExportLine& line, ExportGrammar& grammar, ExportEntry& entry)
{
    entry.does = ExportEntry::Does::Nothing;
    entry.message.clear();
    if (grammar.inHex) {
        GoOnHex(line, grammar, entry);
        return;
    }
    const std::string& text = line.text;
    const size_t at = SkipBlanks(text, 0, text.size());
    if (at == text.size() || text[at] == ';' || text[at] == '#') {
        return;
    }
    if (text[at] == '[') {
        ReadKey(line, at + 1, entry);
        return;
    }
    if (text[at] == '@') {
        entry.name.clear();
        ReadValue(line, at + 1, grammar, entry);
        return;
    }
    if (text[at] != '"') {
        Skip(entry, "neither a key, a value nor a comment", line);
        return;
    }
    size_t after = 0;
    char escape = 0;
    switch (Unquote(line, at + 1, false, MOST_LINE, entry.name, after, escape)) {
    case Quoted::Open:
        Skip(entry, "a value's name without its closing quote", line);
        return;
    case Quoted::BadEscape:
        Refuse(entry, std::string("unknown escape \"\\") + escape + "\" in " + text);
        return;
    case Quoted::Closed:
        ReadValue(line, after, grammar, entry);
        return;
    }
}

void EndExport(ExportGrammar& grammar, ExportEntry& entry)
{
    entry.does = ExportEntry::Does::Nothing;
    entry.message.clear();
    if (grammar.inHex) {
        grammar.inHex = false;
        Refuse(entry, "the file ends inside a value's hex data");
    }
}
