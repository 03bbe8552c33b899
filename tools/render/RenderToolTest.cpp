// curvello-render run as a user runs it: the image it writes, and the
// refusals that leave no file behind.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
protected:
    std::string folder = TEST_FOLDER;
    std::string image = folder + "/g.png";
    std::string errors = folder + "/stderr.txt";
    std::string output = folder + "/stdout.txt";

    void SetUp() override
    {
        std::system(("mkdir -p '" + folder + "'").c_str());
        std::remove(image.c_str());
    }

    // The exit code of curvello-render with these arguments (each already quoted).
    int Run(const std::string& arguments)
    {
        const std::string command =
            std::string("'") + CURVELLO_RENDER + "' " + arguments + " >'" + output + "' 2>'" + errors + "'";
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
    EXPECT_NE(Run("-o '" + folder + "/no-such-folder/g.png'"), 0);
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

enum class Format { Regedit4, Version5Utf16, Version5Ansi };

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

const std::string TANGENT_KEY = std::string(KEY_LINE) +
    "\"Window X Placement\"=dword:00000028\n"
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

const std::string TANGENT_OPTIONS =
    "--function tangent --grid off --sonar on --connect unconnected"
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
    {"escapes in a text; hex(1) text", std::string(KEY_LINE) +
         "\"Minimum Y\"=\"-3\\0zz\"\n\"Maximum X\"=hex(1):" + std::string("HEX_TEXT") + "\n",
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
         "\"Maximum X\"=hex(2):" + std::string("HEX_TEXT") + "\n"
         "\"A Modifier\"=\"" + std::string(50, '2') + "\"\n"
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
    std::string named;   // in the message besides the file's name
};

const BadFileCase BAD_FILES[] = {
    {"not an export", "hello\n", ":1:"},
    {"empty", "", ":1:"},
    {"a UTF-8 byte order mark", "\xEF\xBB\xBFREGEDIT4\n", ":1:"},
    {"a bad hex byte", "REGEDIT4\n\n" + std::string(KEY_LINE) + "\"Grid\"=hex:00,0g,00,00\n", ":4:"},
    {"a dword of nine digits", "REGEDIT4\n" + std::string(KEY_LINE) + "\"Grid\"=dword:000000001\n", ":3:"},
    {"a quote left open", "REGEDIT4\n" + std::string(KEY_LINE) + "\"Minimum X=\"1\"\n", ":3:"},
    {"an unknown escape", "REGEDIT4\n" + std::string(KEY_LINE) + "\"Minimum X\"=\"\\q\"\n", ":3:"},
    {"a value before any key", "REGEDIT4\n\"Grid\"=hex:00\n", ":2:"},
    {"a key not closed", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\n", ":2:"},
    {"a line of nothing known", "REGEDIT4\n" + std::string(KEY_LINE) + "Grid=1\n", ":3:"},
    {"an error after hex lines goes on", "REGEDIT4\n" + std::string(KEY_LINE) +
                                             "\"Big\"=hex:00,\\\n  01,\\\n  02\n\"Grid\"=word:1\n", ":6:"},
    {"UTF-16 with an odd byte", Utf16("Windows Registry Editor Version 5.00\n") + "x", "UTF-16"},
    {"no key of the program", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello\\Custom Colors]\n",
     "Software\\Ferrowind\\Curvello"},
    {"the key deleted again", "REGEDIT4\n" + std::string(KEY_LINE) + "\"Grid\"=hex:00,00,00,00\n"
                              "[-HKEY_CURRENT_USER\\Software\\Ferrowind]\n", "Software\\Ferrowind\\Curvello"},
};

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
    // Files that cannot be read: the reason is the system's.
    for (const std::string& unreadable : {folder + "/no-such.reg", folder}) {
        EXPECT_EQ(Run("--settings '" + unreadable + "' -o '" + image + "'"), 2) << unreadable;
        EXPECT_FALSE(Exists(image));
        const std::string message = ReadText(errors);
        EXPECT_NE(message.find("cannot read \"" + unreadable + "\""), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
}

TEST_F(RenderToolTest, HelpPrintsTheUsage)
{
    EXPECT_EQ(Run("--help"), 0);
    const std::string usage = ReadText(output);
    for (const char* option : {"--edition", "--size", "--function", "--connect", "--grid", "--sonar", "--value", "--color",
                               "--settings", "-o"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
