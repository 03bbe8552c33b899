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

#include "model/CommandIds.h"
#include "model/GraphSettings.h"
#include "render/GraphPainter.h"
#include "render/RasterSurface.h"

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
    EXPECT_NE(Run("-o '" + folder + "/no-such-folder/g.png'"), 0);
    EXPECT_EQ(ReadText(image), "an older picture");
    // And a good run replaces it.
    EXPECT_EQ(Run("-o '" + image + "'"), 0);
    Image png;
    EXPECT_TRUE(ReadPng(image, png));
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
    for (const char* option :
         {"--size", "--function", "--connect", "--grid", "--sonar", "--value", "--color", "--stats", "-o"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
