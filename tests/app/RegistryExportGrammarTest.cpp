// The grammar of a registry export's lines, read through the bytes overload
// of ParseRegistryExport: what the program's key holds afterwards, and which
// lines are told as skipped. The expected values are what Wine's regedit
// import tests (programs/regedit/tests/regedit.c, which Windows' regedit
// passes too) record for the same lines, named beside each row; the best
// fits are bestfit1252.txt's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RegistryExportSettings.h"

namespace {

constexpr char FILE_NAME[] = "test.reg";
constexpr char PROGRAM_KEY[] = "HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello";
const std::string KEY_LINE = std::string("[") + PROGRAM_KEY + "]\n";

// A REGEDIT4 file in the ANSI code page whose program's key holds `body`:
// the body's first line is line 4.
std::string Ansi(const std::string& body)
{
    return "REGEDIT4\n\n" + KEY_LINE + body;
}

// A version 5 file in UTF-16 with its byte order mark, likewise.
std::string Unicode(const std::u16string& body)
{
    const std::u16string text = u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Ferrowind\\"
                                u"Curvello]\r\n" +
                                body;
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

struct Value {
    const char* name;
    uint32_t type;
    std::string data;  // as the ANSI calls hand it out
};

// A text value's data: its characters and the terminator.
std::string Text(const std::string& characters)
{
    return characters + '\0';
}

std::string Dword(uint32_t number)
{
    return {static_cast<char>(number), static_cast<char>(number >> 8), static_cast<char>(number >> 16),
            static_cast<char>(number >> 24)};
}

struct GrammarCase {
    const char* name;
    std::string bytes;
    std::vector<Value> present;       // in the program's key
    std::vector<const char*> absent;  // names the program reads, not in its key
    std::vector<int> skipped;         // the lines told, in order
    bool key = true;                  // whether the program's key is there
};

// clang-format off
const GrammarCase CASES[] = {
    // Comment lines and line ends.
    {"'#' and ';' comment lines", Ansi("\"Minimum X\"=\"1\"\n#comment\n\"Maximum X\"=\"2\"\n;comment\n\"Minimum Y\"=\"3\"\n"),
     // test_basic_import: Wine3 to Wine4 around "#comment" and ";comment"
     {{"Minimum X", REG_SZ, Text("1")}, {"Maximum X", REG_SZ, Text("2")}, {"Minimum Y", REG_SZ, Text("3")}}, {}, {}},
    {"a comment line's backslash goes on with nothing",
     Ansi("#comment\\\n\"Minimum X\"=\"1\"\n;comment\\\n\"Maximum X\"=\"2\"\n"),  // test_comments: Wine1, Wine2
     {{"Minimum X", REG_SZ, Text("1")}, {"Maximum X", REG_SZ, Text("2")}}, {}, {}},
    {"CR-only line ends", "REGEDIT4\r\r" + std::string("[") + PROGRAM_KEY + "]\r\"Minimum X\"=\"1\"\r",  // TestValue4
     {{"Minimum X", REG_SZ, Text("1")}}, {}, {}},
    // CR LF, LF and CR each end one line: the line of junk is line 5.
    {"CR LF, LF and CR mixed", "REGEDIT4\r\n\n" + std::string("[") + PROGRAM_KEY + "]\r\"Minimum X\"=\"1\"\njunk\r\n"
                               "\"Maximum X\"=\"2\"\r",
     {{"Minimum X", REG_SZ, Text("1")}, {"Maximum X", REG_SZ, Text("2")}}, {}, {5}},
    {"a ';' comment after the data", Ansi("\"Minimum X\"=\"1\";comment\n\"Maximum X\"=\"2\"  ;comment\n"
                                          "\"Graph Method\"=dword:00000081;comment\n\"Connect Method\"=dword:1234 ;5678\n"),
     // test_comments: Wine4, Wine26a, Wine24, Wine25b
     {{"Minimum X", REG_SZ, Text("1")}, {"Maximum X", REG_SZ, Text("2")}, {"Graph Method", REG_DWORD, Dword(0x81)},
      {"Connect Method", REG_DWORD, Dword(0x1234)}}, {}, {}},
    {"a '#' after the data is no comment", Ansi("\"Minimum X\"=\"1\"#comment\n\"Graph Method\"=dword:00000081 #comment\n"),
     {}, {"Minimum X", "Graph Method"}, {4, 5}},  // test_comments: Wine3, Wine5, Wine23

    // Hex data over several lines.
    {"a ';' comment behind a continuation's backslash", Ansi("\"Grid\"=hex:11,22,33,44,\\;comment\n  55,66,\\\n  77,88\n"),
     {{"Grid", REG_BINARY, "\x11\x22\x33\x44\x55\x66\x77\x88"}}, {}, {}},  // Wine12c
    // The second line ends without a backslash, so the value ends there and
    // the third line is a line of its own, which regedit skips.
    {"a continuation that ends with its comma", Ansi("\"Grid\"=hex:11,22,33,44,\\;comment\n  55,66,\n  77,88\n"),
     {{"Grid", REG_BINARY, "\x11\x22\x33\x44\x55\x66"}}, {}, {6}},  // Wine12d
    {"a ';' comment after the data's last comma", Ansi("\"Grid\"=hex:11,22,33,44,\\;comment\n  55,66,;comment\n"),
     {{"Grid", REG_BINARY, "\x11\x22\x33\x44\x55\x66"}}, {}, {}},  // Wine12e
    {"hex:00,00,00,00,;note", Ansi("\"Grid\"=hex:00,00,00,00,;note\n"),
     {{"Grid", REG_BINARY, std::string(4, '\0')}}, {}, {}},
    {"blank and comment lines inside a continuation", Ansi("\"Grid\"=hex:11,\\\n\n;comment\n  22\n"),
     {{"Grid", REG_BINARY, "\x11\x22"}}, {}, {}},  // whitespace Wine10a, test_comments Wine29a
    {"blanks around the backslash", Ansi("\"Grid\"=hex:11,  \\  ;comment\n\t22\n"),
     {{"Grid", REG_BINARY, "\x11\x22"}}, {}, {}},  // Wine14a, Wine28c
    {"the data beginning on the next line", Ansi("\"Grid\"=hex:\\\n  11,22\n"),
     {{"Grid", REG_BINARY, "\x11\x22"}}, {}, {}},  // Wine16
    // A broken continuation drops its value alone.
    {"a backslash without the byte's comma", Ansi("\"Grid\"=hex:11,22\\\n\"Graph Method\"=dword:00000081\n"),
     {{"Graph Method", REG_DWORD, Dword(0x81)}}, {"Grid"}, {4}},  // Wine25i, Wine25j
    // Where the next line should go on, a value's line breaks the value off
    // and goes with it.
    {"a value's line where the data should go on",
     Ansi("\"Grid\"=hex:11,22,\\\n\"Graph Method\"=dword:00000081\n\"Connect Method\"=dword:00000079\n"),
     {{"Connect Method", REG_DWORD, Dword(0x79)}}, {"Grid", "Graph Method"}, {5}},  // Wine25a, Wine25b, Wine26a
    {"a '#' line where the data should go on", Ansi("\"Grid\"=hex:11,\\\n#comment\n\"Graph Method\"=dword:00000081\n"),
     {{"Graph Method", REG_DWORD, Dword(0x81)}}, {"Grid"}, {5}},  // Wine25e, Wine25f, Wine28c
    // The third line, "  22", is a line of its own.
    {"more than a comment after the backslash", Ansi("\"Grid\"=hex:11,\\#comment\n  22\n\"Graph Method\"=dword:00000081\n"),
     {{"Graph Method", REG_DWORD, Dword(0x81)}}, {"Grid"}, {4, 5}},  // Test19f
    {"a comma that begins the next line", Ansi("\"Grid\"=hex:11,\\\n  ,22\n"), {}, {"Grid"}, {5}},  // Wine32a
    {"a byte split over two lines", Ansi("\"Grid\"=hex:11,2\\\n2\n"), {}, {"Grid"}, {4, 5}},  // Test19d
    {"bytes above ff", Ansi("\"Grid\"=hex:11,100\n"), {}, {"Grid"}, {4}},  // test_invalid_import: Wine22a
    {"empty hex data", Ansi("\"Grid\"=hex:\n\"Minimum X\"=hex(1):\n"),
     {{"Grid", REG_BINARY, ""}, {"Minimum X", REG_SZ, ""}}, {}, {}},  // Wine22h, Wine22a
    // An ANSI file's text types in hex are ANSI, and get their terminator.
    {"text types in hex", Ansi("\"Minimum X\"=hex(2):25,50,41,54,48,25\n\"Maximum X\"=hex(7):4c,69,6e,65,\n"
                               "\"Minimum Y\"=hex(1):32,70,00\n"),
     {{"Minimum X", REG_EXPAND_SZ, Text("%PATH%")}, {"Maximum X", REG_MULTI_SZ, Text("Line")},
      {"Minimum Y", REG_SZ, Text("2p")}}, {}, {}},  // Wine21a, Wine20b, Wine20c
    {"hex(N) of any 32-bit type", Ansi("\"Grid\"=hex(0):11\n\"Sonar\"=hex(ffffffff):22\n\"Minimum X\"=hex(7fffffff):33\n"
                                       "\"Maximum X\"=hex(100000000):44\n\"Minimum Y\"=hex(0x2):55\n\"Maximum Y\"=hex(x2):66\n"),
     {{"Grid", REG_NONE, "\x11"}, {"Sonar", 0xFFFFFFFFu, "\x22"}, {"Minimum X", 0x7FFFFFFFu, "\x33"}},
     {"Maximum X", "Minimum Y", "Maximum Y"}, {7, 8, 9}},  // Wine13a, Wine13h, Wine13g, Wine13i to Wine13l

    // Dwords and texts.
    {"short dwords, blanks before the digits", Ansi("\"Graph Method\"=dword:1\n\"Connect Method\"=dword:4444\n"
                                                    "\"Axis Color\"=dword:  00000008\n\"Background Color\"=dword:\t\t8\n"),
     {{"Graph Method", REG_DWORD, Dword(1)}, {"Connect Method", REG_DWORD, Dword(0x4444)},
      {"Axis Color", REG_DWORD, Dword(8)}, {"Background Color", REG_DWORD, Dword(8)}}, {}, {}},  // Wine8a, Wine8b, Wine9a, Wine9b
    {"dwords that regedit skips", Ansi("\"Graph Method\"=dword:\n\"Connect Method\"=dword:hello\n\"Axis Color\"=dword:123456789\n"
                                       "\"Background Color\"=dword:0x123\n\"Point Color\"=dword:1234 5678\n"),
     {}, {"Graph Method", "Connect Method", "Axis Color", "Background Color", "Point Color"},
     {4, 5, 6, 7, 8}},  // Test12a to Test12c, Test14a, Test14c
    {"texts that regedit skips", Ansi("\"Minimum X\"=\"no end\n\"Maximum X\"=\"foo\"bar\"\n\"Minimum Y\"=\n\"Maximum Y\"=Asdf\"\n"),
     {}, {"Minimum X", "Maximum X", "Minimum Y", "Maximum Y"}, {4, 5, 6, 7}},  // TestNoEndQuote, Test15a, Test16a, TestNoBeginQuote
    {"names that regedit skips", Ansi("\"Minimum X=\"1\"\nMinimum X\"=\"1\"\nMinimum X=\"1\"\n"),
     {}, {"Minimum X"}, {4, 5, 6}},  // NameNoEndQuote, NameNoBeginQuote, NameNoQuotes
    // Blanks inside the quotes are the name's own: "  Minimum Y" is another value.
    {"blanks around a name, its '=' and its data", Ansi("\t  \"Minimum X\"  \t=\t  \"1\"  \n  \"Maximum X\"=\"2\"\t \t\n"
                                                        "\"  Minimum Y\"=\"3\"\n"),
     {{"Minimum X", REG_SZ, Text("1")}, {"Maximum X", REG_SZ, Text("2")}}, {"Minimum Y"}, {}},  // Wine5d, Wine8b, Wine6a
    {"value deletions", Ansi("\"Grid\"=hex:11\n\"Sonar\"=hex:22\n\"Minimum X\"=\"1\"\n\"Maximum X\"=\"2\"\n\"Minimum Y\"=\"3\"\n"
                             "\"Grid\"=-\n\"Sonar\"=  \t-\t  \n\"Minimum X\"=- ;comment\n\"Maximum X\"=-\"Test\"\n"
                             "\"Minimum Y\"=- #comment\n"),
     {{"Maximum X", REG_SZ, Text("2")}, {"Minimum Y", REG_SZ, Text("3")}}, {"Grid", "Sonar", "Minimum X"},
     {12, 13}},  // Wine46a to Wine46f

    // Keys.
    {"a blank after '['", "REGEDIT4\n\n[ " + std::string(PROGRAM_KEY) + "]\n\"Minimum X\"=\"1\"\n",
     {}, {}, {3, 4}, false},  // Subkey1a
    {"a backslash at a key's end", "REGEDIT4\n\n[" + std::string(PROGRAM_KEY) + "\\]\n\"Minimum X\"=\"1\"\n",
     {{"Minimum X", REG_SZ, Text("1")}}, {}, {}},  // Subkey1e
    {"a root in any case", "REGEDIT4\n\n[hkey_CURRENT_user\\Software\\Ferrowind\\Curvello]\n\"Minimum X\"=\"1\"\n",
     {{"Minimum X", REG_SZ, Text("1")}}, {}, {}},  // Subkey3a
    // An unknown root opens no key, and the one open before is closed.
    {"an unknown root", Ansi("[HKEY_CURRENT_USERS\\Software\\Ferrowind\\Curvello]\n\"Minimum X\"=\"1\"\n"),
     {}, {"Minimum X"}, {4, 5}},  // Subkey4b, Wine1b
    {"a value after a key's deletion", Ansi("[-" + std::string(PROGRAM_KEY) + "\\Custom Colors]\n\"Minimum X\"=\"1\"\n"),
     {}, {"Minimum X"}, {5}},  // Subkey4a, Wine1a
    {"a deletion with a blank after '-'", Ansi("\"Minimum X\"=\"1\"\n[- " + std::string(PROGRAM_KEY) + "]\n"),
     {{"Minimum X", REG_SZ, Text("1")}}, {}, {5}},  // Subkey2a
    // regedit creates a key's parents.
    {"a subkey alone", "REGEDIT4\n\n[" + std::string(PROGRAM_KEY) + "\\Custom Colors]\n\"Color Value 0\"=dword:00ffffff\n",
     {}, {"Minimum X"}, {}},

    // Headers and data tags: regedit compares them whole, in their case.
    {"blanks before the header", "    REGEDIT4\n\n" + KEY_LINE + "\"Minimum X\"=\"1\"\n",
     {{"Minimum X", REG_SZ, Text("1")}}, {}, {}},  // test_import_with_whitespace: Wine4a
    {"DWORD: and HEX: in capitals", Ansi("\"Graph Method\"=DWORD:00000081\n\"Grid\"=HEX:11\n"), {}, {"Graph Method", "Grid"},
     {4, 5}},  // parse_data_type in programs/regedit/regproc.c

    // UTF-16 files, whose characters the ANSI calls hand out in code page 1252.
    {"version 5 in UTF-16 with CR-only line ends", [] {
         std::string bytes = Unicode(u"\"Minimum X\"=\"1\"\r");
         for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
             if (bytes[i] == '\n' && bytes[i + 1] == '\0')
                 bytes[i] = '\r';
         }
         return bytes;
     }(), {{"Minimum X", REG_SZ, Text("1")}}, {}, {}},  // TestValue4 of test_basic_import_unicode
    {"text types in hex in UTF-16", Unicode(u"\"Minimum X\"=hex(2):25,00,50,00,41,00,54,00,48,00,25,00,00,00\n"
                                           u"\"Maximum X\"=hex(7):4c,00,69,00,6e,00,65,00\n"),
     {{"Minimum X", REG_EXPAND_SZ, Text("%PATH%")}, {"Maximum X", REG_MULTI_SZ, Text("Line")}}, {}, {}},  // Wine11a, Wine20a
    // U+2212 and the fullwidth digits have best fits; U+4E00 has none, nor
    // has either half of a surrogate pair; the euro sign and e acute are the
    // code page's own.
    {"best fits", Unicode(u"\"Minimum X\"=\"\u22122p\"\n\"Maximum X\"=\"\uff11\uff12\"\n\"Minimum Y\"=\"\u4e00\"\n"
                          u"\"Maximum Y\"=\"\u20ac\u00e9\"\n\"A Modifier\"=\"\U0001D7D9\"\n\"B Modifier\"=hex(1):12,22,00,00\n"),
     {{"Minimum X", REG_SZ, Text("-2p")}, {"Maximum X", REG_SZ, Text("12")}, {"Minimum Y", REG_SZ, Text("?")},
      {"Maximum Y", REG_SZ, Text("\x80\xe9")}, {"A Modifier", REG_SZ, Text("??")}, {"B Modifier", REG_SZ, Text("-")}},
     {}, {}},
    // regedit reads the wide characters: a fullwidth M is no M of a name,
    // and a fullwidth quote is a character of the text, not its end.
    {"a best fit makes no name and no quote", Unicode(u"\"\uff2dinimum X\"=\"1\"\n\"Maximum X\"=\"1\uff022\"\n"),
     {{"Maximum X", REG_SZ, Text("1\"2")}}, {"Minimum X"}, {}},
};
// clang-format on

const MemoryKey* ProgramKey(const std::vector<MemoryKey>& keys)
{
    for (const MemoryKey& key : keys) {
        if (SameRegistryName(key.path, PROGRAM_KEY))
            return &key;
    }
    return nullptr;
}

const MemoryValue* ValueOf(const MemoryKey& key, const std::string& name)
{
    for (const MemoryValue& value : key.values) {
        if (SameRegistryName(value.name, name))
            return &value;
    }
    return nullptr;
}

TEST(RegistryExportGrammarTest, LinesReadAsRegeditReadsThem)
{
    for (const GrammarCase& row : CASES) {
        std::vector<MemoryKey> keys;
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(ParseRegistryExport(FILE_NAME, row.bytes, keys, error, warnings)) << row.name << ": " << error;
        const MemoryKey* key = ProgramKey(keys);
        ASSERT_EQ(key != nullptr, row.key) << row.name;
        for (const Value& expected : row.present) {
            const MemoryValue* value = key != nullptr ? ValueOf(*key, expected.name) : nullptr;
            ASSERT_NE(value, nullptr) << row.name << ": " << expected.name;
            EXPECT_EQ(value->type, expected.type) << row.name << ": " << expected.name;
            EXPECT_EQ(std::string(value->data.begin(), value->data.end()), expected.data)
                << row.name << ": " << expected.name;
        }
        for (const char* name : row.absent) {
            EXPECT_TRUE(key == nullptr || ValueOf(*key, name) == nullptr) << row.name << ": " << name;
        }
        std::vector<std::string> told;
        for (int line : row.skipped)
            told.push_back(std::string(FILE_NAME) + ":" + std::to_string(line) + ": skipped: ");
        ASSERT_EQ(warnings.size(), told.size()) << row.name << ": " << (warnings.empty() ? "" : warnings[0]);
        for (size_t i = 0; i < told.size(); ++i) {
            EXPECT_EQ(warnings[i].compare(0, told[i].size(), told[i]), 0) << row.name << ": " << warnings[i];
        }
    }
}

struct RefusedCase {
    const char* name;
    std::string bytes;
    std::string named;  // in the message besides the file's name
};

// clang-format off
const RefusedCase REFUSED[] = {
    // Of a header that is not exactly one of the two, regedit imports nothing.
    {"a header with a blank after it", "REGEDIT4 \n\n" + KEY_LINE, ":1: blanks after the header"},
    {"a header in small letters", "regedit4\n\n" + KEY_LINE, ":1: not a registry export"},  // Test2
    {"REGEDIT4FOO", "REGEDIT4FOO\n\n" + KEY_LINE, ":1: not a registry export"},              // Test5
    {"version 5 in another case", "Windows Registry Editor version 5.00\n\n" + KEY_LINE, ":1: not a registry export"},  // Test11
    // regedit knows only the little-endian byte order mark: the big-endian
    // one begins an ANSI file whose first line is no header.
    {"a UTF-16 big-endian mark", [] {
         std::string bytes = "\xFE\xFF";
         for (char c : "REGEDIT4\r\n\r\n" + KEY_LINE) {
             bytes += '\0';
             bytes += c;
         }
         return bytes;
     }(), ":1: not a registry export"},
};
// clang-format on

TEST(RegistryExportGrammarTest, HeadersThatRegeditImportsNothingOfAreRefused)
{
    for (const RefusedCase& row : REFUSED) {
        std::vector<MemoryKey> keys;
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_FALSE(ParseRegistryExport(FILE_NAME, row.bytes, keys, error, warnings)) << row.name;
        EXPECT_EQ(error.find(std::string(FILE_NAME) + row.named), 0u) << row.name << ": " << error;
    }
}

// The settings the program loads: from the subkey alone, its defaults (the
// key is there, empty); from a typographic minus, the same graph as from '-'.
TEST(RegistryExportGrammarTest, SettingsOfASubkeyAloneAndOfABestFit)
{
    GraphSettings defaults{};
    MakeDefaultSettings(defaults);
    GraphSettings loaded{};
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(LoadExportedSettings(FILE_NAME, "REGEDIT4\n[" + std::string(PROGRAM_KEY) + "\\Custom Colors]\n", loaded,
                                     error, warnings))
        << error;
    for (int i = 0; i < VALUE_COUNT; ++i) {
        EXPECT_EQ(std::string(loaded.valueTexts[i]), defaults.valueTexts[i]) << i;
    }
    EXPECT_EQ(loaded.graphMethod, defaults.graphMethod);
    EXPECT_EQ(loaded.connectMethod, defaults.connectMethod);

    ASSERT_TRUE(LoadExportedSettings(FILE_NAME, Unicode(u"\"Minimum X\"=\"\u22122p\"\n"), loaded, error, warnings))
        << error;
    GraphSettings typed{};
    ASSERT_TRUE(LoadExportedSettings(FILE_NAME, Ansi("\"Minimum X\"=\"-2p\"\n"), typed, error, warnings)) << error;
    for (int i = 0; i < VALUE_COUNT; ++i) {
        EXPECT_EQ(std::string(loaded.valueTexts[i]), typed.valueTexts[i]) << i;
    }
}

// At most twenty lines skipped are told one by one, then how many more.
TEST(RegistryExportGrammarTest, ManyLinesSkippedAreCounted)
{
    std::vector<MemoryKey> keys;
    std::string error;
    std::vector<std::string> warnings;
    std::string body;
    for (int i = 0; i < 25; ++i)
        body += "junk\n";
    ASSERT_TRUE(ParseRegistryExport(FILE_NAME, Ansi(body), keys, error, warnings)) << error;
    ASSERT_EQ(warnings.size(), 21u);
    EXPECT_EQ(warnings[19].find(std::string(FILE_NAME) + ":23: skipped: "), 0u) << warnings[19];
    EXPECT_EQ(warnings[20], std::string(FILE_NAME) + ": 5 more lines skipped");
}

}  // namespace
