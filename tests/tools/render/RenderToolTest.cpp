// curvello-render run as a user runs it: the image it writes, and the
// refusals that leave no file behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/CommandIds.h"
#include "model/GraphSettings.h"
#include "render/GraphPainter.h"
#include "render/RasterSurface.h"
#include "app/RegistryExportSettings.h"

namespace {

struct Image {
    int width = 0;
    int height = 0;
    bool rgb8 = false;
    std::vector<unsigned char> rgb;  // 3 bytes a pixel, rows from the top

    // The pixel as a COLORREF, 0x00BBGGRR, to compare with the program's colours.
    unsigned ColorRef(int x, int y) const
    {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return p[0] | (p[1] << 8) | (p[2] << 16);
    }
};

bool ReadPng(const std::string& path, Image& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    image.rgb8 = (png.format & PNG_FORMAT_FLAG_COLOR) != 0 && (png.format & PNG_FORMAT_FLAG_ALPHA) == 0;
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RenderToolTest : public ::testing::Test {
public:
    std::string folder = TEST_FOLDER;
    std::string image = folder + "/g.png";
    std::string errors = folder + "/stderr.txt";
    std::string output = folder + "/stdout.txt";

    void SetUp() override
    {
        std::system(("mkdir -p '" + folder + "'").c_str());
        std::remove(image.c_str());
    }

    // The exit code of curvello-render with these arguments (each already
    // quoted), after the shell commands `before` (such as a ulimit).
    int Run(const std::string& arguments, const std::string& before = "")
    {
        const std::string command =
            before + "'" + CURVELLO_RENDER + "' " + arguments + " >'" + output + "' 2>'" + errors + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// The default sine graph on 640 x 480, in the default colours: the y axis on
// column 256, the x axis on row 240, the point at x = 0 on (256, 240) in red,
// the red point of the tick at pi/2 on the curve's top (column 320, v = 319.5;
// row 180).
TEST_F(RenderToolTest, DefaultImageIsTheDefaultGraph)
{
    ASSERT_EQ(Run("-o '" + image + "'"), 0) << ReadText(errors);
    Image png;
    ASSERT_TRUE(ReadPng(image, png));
    EXPECT_TRUE(png.rgb8);
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 480);
    EXPECT_EQ(png.ColorRef(256, 100), 0x000000u);  // y axis, clear of grid rows
    EXPECT_EQ(png.ColorRef(100, 240), 0x000000u);  // x axis, clear of grid columns
    EXPECT_EQ(png.ColorRef(256, 240), 0x0000FFu);  // the point at 0
    EXPECT_EQ(png.ColorRef(5, 5), 0xFFFFFFu);      // background
    EXPECT_EQ(png.ColorRef(320, 180), 0x0000FFu);
    // Column 300 is x = 1.0914, sin x = 0.887: v = 186.4, so the blue line
    // passes row 186 there, give or take a row.
    bool curve = false;
    for (int y = 185; y <= 187; ++y)
        curve = curve || png.ColorRef(300, y) == 0xFF0000u;
    EXPECT_TRUE(curve);
    EXPECT_EQ(png.ColorRef(5, 470), 0xFFFFFFu);
}

TEST_F(RenderToolTest, OptionsChangeSizeColoursAndValues)
{
    ASSERT_EQ(Run("--size 200x100 --function cosine --connect none --grid off --sonar on"
                  " --value 'Minimum X=-1' --value 'Maximum X=1' --value 'X Tick Mark Frequency=.5'"
                  " --color 'Background Color=0x00FF00' --color 'Axis Color=0x123456' -o '" +
                  image + "'"),
              0)
        << ReadText(errors);
    Image png;
    ASSERT_TRUE(ReadPng(image, png));
    ASSERT_EQ(png.width, 200);
    ASSERT_EQ(png.height, 100);
    // x from -1 to 1 on columns 0 ... 199: the y axis on v = 99.5, column 100.
    EXPECT_EQ(png.ColorRef(100, 10), 0x123456u);
    EXPECT_EQ(png.ColorRef(5, 5), 0x00FF00u);
}

// A refusal names what it refuses on one line, exits with 2 and writes nothing.
TEST_F(RenderToolTest, RefusalsExitWithTwoAndWriteNoFile)
{
    struct Row {
        std::string arguments;
        std::string named;
    };
    const std::string fifty(50, '1');
    const Row rows[] = {
        {"--bogus 1", "--bogus"},
        {"--function sinus", "sinus"},
        {"--connect dotted", "dotted"},
        {"--grid maybe", "maybe"},
        {"--sonar 1", "--sonar"},
        {"--size 640", "640"},
        {"--size 0x480", "0x480"},
        {"--size 640x-1", "640x-1"},
        {"--value 'Minimum Z=1'", "Minimum Z"},
        {"--value Minimum", "Minimum"},
        {"--value 'Minimum X=" + fifty + "'", "Minimum X"},
        {"--color 'Axis Colour=0x000000'", "Axis Colour"},
        {"--color 'Axis Color=black'", "black"},
        {"--color 'Axis Color=0x1000000'", "0x1000000"},
        {"--size", "--size"},
        {"--edition 8", "--edition"},
        {"--edition", "--edition"},
        {"--size 10x10 --edition 16", "--edition"},
        {"--edition 16 --settings /dev/null", "--settings"},
        {"--size 32768x10", "32768x10"},
        {"--size 10x32768", "10x32768"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Run(row.arguments + " -o '" + image + "'"), 2) << row.arguments;
        EXPECT_FALSE(Exists(image)) << row.arguments;
        const std::string message = ReadText(errors);
        EXPECT_NE(message.find(row.named), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
    EXPECT_EQ(Run(""), 2);  // no output file
}

// A value text of 49 characters is accepted, as the record holds it.
TEST_F(RenderToolTest, AcceptsAValueTextOf49Characters)
{
    EXPECT_EQ(Run("--value 'A Modifier=" + std::string(49, '1') + "' -o '" + image + "'"), 0) << ReadText(errors);
    EXPECT_TRUE(Exists(image));
}

TEST_F(RenderToolTest, ExistingFileIsKeptOnError)
{
    {
        std::ofstream old(image);
        old << "an older picture";
    }
    EXPECT_EQ(Run("--function secnat -o '" + image + "'"), 2);
    EXPECT_EQ(ReadText(image), "an older picture");
    // A file that cannot be written leaves the old one too.
    EXPECT_EQ(Run("-o '" + folder + "/no-such-folder/g.png'"), 2);
    EXPECT_EQ(ReadText(image), "an older picture");
    // And a good run replaces it.
    EXPECT_EQ(Run("-o '" + image + "'"), 0);
    Image png;
    EXPECT_TRUE(ReadPng(image, png));
}

// --edition 16 draws as curvello16.exe: sonar on with Sonar Width .01, so
// S = 5 (sqrt 30.6), half-side 2 by truncation: the square round the point at
// 0, (256, 240), has its top left corner on (254, 238) in the Point Sonar
// colour (red). The x tick at pi/12 (column 266) is L = 5 long, half-length 2:
// rows 238 to 242, not 237 or 243 as in the 32-bit program.
TEST_F(RenderToolTest, EditionSixteenDrawsAsTheSixteenBitProgram)
{
    ASSERT_EQ(Run("--edition 16 -o '" + image + "'"), 0) << ReadText(errors);
    Image sixteen;
    ASSERT_TRUE(ReadPng(image, sixteen));
    EXPECT_EQ(sixteen.ColorRef(254, 238), 0x0000FFu);
    EXPECT_EQ(sixteen.ColorRef(253, 237), 0xFFFFFFu);
    for (int y = 238; y <= 242; ++y)
        EXPECT_EQ(sixteen.ColorRef(266, y), 0xFF0000u) << y;
    EXPECT_NE(sixteen.ColorRef(266, 237), 0xFF0000u);
    EXPECT_NE(sixteen.ColorRef(266, 243), 0xFF0000u);

    ASSERT_EQ(Run("--edition 32 -o '" + image + "'"), 0) << ReadText(errors);
    Image thirtyTwo;
    ASSERT_TRUE(ReadPng(image, thirtyTwo));
    EXPECT_EQ(thirtyTwo.ColorRef(254, 238), 0xFFFFFFu);  // no sonar
    EXPECT_EQ(thirtyTwo.ColorRef(266, 237), 0xFF0000u);  // seven-pixel ticks
    ASSERT_EQ(Run("-o '" + image + "'"), 0) << ReadText(errors);
    Image plain;
    ASSERT_TRUE(ReadPng(image, plain));
    EXPECT_TRUE(plain.rgb == thirtyTwo.rgb);  // 32 is the default
    // Options after the edition apply on its defaults.
    ASSERT_EQ(Run("--edition 16 --sonar off -o '" + image + "'"), 0) << ReadText(errors);
    Image noSonar;
    ASSERT_TRUE(ReadPng(image, noSonar));
    EXPECT_EQ(noSonar.ColorRef(254, 238), 0xFFFFFFu);
}

// --color also takes the registry's eight-digit form, with the top byte zero.
TEST_F(RenderToolTest, ColorTakesTheEightDigitForm)
{
    ASSERT_EQ(Run("--color 'Background Color=0x00123456' -o '" + image + "'"), 0) << ReadText(errors);
    Image png;
    ASSERT_TRUE(ReadPng(image, png));
    EXPECT_EQ(png.ColorRef(5, 5), 0x123456u);
    for (const char* refused : {"0x01123456", "0xFF000000", "0x0123456", "0x000123456"}) {
        EXPECT_EQ(Run(std::string("--color 'Background Color=") + refused + "' -o '" + image + "'"), 2) << refused;
        EXPECT_NE(ReadText(errors).find(refused), std::string::npos) << refused;
    }
}

// A registry export as regedit writes it: version 5 in UTF-16 with its byte
// order mark and CRLF, or REGEDIT4 in the ANSI code page.
std::string Utf16(const std::string& latin1)
{
    std::string bytes = "\xFF\xFE";
    for (char c : latin1) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

const char KEY_LINE[] = "[HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello]\n";

enum class Format {
    Regedit4,
    Version5Utf16,
    Version5Ansi
};

std::string ExportFile(Format format, const std::string& body)
{
    switch (format) {
    case Format::Regedit4:
        return WithCrLf("REGEDIT4\n\n" + body);
    case Format::Version5Utf16:
        return Utf16(WithCrLf("Windows Registry Editor Version 5.00\n\n" + body));
    case Format::Version5Ansi:
        break;
    }
    return "Windows Registry Editor Version 5.00\n\n" + body;
}

class SettingsFileTest : public RenderToolTest {
protected:
    std::string reg = folder + "/settings.reg";
    std::string reference = folder + "/reference.png";

    void Write(const std::string& bytes)
    {
        std::ofstream out(reg, std::ios::binary);
        out << bytes;
    }

    // The image of `arguments`, as RGB bytes; empty when the run fails.
    std::vector<unsigned char> Render(const std::string& arguments, const std::string& where)
    {
        std::remove(image.c_str());
        EXPECT_EQ(Run(arguments + " -o '" + image + "'"), 0) << where << ": " << ReadText(errors);
        Image png;
        if (!ReadPng(image, png))
            return {};
        return png.rgb;
    }
};

// A stored key and the options that say the same. Every value of the key is
// one the program takes (its name, type and size), so that the two agree.
struct SameAsOptionsCase {
    const char* name;
    std::string body;
    std::string options;
};

const std::string TANGENT_KEY = std::string(KEY_LINE) + "\"Window X Placement\"=dword:00000028\n"
                                                        "\"Window Width\"=dword:000001f4\n"
                                                        "\"Grid\"=hex:00,00,00,00\n"
                                                        "\"Sonar\"=hex:05,00,00,00\n"
                                                        "\"Connect Method\"=dword:00000079\n"
                                                        "\"Graph Method\"=dword:00000081\n"
                                                        "\"Axis Color\"=dword:00123456\n"
                                                        "\"Background Color\"=dword:00e0f0ff\n"
                                                        "\"Minimum X\"=\"-1\"\n"
                                                        "\"Maximum Y\"=\"2.5\"\n"
                                                        "\"X Tick Mark Frequency\"=\"p\"\n";

const std::string TANGENT_OPTIONS = "--function tangent --grid off --sonar on --connect unconnected"
                                    " --color 'Axis Color=0x123456' --color 'Background Color=0xE0F0FF'"
                                    " --value 'Minimum X=-1' --value 'Maximum Y=2.5' --value 'X Tick Mark Frequency=p'";

const SameAsOptionsCase SAME_AS_OPTIONS[] = {
    {"a key of tangent, unconnected, sonar, no grid, colours and texts", TANGENT_KEY, TANGENT_OPTIONS},
    {"an empty key: the defaults", KEY_LINE, ""},
    {"other keys and comments around it; names in another case; the last of a name counts",
     "; exported by hand\n[HKEY_CURRENT_USER\\Software\\Ferrowind]\n\"Graph Method\"=dword:00000080\n" +
         std::string(KEY_LINE) +
         "\"graph method\"=dword:0000007e\n\"GRAPH METHOD\"=dword:00000082\n"
         "[HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello\\Custom Colors]\n\"Color Value 0\"=dword:00ffffff\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Ferrowind\\Curvello]\n\"Graph Method\"=dword:00000081\n",
     "--function cosine"},
    {"hex data over several lines, a dword written short",
     std::string(KEY_LINE) + "\"Point Color\"=hex(4):00,80,\\\n  00,00\n\"Connect Method\"=dword:78\n",
     "--color 'Point Color=0x008000' --connect none"},
    {"escapes in a text; hex(1) text",
     std::string(KEY_LINE) + "\"Minimum Y\"=\"-3\\0zz\"\n\"Maximum X\"=hex(1):" + std::string("HEX_TEXT") + "\n",
     "--value 'Minimum Y=-3' --value 'Maximum X=2p'"},
    // As the program: a value of another type or size, an unknown code or a
    // text longer than 49 characters keeps its default.
    {"values the program does not take keep their defaults",
     std::string(KEY_LINE) +
         "\"Graph Method\"=\"129\"\n"
         "\"Connect Method\"=dword:00000076\n"
         "\"Grid\"=dword:00000000\n"
         "\"Sonar\"=hex:01,00,00,00,00\n"
         "\"Axis Color\"=hex:56,34,12,00\n"
         "\"Background Color\"=hex(4):ff,ff,00\n"
         "\"Point Color\"=hex(b):00,80,00,00,00,00,00,00\n"
         "\"Minimum X\"=dword:00000001\n"
         "\"Maximum X\"=hex(2):" +
         std::string("HEX_TEXT") +
         "\n"
         "\"A Modifier\"=\"" +
         std::string(50, '2') +
         "\"\n"
         "\"B Modifier\"=\"7\"\n"
         "\"B Modifier\"=-\n",
     ""},
};

// "2p" with its zero as hex(1) or hex(2) data: UTF-16 in a version 5 file,
// ANSI bytes in REGEDIT4.
std::string WithHexText(std::string body, Format format)
{
    const std::string hex = format == Format::Regedit4 ? "32,70,00" : "32,00,70,00,00,00";
    for (size_t at; (at = body.find("HEX_TEXT")) != std::string::npos;)
        body.replace(at, 8, hex);
    return body;
}

TEST_F(SettingsFileTest, ExportedKeyDrawsAsTheSameOptions)
{
    for (Format format : {Format::Regedit4, Format::Version5Utf16, Format::Version5Ansi}) {
        for (const SameAsOptionsCase& row : SAME_AS_OPTIONS) {
            const std::string where = std::string(row.name) + ", format " + std::to_string(static_cast<int>(format));
            Write(ExportFile(format, WithHexText(row.body, format)));
            const std::vector<unsigned char> fromFile = Render("--size 300x200 --settings '" + reg + "'", where);
            const std::vector<unsigned char> fromOptions = Render("--size 300x200 " + row.options, where);
            ASSERT_FALSE(fromFile.empty()) << where;
            EXPECT_TRUE(fromFile == fromOptions) << where;
        }
    }
}

// The settings file's colours seen directly: the background from the file,
// then an option after it overrides the axis colour, while an option before
// it is replaced by what the file (here: nothing, the default) says.
TEST_F(SettingsFileTest, OptionsAfterItOverrideItAndBeforeItAreReplaced)
{
    Write(ExportFile(Format::Version5Utf16, std::string(KEY_LINE) + "\"Background Color\"=dword:0000c000\n"));
    ASSERT_EQ(Run("--color 'Axis Color=0x0000FF' --function tangent --settings '" + reg +
                  "' --color 'Grid Line Color=0xFFFFFF' -o '" + image + "'"),
              0)
        << ReadText(errors);
    Image png;
    ASSERT_TRUE(ReadPng(image, png));
    EXPECT_EQ(png.ColorRef(5, 5), 0x00C000u);
    // The default sine at 640 x 480: the y axis on column 256 is black again;
    // the point of pi/2 on (320, 180) is on the sine, not on a tangent.
    EXPECT_EQ(png.ColorRef(256, 100), 0x000000u);
    EXPECT_EQ(png.ColorRef(320, 180), 0x0000FFu);
}

struct BadFileCase {
    const char* name;
    std::string bytes;
    std::string named;  // in the message besides the file's name
};

// clang-format off
const BadFileCase BAD_FILES[] = {
    {"not an export", "hello\n", ":1:"},
    {"empty", "", ":1:"},
    {"a UTF-8 byte order mark", "\xEF\xBB\xBFREGEDIT4\n", ":1:"},
    {"an unknown escape", "REGEDIT4\n" + std::string(KEY_LINE) + "\"Minimum X\"=\"\\q\"\n", ":3:"},
    {"UTF-16 with an odd byte", Utf16("Windows Registry Editor Version 5.00\n") + "x", "UTF-16"},
    {"only the key above the program's", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Ferrowind]\n\"Grid\"=hex:00,00,00,00\n",
     "Software\\Ferrowind\\Curvello"},
    // regedit compares the header whole: of "REGEDIT4 " it imports nothing,
    // and it knows no byte order mark but UTF-16 little-endian's.
    {"a header with a blank after it", "REGEDIT4 \n" + std::string(KEY_LINE), ":1: blanks after the header"},
    {"a UTF-16 big-endian mark", [] {
         std::string bytes = "\xFE\xFF";
         for (char c : std::string("Windows Registry Editor Version 5.00\r\n\r\n") + KEY_LINE) {
             bytes += '\0';
             bytes += c;
         }
         return bytes;
     }(), ":1: not a registry export"},
    // Bounded reading: a first line longer than any header is refused at once,
    // a longer line or value than the bounds with a message that says so.
    {"a first line of 100000 characters", std::string(100000, 'R') + "\nREGEDIT4\n", "not a registry export"},
    {"a line longer than the bound",
     "REGEDIT4\n" + std::string(KEY_LINE) + "\"Minimum X\"=\"" + std::string(MOST_LINE, '1') + "\"\n",
     ":3: a line longer than " + std::to_string(MOST_LINE) + " characters"},
    {"hex data longer than the bound", "REGEDIT4\n" + std::string(KEY_LINE) + "\"Big\"=hex:" + [] {
         // MOST_VALUE + 1 bytes, 64 a line: the bound is crossed on line
         // 3 + MOST_VALUE / 64 (the first line holds 64 of them too).
         std::string lines;
         for (size_t i = 0; i <= MOST_VALUE; ++i)
             lines += (i % 64 == 63 && i != MOST_VALUE) ? "00,\\\n  " : i == MOST_VALUE ? "00\n" : "00,";
         return lines;
     }(),
     ":" + std::to_string(3 + MOST_VALUE / 64) + ": a value's data longer than " + std::to_string(MOST_VALUE) + " bytes"},
    {"the file ends inside hex data", "REGEDIT4\n" + std::string(KEY_LINE) + "\"Big\"=hex:00,\\\n", ":4: the file ends"},
    {"the key deleted again", "REGEDIT4\n" + std::string(KEY_LINE) + "\"Grid\"=hex:00,00,00,00\n"
                              "[-HKEY_CURRENT_USER\\Software\\Ferrowind]\n", "Software\\Ferrowind\\Curvello"},
};
// clang-format on

TEST_F(SettingsFileTest, FileThatCannotBeReadOrParsedGivesOneLineAndNoImage)
{
    for (const BadFileCase& row : BAD_FILES) {
        Write(row.bytes);
        EXPECT_EQ(Run("--settings '" + reg + "' -o '" + image + "'"), 2) << row.name;
        EXPECT_FALSE(Exists(image)) << row.name;
        const std::string message = ReadText(errors);
        EXPECT_NE(message.find(reg), std::string::npos) << row.name << ": " << message;
        EXPECT_NE(message.find(row.named), std::string::npos) << row.name << ": " << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << row.name << ": " << message;
    }
    // A file without end or line end is refused on its first line, not read on.
    EXPECT_EQ(Run("--settings /dev/zero -o '" + image + "'"), 2);
    EXPECT_EQ(ReadText(errors).find("curvello-render: /dev/zero:1: not a registry export"), 0u) << ReadText(errors);
    // Files that cannot be read: the reason is the system's.
    for (const std::string& unreadable : {folder + "/no-such.reg", folder}) {
        EXPECT_EQ(Run("--settings '" + unreadable + "' -o '" + image + "'"), 2) << unreadable;
        EXPECT_FALSE(Exists(image));
        const std::string message = ReadText(errors);
        EXPECT_NE(message.find("cannot read \"" + unreadable + "\""), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
}

// Lines that regedit skips (programs/regedit/tests/regedit.c of Wine, whose
// import tests Windows' regedit passes too) are skipped, each told on stderr
// with its line, and the rest of the file is read: the graph is the one of
// `options`. These files were once refused on those lines.
struct SkippedLineCase {
    const char* name;
    std::string bytes;
    std::vector<int> lines;  // the lines told, in order
    std::string options;
};

// clang-format off
const SkippedLineCase SKIPPED_LINES[] = {
    // A hex byte is one or two hex digits (test_invalid_import's Wine22a
    // and Test19d skip values with others).
    {"a bad hex byte", "REGEDIT4\n\n" + std::string(KEY_LINE) + "\"Grid\"=hex:00,0g,00,00\n"
                       "\"Graph Method\"=dword:00000081\n", {4}, "--function tangent"},
    {"a dword of nine digits", "REGEDIT4\n" + std::string(KEY_LINE) + "\"Grid\"=dword:000000001\n", {3}, ""},  // Test12e
    // The name runs to the second quote, and no '=' follows it (NameNoEndQuote).
    {"a quote left open", "REGEDIT4\n" + std::string(KEY_LINE) + "\"Minimum X=\"1\"\n", {3}, ""},
    // regedit sets a value before any key nowhere, and reads the key after it.
    {"a value before any key", "REGEDIT4\n\"Grid\"=hex:00\n" + std::string(KEY_LINE) +
                               "\"Connect Method\"=dword:00000079\n", {2}, "--connect unconnected"},
    // No_Closing_Bracket opens no key.
    {"a key not closed", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\n" + std::string(KEY_LINE), {2}, ""},
    {"a line of nothing known", "REGEDIT4\n" + std::string(KEY_LINE) + "Grid=1\n", {3}, ""},  // NameNoQuotes
    {"an error after hex lines goes on", "REGEDIT4\n" + std::string(KEY_LINE) +
                                             "\"Big\"=hex:00,\\\n  01,\\\n  02\n\"Grid\"=word:1\n", {6}, ""},
    // regedit's data tags are in small letters (parse_data_type in regproc.c).
    {"DWORD: in capitals", "REGEDIT4\n" + std::string(KEY_LINE) + "\"Graph Method\"=DWORD:00000081\n", {3}, ""},
    // A byte followed by a backslash without its comma ends the value there,
    // which is dropped, and the next line is a line of its own (Wine25i, Wine25j).
    {"a broken continuation before a good value", "REGEDIT4\n" + std::string(KEY_LINE) +
         "\"Grid\"=hex:00,00,00,00\\\n\"Graph Method\"=dword:00000081\n", {3}, "--function tangent"},
};
// clang-format on

TEST_F(SettingsFileTest, LineThatRegeditSkipsIsToldAndTheRestRead)
{
    for (const SkippedLineCase& row : SKIPPED_LINES) {
        Write(row.bytes);
        const std::vector<unsigned char> fromFile = Render("--size 300x200 --settings '" + reg + "'", row.name);
        const std::string told = ReadText(errors);
        std::string expected;
        for (int line : row.lines)
            expected += "curvello-render: " + reg + ":" + std::to_string(line) + ": skipped: ";
        // Each line up to its reason.
        std::string shown;
        std::istringstream lines(told);
        for (std::string line; std::getline(lines, line);) {
            const size_t reason = line.find(": skipped: ");
            shown += reason == std::string::npos ? line + "\n" : line.substr(0, reason + 11);
        }
        EXPECT_EQ(shown, expected) << row.name << ": " << told;
        const std::vector<unsigned char> fromOptions = Render("--size 300x200 " + row.options, row.name);
        ASSERT_FALSE(fromFile.empty()) << row.name;
        EXPECT_TRUE(fromFile == fromOptions) << row.name;
    }
}

// regedit creates a key's parents: an export of the "Custom Colors" subkey
// alone makes the program's key, which draws the defaults.
TEST_F(SettingsFileTest, ExportOfTheSubkeyAloneDrawsTheDefaults)
{
    for (Format format : {Format::Regedit4, Format::Version5Utf16}) {
        const std::string where = "format " + std::to_string(static_cast<int>(format));
        Write(ExportFile(format, "[HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello\\Custom Colors]\n"
                                 "\"Color Value 0\"=dword:00ffffff\n"));
        const std::vector<unsigned char> fromFile = Render("--size 300x200 --settings '" + reg + "'", where);
        EXPECT_EQ(ReadText(errors), "") << where;
        const std::vector<unsigned char> defaults = Render("--size 300x200", where);
        ASSERT_FALSE(fromFile.empty()) << where;
        EXPECT_TRUE(fromFile == defaults) << where;
    }
}

// An export of a whole hive: 50,000 keys of other programs around the
// program's key, which is opened twice and holds 100,000 values of other
// names besides its own, some given more than once (the last counts) or
// deleted again. What it says is TANGENT_KEY's, so it draws as TANGENT_OPTIONS.
std::string HiveExport()
{
    std::string body;
    for (int i = 0; i < 50000; ++i) {
        const std::string n = std::to_string(i);
        body += "[HKEY_CURRENT_USER\\Software\\Vendor" + std::to_string(i % 89) + "\\App" + n + "]\n\"Name " + n +
                "\"=\"some text " + n + "\"\n\"Blob\"=hex:00,01,02,03,04,05,06,07,\\\n  08,09,0a\n\n";
        if (i == 20000) {
            body += std::string(KEY_LINE) + "\"Graph Method\"=dword:0000007e\n\"A Modifier\"=\"3\"\n";
            for (int k = 0; k < 100000; ++k)
                body += "\"Other " + std::to_string(k) + "\"=dword:0000007e\n";
            body += TANGENT_KEY.substr(std::string(KEY_LINE).size()) + "\"A Modifier\"=-\n";
        }
        if (i == 30000)
            body += "[-HKEY_CURRENT_USER\\Software\\Vendor5]\n[HKEY_CURRENT_"
                    "USER\\Software\\Ferrowind\\Curvello\\Custom Colors]\n"
                    "\"Color Value 3\"=dword:00123456\n";
        if (i == 40000)
            body += std::string(KEY_LINE) + "\"Minimum Y\"=\"-7\"\n\"minimum y\"=-\n\"X Tick Mark Frequency\"=\"p\"\n";
    }
    return body;
}

TEST_F(SettingsFileTest, ExportOfAWholeHiveGivesTheProgramsKey)
{
    const std::string body = HiveExport();
    for (Format format : {Format::Regedit4, Format::Version5Utf16}) {
        const std::string where = "format " + std::to_string(static_cast<int>(format));
        Write(ExportFile(format, body));
        const std::vector<unsigned char> fromFile = Render("--size 300x200 --settings '" + reg + "'", where);
        const std::vector<unsigned char> fromOptions = Render("--size 300x200 " + TANGENT_OPTIONS, where);
        ASSERT_FALSE(fromFile.empty()) << where;
        EXPECT_TRUE(fromFile == fromOptions) << where;
    }
}

// The picture is drawn and written band by band: a tall one, of many bands,
// holds the pixels of the graph drawn at once on a surface of the whole size.
TEST_F(RenderToolTest, BandByBandGivesThePixelsOfTheWholePicture)
{
    struct Row {
        const char* arguments;
        int32_t function;
        int32_t connect;
        int32_t sonar;
        int32_t width;
        int32_t height;
    };
    const Row rows[] = {
        {"--size 300x2000", IDM_SINE, IDM_CONNECTED_DOTS, 0, 300, 2000},
        {"--size 1100x913 --function cotangent --sonar on", IDM_COTANGENT, IDM_CONNECTED_DOTS, 1, 1100, 913},
        {"--size 7x3001 --function tangent --connect unconnected", IDM_TANGENT, IDM_UNCONNECTED_DOTS, 0, 7, 3001},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(Run(std::string(row.arguments) + " -o '" + image + "'"), 0) << ReadText(errors);
        Image png;
        ASSERT_TRUE(ReadPng(image, png));
        ASSERT_EQ(png.width, row.width);
        ASSERT_EQ(png.height, row.height);
        GraphSettings settings{};
        MakeDefaultSettings(settings);
        settings.graphMethod = row.function;
        settings.connectMethod = row.connect;
        settings.pointSonar = row.sonar;
        RasterSurface whole(row.width, row.height);
        DrawGraph(whole, 0, 0, row.width, row.height, settings);
        int32_t differences = 0;
        for (int32_t y = 0; y < row.height; ++y) {
            for (int32_t x = 0; x < row.width; ++x)
                differences += png.ColorRef(x, y) != whole.Pixel(x, y);
        }
        EXPECT_EQ(differences, 0) << row.arguments;
    }
}

// The largest side is 32767; --stats tells on stderr where the time went.
TEST_F(RenderToolTest, LargestSideAndStats)
{
    ASSERT_EQ(Run("--size 32767x3 --stats -o '" + image + "'"), 0) << ReadText(errors);
    Image png;
    ASSERT_TRUE(ReadPng(image, png));
    EXPECT_EQ(png.width, 32767);
    EXPECT_EQ(png.height, 3);
    const std::string stats = ReadText(errors);
    for (const char* part : {"32767x3", "drawing ", " ms", "writing ", "peak memory", " MiB"})
        EXPECT_NE(stats.find(part), std::string::npos) << part << " in " << stats;
    EXPECT_EQ(stats.find('\n'), stats.size() - 1) << stats;
    EXPECT_EQ(Run("-o '" + image + "'"), 0);
    EXPECT_EQ(ReadText(errors), "");  // quiet without --stats
}

TEST_F(RenderToolTest, HelpPrintsTheUsage)
{
    EXPECT_EQ(Run("--help"), 0);
    const std::string usage = ReadText(output);
    for (const char* option : {"--edition", "--size", "--function", "--connect", "--grid", "--sonar", "--value",
                               "--color", "--settings", "--stats", "-o", "--format", "--dpi"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// ---- Writing the image ----

// The names in a folder, without "." and "..".
std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool IsDefaultPicture(const std::string& path)
{
    Image png;
    return ReadPng(path, png) && png.width == 640 && png.height == 480 && png.ColorRef(256, 240) == 0x0000FFu;
}

std::string LinkOf(const std::string& path)
{
    char buffer[4096];
    const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
    return length < 0 ? std::string() : std::string(buffer, static_cast<size_t>(length));
}

struct stat StatOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info;
}

class WritingTest : public RenderToolTest {
public:
    std::string place = folder + "/place";

    void SetUp() override
    {
        RenderToolTest::SetUp();
        std::system(("rm -rf '" + place + "' && mkdir -p '" + place + "'").c_str());
    }

    void WriteFile(const std::string& path, const std::string& text, mode_t mode)
    {
        {
            std::ofstream out(path);
            out << text;
        }
        chmod(path.c_str(), mode);
    }
};

// What stood at the path stays what it was: the picture goes where it
// points, in its mode, and no temporary file is left beside it.
TEST_F(WritingTest, WhatStoodAtThePathIsKept)
{
    struct Row {
        const char* name;
        std::function<void(WritingTest&)> make;  // in `place`
        const char* output;                      // relative to `place`
        std::function<void(WritingTest&)> check;
        std::vector<std::string> names;  // in `place` afterwards
    };
    const bool root = geteuid() == 0;
    const Row rows[] = {
        {"a symbolic link: its target is written, the link stays",
         [](WritingTest& t) {
             t.WriteFile(t.place + "/real.png", "old", 0644);
             symlink("real.png", (t.place + "/link.png").c_str());
         },
         "link.png",
         [](WritingTest& t) {
             EXPECT_EQ(LinkOf(t.place + "/link.png"), "real.png");
             EXPECT_TRUE(IsDefaultPicture(t.place + "/real.png"));
         },
         {"link.png", "real.png"}},
        {"a chain of links, relative, into a folder below",
         [](WritingTest& t) {
             mkdir((t.place + "/sub").c_str(), 0755);
             t.WriteFile(t.place + "/sub/real.png", "old", 0644);
             symlink("real.png", (t.place + "/sub/b.png").c_str());
             symlink("sub/b.png", (t.place + "/a.png").c_str());
         },
         "a.png",
         [](WritingTest& t) {
             EXPECT_EQ(LinkOf(t.place + "/a.png"), "sub/b.png");
             EXPECT_EQ(LinkOf(t.place + "/sub/b.png"), "real.png");
             EXPECT_TRUE(IsDefaultPicture(t.place + "/sub/real.png"));
             EXPECT_EQ(NamesIn(t.place + "/sub"), (std::vector<std::string>{"b.png", "real.png"}));
         },
         {"a.png", "sub"}},
        {"a link to no file yet: the file is made where it points",
         [](WritingTest& t) { symlink("new.png", (t.place + "/link.png").c_str()); },
         "link.png",
         [](WritingTest& t) {
             EXPECT_EQ(LinkOf(t.place + "/link.png"), "new.png");
             EXPECT_TRUE(IsDefaultPicture(t.place + "/new.png"));
         },
         {"link.png", "new.png"}},
        {"a file only its owner may read keeps its mode 0600",
         [](WritingTest& t) { t.WriteFile(t.place + "/g.png", "old", 0600); },
         "g.png",
         [](WritingTest& t) {
             EXPECT_EQ(StatOf(t.place + "/g.png").st_mode & 07777, 0600u);
             EXPECT_TRUE(IsDefaultPicture(t.place + "/g.png"));
         },
         {"g.png"}},
        {"a file of mode 0751 keeps it",
         [](WritingTest& t) { t.WriteFile(t.place + "/g.png", "old", 0751); },
         "g.png",
         [](WritingTest& t) { EXPECT_EQ(StatOf(t.place + "/g.png").st_mode & 07777, 0751u); },
         {"g.png"}},
        {"a new file takes the mode of the umask (022 here): 0644",
         [](WritingTest&) {},
         "g.png",
         [](WritingTest& t) {
             EXPECT_EQ(StatOf(t.place + "/g.png").st_mode & 07777, 0644u);
             EXPECT_TRUE(IsDefaultPicture(t.place + "/g.png"));
         },
         {"g.png"}},
        {"a hard link: both names keep the one file, which holds the picture",
         [](WritingTest& t) {
             t.WriteFile(t.place + "/g.png", "an old picture that is longer than nothing", 0640);
             link((t.place + "/g.png").c_str(), (t.place + "/other.png").c_str());
         },
         "g.png",
         [](WritingTest& t) {
             const struct stat one = StatOf(t.place + "/g.png");
             const struct stat other = StatOf(t.place + "/other.png");
             EXPECT_EQ(one.st_ino, other.st_ino);
             EXPECT_EQ(one.st_nlink, 2u);
             EXPECT_EQ(one.st_mode & 07777, 0640u);
             EXPECT_TRUE(IsDefaultPicture(t.place + "/other.png"));
         },
         {"g.png", "other.png"}},
        {"a FIFO is written into, not replaced",
         [](WritingTest& t) { mkfifo((t.place + "/fifo").c_str(), 0644); },
         "fifo",
         [](WritingTest& t) {
             EXPECT_TRUE(S_ISFIFO(StatOf(t.place + "/fifo").st_mode));
             EXPECT_TRUE(IsDefaultPicture(t.folder + "/from-fifo.png"));
         },
         {"fifo"}},
        {"a character device (as /dev/null) is written into, not replaced",
         [](WritingTest& t) { mknod((t.place + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)); },
         "null",
         [](WritingTest& t) { EXPECT_TRUE(S_ISCHR(StatOf(t.place + "/null").st_mode)); },
         {"null"}},
        {"-: standard output",
         [](WritingTest&) {},
         "-",
         [](WritingTest& t) { EXPECT_TRUE(IsDefaultPicture(t.output)); },
         {}},
    };
    const mode_t mask = umask(022);
    for (const Row& row : rows) {
        // Only root may make a device node.
        if (std::string(row.output) == "null" && !root)
            continue;
        SetUp();
        row.make(*this);
        std::thread reader;
        if (std::string(row.output) == "fifo") {
            // The FIFO's reader, as another program would read it.
            reader = std::thread([this] {
                std::ifstream in(place + "/fifo", std::ios::binary);
                std::ofstream out(folder + "/from-fifo.png", std::ios::binary);
                out << in.rdbuf();
            });
        }
        const std::string path = std::string(row.output) == "-" ? "-" : place + "/" + row.output;
        const int status = Run("-o '" + path + "'");
        if (reader.joinable()) {
            // A reader still waiting for a writer (the run failed) gets the end of the file.
            const int release = open((place + "/fifo").c_str(), O_WRONLY | O_NONBLOCK);
            if (release >= 0)
                close(release);
            reader.join();
        }
        EXPECT_EQ(status, 0) << row.name << ": " << ReadText(errors);
        row.check(*this);
        EXPECT_EQ(NamesIn(place), row.names) << row.name;
    }
    umask(mask);
}

// /dev/stdout names a pipe through /proc only: it is opened, not followed.
TEST_F(WritingTest, DevStdoutIntoAPipe)
{
    const std::string command =
        std::string("'") + CURVELLO_RENDER + "' -o /dev/stdout 2>'" + errors + "' | cat >'" + output + "'";
    std::system(command.c_str());
    // The pipe's status is cat's: the renderer's failure would show on stderr.
    EXPECT_EQ(ReadText(errors), "");
    EXPECT_TRUE(IsDefaultPicture(output));
}

// A file of another owner keeps its owner, where the process may give it (as root).
TEST_F(WritingTest, ExistingFileKeepsItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    WriteFile(place + "/g.png", "old", 0640);
    ASSERT_EQ(chown((place + "/g.png").c_str(), 4321, 4322), 0);
    ASSERT_EQ(Run("-o '" + place + "/g.png'"), 0) << ReadText(errors);
    const struct stat info = StatOf(place + "/g.png");
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_TRUE(IsDefaultPicture(place + "/g.png"));
}

// Every failure to write is one line that names the path and the reason,
// exit code 2; an old file stays as it was and no temporary file is left.
TEST_F(WritingTest, FailureIsOneLineWithExitCodeTwo)
{
    struct Row {
        const char* name;
        std::string output;
        std::string arguments;
        std::string reason;
    };
    std::string small = folder + "/small";
    umount(small.c_str());
    mkdir(small.c_str(), 0755);
    // A disk of 64 KiB: the 3000 x 3000 picture with grid and sonar takes more than that.
    const bool mounted = mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") == 0;
    std::vector<Row> rows = {
        {"a full device", "/dev/full", "", "No space left on device"},
        {"a folder that does not exist", place + "/no-such-folder/g.png", "", "No such file or directory"},
        {"a folder", place, "", "Is a directory"},
        {"links that go round", place + "/loop.png", "", "Too many levels of symbolic links"},
    };
    if (mounted)
        rows.push_back({"a full disk", small + "/g.png", "--size 3000x3000 --sonar on", "No space left on device"});
    symlink("loop.png", (place + "/loop.png").c_str());
    for (const Row& row : rows) {
        if (mounted)
            WriteFile(small + "/g.png", "old", 0644);
        EXPECT_EQ(Run(row.arguments + " -o '" + row.output + "'"), 2) << row.name;
        const std::string message = ReadText(errors);
        EXPECT_EQ(message, "curvello-render: cannot write \"" + row.output + "\": " + row.reason + "\n") << row.name;
        EXPECT_EQ(NamesIn(place), std::vector<std::string>{"loop.png"}) << row.name;
        if (mounted) {
            EXPECT_EQ(ReadText(small + "/g.png"), "old") << row.name;
            EXPECT_EQ(NamesIn(small), std::vector<std::string>{"g.png"}) << row.name;
        }
    }
    if (mounted)
        umount(small.c_str());
    else
        std::printf("no tmpfs could be mounted: the full disk is /dev/full alone\n");
}

// An interrupted run, by any signal whose default is to end the process,
// leaves the old file and no temporary file, and ends by the signal.
TEST_F(WritingTest, InterruptRemovesTheTemporaryFile)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF}) {
        SetUp();
        WriteFile(place + "/g.png", "old", 0644);
        const std::string path = place + "/g.png";
        const pid_t child = fork();
        if (child == 0) {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT would dump one
            ::signal(signal, SIG_DFL);
            execl(CURVELLO_RENDER, CURVELLO_RENDER, "--size", "32767x32767", "-o", path.c_str(), nullptr);
            _exit(127);
        }
        ASSERT_GT(child, 0);
        // Once the temporary file is there, the picture is being written.
        bool writing = false;
        for (int i = 0; i < 2000 && !writing; ++i) {
            writing = NamesIn(place).size() == 2;
            if (!writing)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(writing) << signal;
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": " << status;
        EXPECT_EQ(NamesIn(place), std::vector<std::string>{"g.png"}) << signal;
        EXPECT_EQ(ReadText(path), "old") << signal;
    }
}

// ---- Vector output ----

// The first bytes of each format, by which a reader knows it.
struct VectorFormat {
    const char* extension;
    const char* magic;
};
const VectorFormat VECTOR_FORMATS[] = {
    {"png", "\x89PNG"}, {"svg", "<?xml"}, {"pdf", "%PDF-"}, {"eps", "%!PS-Adobe-3.0 EPSF-3.0"}};

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// The format follows the extension, in any case, or --format whatever the
// extension; standard output takes --format, PNG unless told.
TEST_F(RenderToolTest, FormatByExtensionOrOption)
{
    for (const VectorFormat& format : VECTOR_FORMATS) {
        const std::string extension = format.extension;
        const std::string upper = folder + "/g." + (extension == "svg" ? std::string("SVG") : extension);
        ASSERT_EQ(Run("-o '" + upper + "'"), 0) << ReadText(errors);
        EXPECT_TRUE(StartsWith(ReadText(upper), format.magic)) << format.extension;
        ASSERT_EQ(Run("--format " + std::string(format.extension) + " -o '" + folder + "/g.other'"), 0);
        EXPECT_TRUE(StartsWith(ReadText(folder + "/g.other"), format.magic)) << format.extension;
        ASSERT_EQ(Run("--format " + std::string(format.extension) + " -o -"), 0);
        EXPECT_TRUE(StartsWith(ReadText(output), format.magic)) << format.extension;
    }
    ASSERT_EQ(Run("-o -"), 0);
    EXPECT_TRUE(StartsWith(ReadText(output), "\x89PNG"));
    EXPECT_EQ(Run("--format gif -o '" + image + "'"), 2);
    EXPECT_EQ(ReadText(errors), "curvello-render: --format takes png, svg, pdf or eps, not \"gif\"\n");
    for (const char* bad : {"0", "-5", "96.5", "x", "100001"}) {
        std::remove(image.c_str());
        EXPECT_EQ(Run(std::string("--dpi '") + bad + "' -o '" + image + "'"), 2) << bad;
        EXPECT_FALSE(Exists(image)) << bad;
    }
}

// Small files: the default graph at 1920 x 1080 is at most 60 KiB as SVG and as PDF.
TEST_F(RenderToolTest, DefaultGraphIsSmallAsSvgAndPdf)
{
    for (const char* extension : {"svg", "pdf"}) {
        const std::string path = folder + "/small." + extension;
        ASSERT_EQ(Run("--size 1920x1080 -o '" + path + "'"), 0) << ReadText(errors);
        EXPECT_LE(StatOf(path).st_size, 60 * 1024) << extension;
        EXPECT_GT(StatOf(path).st_size, 0) << extension;
    }
}

// PDF and EPS are written as the drawing is played, in the memory the PNG
// of the same picture needs: a dense scene (a point in every column, 2.3 MB
// of EPS at 8000 x 8000) is written in every format within 40 MiB of address
// space, where the PNG needs about 21 MiB. A writer that held the page (as
// cairo's PostScript surface did, 608 MiB) fails under it.
TEST_F(RenderToolTest, VectorFilesAreWrittenInThePngsMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "RLIMIT_AS under AddressSanitizer";
#endif
    const std::string scene = "--size 8000x8000 --function tangent --connect none --value 'B Modifier=1e4' "
                              "--value 'X Tick Mark Frequency=1e-4'";
    for (const char* extension : {"png", "pdf", "eps"}) {
        const std::string path = folder + "/dense." + extension;
        EXPECT_EQ(Run(scene + " -o '" + path + "'", "ulimit -v 40960; "), 0) << extension << ": " << ReadText(errors);
        EXPECT_GT(StatOf(path).st_size, 300000) << extension;
    }
}

// --dpi N: pages of W/N by H/N inches (72 points an inch), the SVG's size in
// inches over a pixel viewBox, and the PNG's pHYs in pixels per metre.
TEST_F(RenderToolTest, DpiGivesThePhysicalSize)
{
    ASSERT_EQ(Run("--size 600x300 --dpi 300 -o '" + folder + "/d.svg'"), 0) << ReadText(errors);
    const std::string svg = ReadText(folder + "/d.svg");
    EXPECT_NE(svg.find("width=\"2in\" height=\"1in\" viewBox=\"0 0 600 300\" shape-rendering=\"crispEdges\""),
              std::string::npos)
        << svg.substr(0, 300);
    // 600 / 300 * 72 = 144 points by 72.
    ASSERT_EQ(Run("--size 600x300 --dpi 300 -o '" + folder + "/d.pdf'"), 0) << ReadText(errors);
    EXPECT_NE(ReadText(folder + "/d.pdf").find("/MediaBox [ 0 0 144 72 ]"), std::string::npos);
    ASSERT_EQ(Run("--size 600x300 --dpi 300 -o '" + folder + "/d.eps'"), 0) << ReadText(errors);
    EXPECT_NE(ReadText(folder + "/d.eps").find("%%BoundingBox: 0 0 144 72"), std::string::npos);
    // 300 / 0.0254 = 11811.02 pixels a metre; 96 dpi (the default) 3779.53.
    for (const auto& [arguments, perMetre] :
         {std::pair<std::string, png_uint_32>{"--dpi 300", 11811}, std::pair<std::string, png_uint_32>{"", 3780}}) {
        ASSERT_EQ(Run(arguments + " -o '" + image + "'"), 0);
        std::FILE* file = std::fopen(image.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_read_info(png, info);
        png_uint_32 x = 0, y = 0;
        int unit = 0;
        EXPECT_NE(png_get_pHYs(png, info, &x, &y, &unit), 0u) << arguments;
        EXPECT_EQ(x, perMetre) << arguments;
        EXPECT_EQ(y, perMetre) << arguments;
        EXPECT_EQ(unit, PNG_RESOLUTION_METER);
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
    }
}

// The same input gives the same bytes, run at another time in another
// folder; SOURCE_DATE_EPOCH puts its date into the PDF and the EPS.
TEST_F(RenderToolTest, SameInputSameBytes)
{
    std::system(("mkdir -p '" + folder + "/one' '" + folder + "/two'").c_str());
    for (const VectorFormat& format : VECTOR_FORMATS) {
        const std::string name = std::string("g.") + format.extension;
        const std::string run = std::string("' && '") + CURVELLO_RENDER + "' --sonar on -o " + name;
        ASSERT_EQ(std::system(("cd '" + folder + "/one" + run).c_str()), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // another second of the clock
        ASSERT_EQ(std::system(("cd '" + folder + "/two" + run).c_str()), 0);
        const std::string first = ReadText(folder + "/one/" + name);
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == ReadText(folder + "/two/" + name)) << name;
        EXPECT_EQ(first.find("CreationDate"), std::string::npos) << name;
    }
    ASSERT_EQ(std::system(
                  ("SOURCE_DATE_EPOCH=1700000000 '" + std::string(CURVELLO_RENDER) + "' -o '" + folder + "/dated.pdf'")
                      .c_str()),
              0);
    // The date as a PDF date, "D:20231114221320Z".
    EXPECT_NE(ReadText(folder + "/dated.pdf").find("20231114221320"), std::string::npos);
    ASSERT_EQ(std::system(
                  ("SOURCE_DATE_EPOCH=1700000000 '" + std::string(CURVELLO_RENDER) + "' -o '" + folder + "/dated.eps'")
                      .c_str()),
              0);
    EXPECT_NE(ReadText(folder + "/dated.eps").find("%%CreationDate: Tue Nov 14 22:13:20 2023\n"), std::string::npos);
}

// A write onto a full disk (in every vector format; the PNG's is tested
// above) or into a folder that cannot be written (in every format) leaves
// the old file and no temporary one.
TEST_F(RenderToolTest, FailedWriteKeepsTheOldFileInEveryFormat)
{
    const std::string small = folder + "/vector-small";
    umount(small.c_str());
    mkdir(small.c_str(), 0755);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted (root only)";
    for (const char* extension : {"svg", "pdf", "eps"}) {
        const std::string old = small + "/g." + extension;
        {
            std::ofstream out(old);
            out << "old";
        }
        // A tiny tick in every row and column, sonar on, 3000 x 3000: more than 64 KiB in each format.
        EXPECT_EQ(Run("--size 3000x3000 --sonar on --value 'Y Tick Mark Frequency=1e-12' "
                      "--value 'X Tick Mark Frequency=1e-12' -o '" +
                      old + "'"),
                  2)
            << extension;
        EXPECT_EQ(ReadText(errors), "curvello-render: cannot write \"" + old + "\": No space left on device\n")
            << extension;
        EXPECT_EQ(ReadText(old), "old") << extension;
        EXPECT_EQ(NamesIn(small), std::vector<std::string>{std::string("g.") + extension}) << extension;
        std::remove(old.c_str());
    }
    // A folder that cannot be written (for root, whom modes do not stop, a
    // file system mounted read-only), in every format.
    const std::vector<std::string> formats = {"png", "svg", "pdf", "eps"};
    for (const std::string& extension : formats) {
        std::ofstream out(small + "/g." + extension);
        out << "old";
    }
    ASSERT_EQ(mount("tmpfs", small.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    for (const std::string& extension : formats) {
        const std::string old = small + "/g." + extension;
        EXPECT_EQ(Run("-o '" + old + "'"), 2) << extension;
        EXPECT_EQ(ReadText(errors), "curvello-render: cannot write \"" + old + "\": Read-only file system\n")
            << extension;
        EXPECT_EQ(ReadText(old), "old") << extension;
    }
    EXPECT_EQ(NamesIn(small), (std::vector<std::string>{"g.eps", "g.pdf", "g.png", "g.svg"}));
    umount(small.c_str());
}

// On a terminal a long picture shows its progress on one line, cleared at
// the end; into a pipe nothing of the kind. The picture (4 MiB) goes into a
// pipe that is read only after two seconds, so that it takes longer than the
// second before progress shows however fast the machine draws it.
TEST_F(RenderToolTest, ProgressOnATerminalOnly)
{
    const std::string typescript = folder + "/typescript";
    const std::string command = std::string("script -qc \"'") + CURVELLO_RENDER +
                                "' --size 32767x32767 -o - | (sleep 2; cat >'" + image + "')\" '" + typescript +
                                "' >/dev/null 2>&1";
    if (std::system("command -v script >/dev/null") != 0)
        GTEST_SKIP() << "no script(1)";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string shown = ReadText(typescript);
    EXPECT_NE(shown.find("of 32767 rows"), std::string::npos) << shown.substr(0, 400);
    EXPECT_NE(shown.find(" s left"), std::string::npos);
    // Cleared at the end: the last line shown is taken off again.
    const size_t cleared = shown.rfind("\r\033[K");
    ASSERT_NE(cleared, std::string::npos);
    EXPECT_EQ(shown.find("rows", cleared), std::string::npos);
    ASSERT_EQ(Run("--size 32767x32767 -o '" + image + "'"), 0);
    EXPECT_EQ(ReadText(errors), "");
}

// Arguments are echoed with their control characters masked as '?': the
// message stays one line and sends the terminal nothing.
TEST_F(RenderToolTest, ArgumentsAreEchoedWithControlCharactersMasked)
{
    struct Row {
        std::string arguments;
        std::string shown;
    };
    const Row rows[] = {
        {"--function 'sin\x1b[31m'", "\"sin?[31m\""},
        {"--size '64\nx48'", "\"64?x48\""},
        {"--value 'Minimum\tX=1'", "\"Minimum?X\""},
        {"--color 'Axis Color=0x\x7f'", "\"0x?\""},
        {"--settings '" + folder + "/no\x01such.reg'", "no?such.reg"},
        {"--bogus\x07", "\"--bogus?\""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Run(row.arguments + " -o '" + image + "'"), 2) << row.shown;
        const std::string message = ReadText(errors);
        EXPECT_NE(message.find(row.shown), std::string::npos) << message;
        for (size_t i = 0; i + 1 < message.size(); ++i)
            EXPECT_TRUE(static_cast<unsigned char>(message[i]) >= 0x20 && message[i] != 0x7F) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
}

// ---- Writing safely whatever the caller does ----

// Runs curvello-render with `arguments`, its stderr into `errors`, in a child
// that first calls `prepare` (limits, signal dispositions); its wait status.
int RunPrepared(const std::vector<std::string>& arguments, const std::string& errors,
                const std::function<void()>& prepare)
{
    const pid_t child = fork();
    if (child == 0) {
        prepare();
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(CURVELLO_RENDER)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(CURVELLO_RENDER, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// A file size limit (ulimit -f) below the picture is a failed write, told in
// one line with exit code 2; the old file stays and no temporary is left.
TEST_F(WritingTest, FileSizeLimitIsAFailedWrite)
{
    WriteFile(place + "/g.png", "old", 0644);
    const std::string path = place + "/g.png";
    // 3000 x 3000 with sonar: more than 64 KiB as PNG (the full disk above).
    const int status = RunPrepared({"--size", "3000x3000", "--sonar", "on", "-o", path}, errors, [] {
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_DFL);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_EQ(ReadText(errors), "curvello-render: cannot write \"" + path + "\": File too large\n");
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(NamesIn(place), std::vector<std::string>{"g.png"});
}

// A hard-linked file is only copied over when the copy fits; else it stays
// whole, and the message names the complete new file kept beside it.
TEST_F(WritingTest, HardLinkedFileIsNotCopiedOverWhenTheDiskCannotHoldIt)
{
    const std::string small = folder + "/link-small";
    umount(small.c_str());
    mkdir(small.c_str(), 0755);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted (root only)";
    const std::string old = "an old picture, a page on the disk";
    WriteFile(small + "/g.png", old, 0644);
    ASSERT_EQ(link((small + "/g.png").c_str(), (small + "/other.png").c_str()), 0);
    // 2400 x 1800 is about 40 KB as PNG: ten of the disk's sixteen pages for the
    // new file, one for the old, so the new one fits beside it but a copy
    // over the old one runs out of room part way.
    EXPECT_EQ(Run("--size 2400x1800 -o '" + small + "/g.png'"), 2);
    const std::string message = ReadText(errors);
    const std::string start = "curvello-render: cannot write \"" + small +
                              "/g.png\": No space left on device; the complete file is \"" + small + "/";
    ASSERT_EQ(message.compare(0, start.size(), start), 0) << message;
    EXPECT_TRUE(ReadText(small + "/g.png") == old) << "the old file was written over";
    EXPECT_EQ(StatOf(small + "/other.png").st_nlink, 2u);
    const std::vector<std::string> names = NamesIn(small);
    ASSERT_EQ(names.size(), 3u);
    const std::string kept = names[0] == "g.png" ? names[1] : names[0];
    EXPECT_EQ(message, start + kept + "\"\n");
    Image png;
    ASSERT_TRUE(ReadPng(small + "/" + kept, png));
    EXPECT_EQ(png.width, 2400);
    umount(small.c_str());
}

// /dev/stdout, /dev/fd/N and /proc/self/fd/N are written through the
// descriptor the caller opened: appended to where it was opened to append,
// and a file already unlinked is written, not made anew beside it.
TEST_F(WritingTest, DescriptorNamesAreWrittenThroughTheDescriptor)
{
    struct Row {
        const char* name;
        std::string shell;  // run by sh; @ stands for curvello-render
        std::string file;   // holds "old" first, then what is expected
        bool appended;
    };
    const std::string file = place + "/f.png";
    const std::string render = std::string("'") + CURVELLO_RENDER + "'";
    const Row rows[] = {
        {"/dev/stdout opened by >>", render + " -o /dev/stdout >>'" + file + "'", file, true},
        {"/dev/fd/3 opened by >>", render + " -o /dev/fd/3 3>>'" + file + "'", file, true},
        {"/proc/self/fd/3 opened by >>", render + " -o /proc/self/fd/3 3>>'" + file + "'", file, true},
        {"a link to /dev/fd/3 opened by >>", render + " -o '" + folder + "/to-fd.png' 3>>'" + file + "'", file, true},
        {"/dev/fd/3 of a file unlinked since",
         "exec 3>'" + file + "'; rm '" + file + "'; " + render + " -o /dev/fd/3 && cat /dev/fd/3 >'" + output + "'",
         output, false},
    };
    std::remove((folder + "/to-fd.png").c_str());
    ASSERT_EQ(symlink("/dev/fd/3", (folder + "/to-fd.png").c_str()), 0);
    for (const Row& row : rows) {
        SetUp();
        WriteFile(file, "old", 0644);
        const std::string command = "(" + row.shell + ") 2>'" + errors + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << row.name << ": " << ReadText(errors);
        EXPECT_EQ(ReadText(errors), "") << row.name;
        std::string written = ReadText(row.file);
        if (row.appended) {
            EXPECT_EQ(written.substr(0, 3), "old") << row.name;
            written = written.size() >= 3 ? written.substr(3) : "";
            EXPECT_EQ(NamesIn(place), std::vector<std::string>{"f.png"}) << row.name;
        } else {
            EXPECT_EQ(NamesIn(place), std::vector<std::string>{}) << row.name;
        }
        const std::string picture = folder + "/picture.png";
        {
            std::ofstream out(picture, std::ios::binary);
            out << written;
        }
        EXPECT_TRUE(IsDefaultPicture(picture)) << row.name;
    }
}

// A name as long as the folder allows (255 bytes), and a path as long as the
// system allows (4095 bytes), are written, though the temporary's usual name
// (the target's and 11 bytes more) would be longer.
TEST_F(WritingTest, LongestNameAndPathAreWritten)
{
    struct Row {
        size_t nameLength;  // of the file's name; 0: a path of pathLength
        size_t pathLength;
    };
    const Row rows[] = {{245, 0}, {250, 0}, {255, 0}, {0, 4085}, {0, 4095}};
    for (const Row& row : rows) {
        SetUp();
        std::string dir = place;
        std::string path;
        if (row.nameLength != 0) {
            path = dir + "/" + std::string(row.nameLength - 4, 'n') + ".png";
        } else {
            // Folders of 200 bytes down to where one more would leave too little
            // room for a name of at least 8 bytes.
            while (dir.size() + 1 + 200 + 1 + 8 <= row.pathLength) {
                dir += "/" + std::string(200, 'd');
                ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
            }
            path = dir + "/" + std::string(row.pathLength - dir.size() - 1 - 4, 'n') + ".png";
        }
        ASSERT_EQ(path.size(), row.nameLength != 0 ? place.size() + 1 + row.nameLength : row.pathLength);
        for (const bool exists : {false, true}) {
            EXPECT_EQ(Run("-o '" + path + "'"), 0) << path.size() << ": " << ReadText(errors);
            EXPECT_TRUE(IsDefaultPicture(path)) << path.size();
            EXPECT_EQ(NamesIn(dir), std::vector<std::string>{path.substr(dir.size() + 1)}) << path.size() << exists;
        }
    }
}

// Standard output closed early (-o - | head) is a failed write: one line,
// exit code 2, in every format, not a silent death by SIGPIPE.
TEST_F(WritingTest, ClosedPipeIsOneLineAndExitCodeTwo)
{
    const std::string status = folder + "/status.txt";
    for (const char* format : {"png", "svg", "pdf", "eps"}) {
        // 8000 x 8000 with a tick in every row and column: far more than a
        // pipe holds in every format, so the writer meets the closed end.
        const std::string command = std::string("('") + CURVELLO_RENDER +
                                    "' --size 8000x8000 --sonar on --value 'Y Tick Mark Frequency=1e-12' "
                                    "--value 'X Tick Mark Frequency=1e-12' --format " +
                                    format + " -o - 2>'" + errors + "'; echo $? >'" + status +
                                    "') | head -c 10 >/dev/null";
        std::system(command.c_str());
        EXPECT_EQ(ReadText(status), "2\n") << format;
        EXPECT_EQ(ReadText(errors), "curvello-render: cannot write \"-\": Broken pipe\n") << format;
    }
}

// Control characters of every kind are masked in what is echoed: C0 and
// DEL, C1 as UTF-8 (c2 80 to c2 9f) and as single bytes in a name that is
// not UTF-8, and the line and paragraph separators U+2028 and U+2029, which
// end a line for some terminals and viewers. Other characters stay.
TEST_F(RenderToolTest, EchoMasksEveryControlCharacter)
{
    struct Row {
        std::string function;
        std::string shown;
    };
    const Row rows[] = {
        {"a\x1b[31m", "a?[31m"},
        {"a\x7f", "a?"},
        // CSI in UTF-8, the ends of C1, NEL
        {"a\xc2\x9b[31m", "a?[31m"},
        {"a\xc2\x80z\xc2\x9f", "a?z?"},
        {"a\xc2\x85z", "a?z"},
        // CSI as a byte of Latin-1; the letters of Latin-1 stay
        {"a\x9b[31m", "a?[31m"},
        {"\xe9t\xe9\x85", "\xe9t\xe9?"},
        // U+2028, U+2029
        {"a\xe2\x80\xa8z", "a?z"},
        {"a\xe2\x80\xa9z", "a?z"},
        // What is not a control stays: an e acute in UTF-8; NBSP, U+2027 and U+202A beside the separators
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
        {"\xc2\xa0\xe2\x80\xa7\xe2\x80\xaa", "\xc2\xa0\xe2\x80\xa7\xe2\x80\xaa"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Run("--function '" + row.function + "' -o '" + image + "'"), 2) << row.shown;
        EXPECT_EQ(ReadText(errors), "curvello-render: unknown function \"" + row.shown +
                                        "\" (sine, cosine, tangent, cotangent, secant, cosecant)\n")
            << row.shown;
    }
}

// ---- What a script is told ----

// Ranges or tick spacings that make no graph: the window shows its error
// line (the painter's CanBeDrawn); the renderer tells that line alone, exits
// with 3 and leaves what stood at the path as it was, in either edition.
TEST_F(RenderToolTest, UndrawableGraphExitsWithThreeAndWritesNothing)
{
    const char* rows[] = {
        "--value 'Minimum X=1' --value 'Maximum X=1'",   // equal x range
        "--value 'Minimum Y=2' --value 'Maximum Y=-2'",  // reversed y range
        "--value 'X Tick Mark Frequency=0'",             // no x tick spacing
        "--value 'Y Tick Mark Frequency=-1'",            // negative y tick spacing
        "--edition 16 --value 'Minimum X=3' --value 'Maximum X=-3'",
    };
    for (const char* row : rows) {
        for (const char* extension : {"png", "svg", "pdf", "eps"}) {
            const std::string path = folder + "/undrawable." + extension;
            {
                std::ofstream out(path);
                out << "old";
            }
            EXPECT_EQ(Run(std::string(row) + " -o '" + path + "'"), 3) << row << " " << extension;
            EXPECT_EQ(ReadText(errors), std::string("curvello-render: ") + GRAPH_ERROR_TEXT + "\n") << row;
            EXPECT_EQ(ReadText(path), "old") << row << " " << extension;
            std::remove(path.c_str());
            EXPECT_EQ(Run(std::string(row) + " -o '" + path + "'"), 3) << row << " " << extension;
            EXPECT_FALSE(Exists(path)) << row << " " << extension;
        }
    }
    // Standard output gets nothing either.
    EXPECT_EQ(Run("--value 'X Tick Mark Frequency=0' -o -"), 3);
    EXPECT_EQ(ReadText(output), "");
}

// Extensions of image formats the renderer does not write are refused unless
// --format says what to write; none, or any other, is PNG as --help says.
TEST_F(RenderToolTest, ForeignImageExtensionsNeedAFormat)
{
    struct Row {
        const char* name;
        const char* format;  // as the message names it
    };
    const Row refused[] = {{"g.jpg", "JPEG"}, {"g.JPEG", "JPEG"}, {"g.gif", "GIF"},  {"g.bmp", "BMP"},
                           {"g.tif", "TIFF"}, {"g.Tiff", "TIFF"}, {"g.webp", "WebP"}};
    for (const Row& row : refused) {
        const std::string path = folder + "/" + row.name;
        std::remove(path.c_str());
        EXPECT_EQ(Run("-o '" + path + "'"), 2) << row.name;
        EXPECT_FALSE(Exists(path)) << row.name;
        const std::string message = ReadText(errors);
        EXPECT_NE(message.find(std::string("cannot write ") + row.format), std::string::npos) << message;
        EXPECT_NE(message.find("--format"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        EXPECT_EQ(Run("--format png -o '" + path + "'"), 0) << row.name << ReadText(errors);
        EXPECT_TRUE(StartsWith(ReadText(path), "\x89PNG")) << row.name;
        std::remove(path.c_str());
    }
    for (const char* name : {"g", "g.jpg.old", "g.jpgx", "g.xyz", "jpg"}) {
        const std::string path = folder + "/" + name;
        EXPECT_EQ(Run("-o '" + path + "'"), 0) << name << ReadText(errors);
        EXPECT_TRUE(StartsWith(ReadText(path), "\x89PNG")) << name;
        std::remove(path.c_str());
    }
}

// An unknown function is told with the six that --help names.
TEST_F(RenderToolTest, UnknownFunctionListsTheSix)
{
    EXPECT_EQ(Run("--function sinus -o '" + image + "'"), 2);
    EXPECT_EQ(ReadText(errors), "curvello-render: unknown function \"sinus\" (sine, cosine, tangent, cotangent, "
                                "secant, cosecant)\n");
}

// Out of memory, at every limit of a range, in every format: the run either
// writes its picture or tells "Cannot allocate memory" on one line with exit
// code 2, the old file kept and no temporary beside it. Never a crash
// (std::bad_alloc once ended the run and left its temporary file), never the
// ENOTTY of the terminal check that errno still held. Address space limits
// and the sanitizers' shadow memory do not mix: not there.
TEST_F(RenderToolTest, OutOfMemoryIsToldAsSuch)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "RLIMIT_AS under AddressSanitizer";
#else
    const std::string place = folder + "/memory";
    std::system(("rm -rf '" + place + "' && mkdir -p '" + place + "'").c_str());
    int failed = 0;
    for (const char* extension : {"png", "svg", "pdf", "eps"}) {
        const std::string path = place + "/g." + extension;
        // From what loading the libraries takes to what the picture takes, in KiB.
        for (int limit = 16 * 1024; limit <= 48 * 1024; limit += 4 * 1024) {
            {
                std::ofstream out(path);
                out << "old";
            }
            const int code =
                Run("--size 32767x32767 --function tangent --value 'X Tick Mark Frequency=0.01' -o '" + path + "'",
                    "ulimit -v " + std::to_string(limit) + "; ");
            const std::string message = ReadText(errors);
            const std::string where = std::string(extension) + " at " + std::to_string(limit) + " KiB";
            if (code == 127 && message.find("error while loading shared libraries") != std::string::npos)
                continue;  // too little to start at all
            ASSERT_TRUE(code == 0 || code == 2) << where << ": " << code << " " << message;
            EXPECT_EQ(message.find("Inappropriate ioctl"), std::string::npos) << where << ": " << message;
            EXPECT_EQ(NamesIn(place), std::vector<std::string>{std::string("g.") + extension}) << where;
            if (code == 2) {
                ++failed;
                EXPECT_EQ(message, "curvello-render: cannot write \"" + path + "\": Cannot allocate memory\n") << where;
                EXPECT_EQ(ReadText(path), "old") << where;
            }
        }
        std::remove(path.c_str());
    }
    EXPECT_GT(failed, 0) << "no limit made a run fail";
#endif
}

// ---- A Unix tool ----

TEST_F(RenderToolTest, VersionIsTheProjectsVersion)
{
    EXPECT_EQ(Run("--version"), 0);
    EXPECT_EQ(ReadText(output), std::string("curvello-render ") + PROJECT_VERSION + "\n");
    EXPECT_EQ(ReadText(errors), "");
}

const std::string renderSources = RENDER_SOURCES;

// The options --help names: the first word of each line that starts with
// two spaces and a dash.
std::vector<std::string> HelpOptions(const std::string& usage)
{
    std::vector<std::string> options;
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) == 0)
            options.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    std::sort(options.begin(), options.end());
    return options;
}

// The options of the manual page's OPTIONS section: the first word of the
// line after each .TP, its roff escapes taken out.
std::vector<std::string> ManPageOptions(const std::string& page)
{
    std::vector<std::string> options;
    std::istringstream lines(page);
    bool inOptions = false;
    bool afterTp = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0)
            inOptions = line == ".SH OPTIONS";
        if (inOptions && afterTp) {
            std::istringstream words(line);
            std::string macro, option, plain;
            words >> macro >> option;
            for (char c : option) {
                if (c != '\\')
                    plain += c;
            }
            options.push_back(plain);
        }
        afterTp = line == ".TP";
    }
    std::sort(options.begin(), options.end());
    return options;
}

// The words of `text` that start with a dash and end at a character not in
// an option's name: the options a completion file offers.
std::vector<std::string> DashedWords(const std::string& text)
{
    std::vector<std::string> words;
    for (size_t at = 0; (at = text.find('-', at)) != std::string::npos;) {
        const bool starts = at == 0 || text[at - 1] == ' ' || text[at - 1] == '"' || text[at - 1] == '\'' ||
                            text[at - 1] == '(' || text[at - 1] == '\n' || text[at - 1] == '|';
        size_t end = at + 1;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-'))
            ++end;
        const std::string word = text.substr(at, end - at);
        // "-o", or "--" and a name.
        const size_t name = word.size() > 2 && word[1] == '-' ? 2 : 1;
        if (starts && word.size() > name && std::islower(static_cast<unsigned char>(word[name])))
            words.push_back(word);
        at = end;
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// The manual page, both completions and --help name the same options, and
// man reads the page without a warning.
TEST_F(RenderToolTest, ManPageAndCompletionsHaveTheOptionsOfHelp)
{
    ASSERT_EQ(Run("--help"), 0);
    const std::vector<std::string> help = HelpOptions(ReadText(output));
    ASSERT_GE(help.size(), 15u);
    const std::string page = ReadText(renderSources + "/curvello-render.1");
    EXPECT_EQ(ManPageOptions(page), help);
    // The bash completion's list of options, between its last compgen -W's quotes.
    const std::string bash = ReadText(renderSources + "/completions/curvello-render.bash");
    const size_t list = bash.rfind("compgen -W \"");
    ASSERT_NE(list, std::string::npos);
    const size_t begin = list + std::strlen("compgen -W \"");
    EXPECT_EQ(DashedWords(bash.substr(begin, bash.find('"', begin) - begin)), help);
    // zsh's: each option of _arguments, '(...)--name[...]' or '--name[...]'.
    const std::string zsh = ReadText(renderSources + "/completions/_curvello-render");
    std::vector<std::string> zshOptions;
    std::istringstream lines(zsh);
    for (std::string line; std::getline(lines, line);) {
        const size_t quote = line.find('\'');
        const size_t bracket = line.find('[');
        if (quote == std::string::npos || bracket == std::string::npos || line.rfind("  ", 0) != 0)
            continue;
        std::string option = line.substr(quote + 1, bracket - quote - 1);
        if (option[0] == '(')
            option = option.substr(option.find(')') + 1);
        if (option[0] == '*')
            option = option.substr(1);
        zshOptions.push_back(option);
    }
    std::sort(zshOptions.begin(), zshOptions.end());
    EXPECT_EQ(zshOptions, help);
    if (std::system("command -v man >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("MANWIDTH=80 man --warnings -l '" + renderSources + "/curvello-render.1' >'" + output +
                               "' 2>'" + errors + "'")
                                  .c_str()),
                  0);
        EXPECT_EQ(ReadText(errors), "");
        EXPECT_NE(ReadText(output).find("SOURCE_DATE_EPOCH"), std::string::npos);
    } else {
        std::printf("no man: the page is not formatted\n");
    }
}

// bash completes each option's values, as --help lists them.
TEST_F(RenderToolTest, BashCompletesTheValues)
{
    struct Row {
        const char* words;  // the command line so far, the last word being completed
        const char* offered;
    };
    const Row rows[] = {
        {"--function ''", "sine cosine tangent cotangent secant cosecant"},
        {"--function co", "cosine cotangent cosecant"},
        {"--format ''", "png svg pdf eps"},
        {"--edition ''", "32 16"},
        {"--connect un", "unconnected"},
        {"--grid ''", "on off"},
        {"--sonar o", "on off"},
        {"--ver", "--version"},
        {"--size 10x10 --s", "--size --sonar --settings --stats"},
    };
    for (const Row& row : rows) {
        const std::string script = "source '" + renderSources +
                                   "/completions/curvello-render.bash'; COMP_WORDS=(curvello-render " + row.words +
                                   "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _curvello_render; "
                                   "echo \"${COMPREPLY[*]}\"";
        std::ofstream(folder + "/complete.sh") << script;
        ASSERT_EQ(std::system(("bash '" + folder + "/complete.sh' >'" + output + "'").c_str()), 0) << row.words;
        EXPECT_EQ(ReadText(output), std::string(row.offered) + "\n") << row.words;
    }
}

// cmake --install puts the program, the manual page and the completions under
// the prefix, and the program installed runs.
TEST_F(RenderToolTest, InstallPutsEverythingUnderThePrefix)
{
    const std::string prefix = folder + "/prefix";
    std::system(("rm -rf '" + prefix + "'").c_str());
    ASSERT_EQ(
        std::system(("cmake --install '" RENDER_BUILD "' --prefix '" + prefix + "' >'" + output + "' 2>&1").c_str()), 0)
        << ReadText(output);
    for (const char* file :
         {"bin/curvello-render", "share/man/man1/curvello-render.1",
          "share/bash-completion/completions/curvello-render", "share/zsh/vendor-completions/_curvello-render"})
        EXPECT_TRUE(Exists(prefix + "/" + file)) << file;
    EXPECT_EQ(std::system(("'" + prefix + "/bin/curvello-render' -o '" + image + "'").c_str()), 0);
    EXPECT_TRUE(IsDefaultPicture(image));
}

}  // namespace
