// The grammar of a registry export's lines as regedit imports them: the
// header, then line by line a key, a key's deletion, a value (a quoted text,
// dword: or hex data, which goes on over lines ending with a backslash), a
// value's deletion or a comment; and the lines that regedit skips, with the
// reason, so that the reader can say which it skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/RegistryExportLines.h"

// A value's data in hex is bounded, not the file: longer data is refused.
constexpr size_t MOST_VALUE = size_t{1} << 20;  // bytes

enum class ExportHeader {
    Version4,    // "REGEDIT4"
    Version5,    // "Windows Registry Editor Version 5.00"
    BlankAfter,  // either with blanks after it, of which regedit imports nothing
    None
};

// The header of the first line, which may begin with blanks.
ExportHeader ReadExportHeader(const std::string& line);

// What one line does.
struct ExportEntry {
    enum class Does {
        Nothing,    // a comment, a blank line, hex data going on, or a line skipped
        OpenKey,    // values go to `path` from here on
        CloseKey,   // values go nowhere from here on
        DeleteKey,  // `path` and the keys below it go, and values go nowhere
        SetValue,
        DeleteValue,
        Refuse  // the file is not read: `message` says why
    };
    Does does = Does::Nothing;
    std::string path;   // OpenKey, DeleteKey: the key's full name, without a backslash at its end
    std::string name;   // SetValue, DeleteValue: "" for the key's default value
    uint32_t type = 0;  // SetValue
    std::string data;   // SetValue: as the ANSI calls hand it out, cut to ExportGrammar::mostKept bytes
    // Besides Refuse: what regedit skips here (the line, or the value that
    // the line was to go on), "" when nothing.
    std::string message;
};

// What goes on from line to line: the hex data of a value that ends with a backslash.
struct ExportGrammar {
    bool unicode = false;  // a version 5 file, whose text types in hex are UTF-16
    size_t mostKept = 0;   // bytes of a value's data worth keeping
    bool inHex = false;
    std::string name;
    uint32_t type = 0;
    std::string kept;  // the first bytes
    size_t count = 0;  // all of them
};

// What `line` does after the lines before it, which left `grammar`.
void ReadExportLine(const ExportLine& line, ExportGrammar& grammar, ExportEntry& entry);
// What the end of the file does: refuses a value whose hex data was to go on.
void EndExport(ExportGrammar& grammar, ExportEntry& entry);
