// The SVG writer: the document it writes for a few calls, from the SVG
// syntax (a pixel viewBox, a box as a closed path, a band as a dashed stroke
// through its middle).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "render/vector/SvgCanvas.h"

namespace {

std::string Written(void (*draw)(SvgCanvas&), int32_t width = 4, int32_t height = 3, int32_t dpi = 96)
{
    std::FILE* file = std::tmpfile();
    SvgCanvas canvas(file, width, height, dpi);
    draw(canvas);
    EXPECT_TRUE(canvas.Finish());
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// At 96 dots per inch the size is the viewBox's in CSS pixels, which no
// viewer rounds (6.666666666in made rsvg-convert add a row to a third of all
// heights).
TEST(SvgCanvas, HeaderSizeInPixelsAt96AndPixelViewBox)
{
    const std::string svg = Written([](SvgCanvas&) {}, 640, 480, 96);
    EXPECT_EQ(svg, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"640px\" "
                   "height=\"480px\" viewBox=\"0 0 640 480\" shape-rendering=\"crispEdges\">\n</svg>\n");
}

TEST(SvgCanvas, InchesAreCutNotRounded)
{
    EXPECT_EQ(InchesText(640, 96), "6.666666666");  // 6.6666...: a viewer's rounding up gives 640
    EXPECT_EQ(InchesText(300, 300), "1");
    EXPECT_EQ(InchesText(1, 8), "0.125");
    EXPECT_EQ(InchesText(32767, 1), "32767");
}

// librsvg reads a length as a float and rounds the pixels up: 15 pixels at
// 300 dpi, 0.05 in exactly, reads as 0.0500000007 and gives 16 rows. The
// float below it, 0.0499999970, cut to nine decimals, gives 15.
TEST(SvgCanvas, InchesStayBelowTheirPixelsAsFloats)
{
    EXPECT_EQ(InchesText(15, 300), "0.049999997");
    EXPECT_EQ(InchesText(600, 300), "2");  // 2 is a float
    EXPECT_EQ(SvgLength(752, 96), "752px");
    EXPECT_EQ(SvgLength(600, 300), "2in");
}

TEST(SvgCanvas, BoxesAreOnePathEachFromTheLastCorner)
{
    const std::string svg = Written([](SvgCanvas& c) {
        const PixelBox boxes[] = {{1, 2, 4, 3}, {0, 0, 1, 1}};
        c.FillBoxes(0x00332211, boxes);
    });
    // The second box from (1, 2), where the first subpath closed: moved by (-1, -2).
    EXPECT_NE(svg.find("<path fill=\"#112233\" d=\"M1 2h3v1h-3zm-1 -2h1v1h-1z\"/>\n"), std::string::npos) << svg;
}

TEST(SvgCanvas, BandsAreDashedStrokesThroughTheirMiddle)
{
    const std::string svg = Written([](SvgCanvas& c) {
        const DashedBand bands[] = {
            {{3, 0, 4, 3}, true, false},  // down column 3 from row 0: x = 3.5
            {{0, 1, 4, 2}, false, true},  // left along row 1 from its right edge: y = 1.5
            {{0, 0, 2, 3}, true, true},   // up two columns, 2 wide: x = 1, from y = 3
        };
        c.Dashes(0x000000FF, PatternOf(PenStyle::Dot), bands);
    });
    EXPECT_NE(svg.find("<path fill=\"none\" stroke=\"#ff0000\" stroke-width=\"1\" stroke-dasharray=\"3 3\" "
                       "d=\"M3.5 0v3M4 1.5h-4\"/>\n"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("stroke-width=\"2\" stroke-dasharray=\"3 3\" d=\"M1 3v-3\"/>"), std::string::npos) << svg;
}

TEST(SvgCanvas, TextIsEscapedAndFillsItsCells)
{
    const std::string svg = Written([](SvgCanvas& c) { c.Text(2, 5, std::string_view("a<&>\x01\xe9", 6), 0); });
    // Baseline 11 rows below the cell's top; 6 cells of 7 columns.
    EXPECT_NE(svg.find("<text x=\"2\" y=\"16\" font-family=\"sans-serif\" font-size=\"12\" textLength=\"42\" "
                       "lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\" fill=\"#000000\">"
                       "a&lt;&amp;&gt;?&#233;</text>"),
              std::string::npos)
        << svg;
}

TEST(SvgCanvas, AFailedWriteIsReported)
{
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    SvgCanvas canvas(full, 4, 3, 96);
    EXPECT_FALSE(canvas.Finish());
    std::fclose(full);
}

}  // namespace
