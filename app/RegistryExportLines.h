// Registry export files (.reg) as lines of characters: the bytes decoded as
// regedit reads them (the ANSI code page, 1252, or UTF-16 little-endian after
// its byte order mark) and split where a line ends (CR LF, LF or CR alone),
// a block at a time; and UTF-16 characters as the registry's ANSI calls hand
// them out, best fitted to the code page as those calls fit them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// An export may hold a whole hive, so its lines are bounded, not its size: a
// longer line is refused.
constexpr size_t MOST_LINE = size_t{1} << 20;  // characters

// Up to `size` bytes of the file into `buffer`: how many, 0 at its end, -1 on
// an error with errno set.
using ByteSource = std::function<ptrdiff_t(char* buffer, size_t size)>;

// Stands in a line's text for a UTF-16 character that the code page lacks:
// regedit reads the wide character, so its best fit (a fullwidth quote's is
// '"') must neither end a quoted text nor match a name.
constexpr char FOREIGN_CHARACTER = '\x7F';

// One line of the file, one byte a character (a UTF-16 code unit each).
struct ExportLine {
    std::string text;  // the characters, FOREIGN_CHARACTER for those the code page lacks
    std::string ansi;  // UTF-16 files: the characters as the ANSI calls hand them out; else empty
};

// The ANSI character (code page 1252) that the registry's ANSI calls hand out
// for a UTF-16 code unit: its own, its best fit, or '?'; `exact` when its own.
// A surrogate has none, so a pair becomes "??", as those calls convert unit
// by unit.
char AnsiOfUnit(char16_t unit, bool& exact);
// UTF-16 little-endian bytes as the ANSI calls hand them out, one character a
// code unit (an odd last byte is no unit).
std::string AnsiOfUtf16(const std::string& bytes);

// The file's lines, read from a ByteSource a block at a time.
class ExportLineReader {
public:
    enum class Got {
        Line,
        End,
        TooLong,
        OddByte,  // the file ends inside a UTF-16 code unit
        ReadError
    };

    explicit ExportLineReader(const ByteSource& read) : read_(read) {}

    // The next line without its end, of at most `most` characters.
    Got Next(ExportLine& line, size_t most);
    bool Utf16() const { return utf16_; }
    int ReadErrno() const { return readErrno_; }

private:
    // More decoded characters; false at the end of the file or on an error.
    bool Fill();
    void Decode(const char* bytes, size_t count);
    // The first line end at or behind `from`, or the end of what is decoded.
    size_t LineEnd(size_t from);
    Got Hand(ExportLine& line, size_t end, size_t most);

    static constexpr size_t UNKNOWN = static_cast<size_t>(-1);

    const ByteSource& read_;
    std::string text_;  // decoded, handed out up to at_
    std::string ansi_;  // UTF-16 files: text_ as the ANSI calls hand it out
    size_t at_ = 0;
    // The first LF and CR at or behind where they were last looked for (the
    // end of text_ when there is none), so that CR-only and LF-only files are
    // searched once each.
    size_t lf_ = UNKNOWN;
    size_t cr_ = UNKNOWN;
    bool afterCr_ = false;  // the last line ended with CR: a LF right behind it ends it too
    bool started_ = false;
    bool utf16_ = false;
    bool halfUnit_ = false;  // a UTF-16 unit's first byte waits in firstByte_
    char firstByte_ = 0;
    bool ended_ = false;
    bool failed_ = false;
    int readErrno_ = 0;
};
