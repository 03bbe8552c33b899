// The SVG, PDF and EPS files of every hard scene, rasterised by independent
// programs without anti-aliasing (rsvg-convert, pdftoppm, Ghostscript), show
// the pixels of the PNG: at least 99.9 % the same, and every other pixel
// beside one of its colour. Every PDF passes qpdf --check and every SVG is
// well-formed XML (xmllint). The tangent's dashes in PDF at every height
// from 1 to 1100 and at common screens, and in EPS at those screens, show
// exactly the PNG's pixels.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "../../support/HardScenes.h"
#include "render/DisplayList.h"
#include "render/GraphPainter.h"
#include "render/RasterSurface.h"
#include "render/vector/PdfCanvas.h"
#include "render/vector/PostScriptCanvas.h"
#include "render/vector/SvgCanvas.h"
#include "render/vector/VectorPicture.h"

namespace {

const std::string folder = TEST_FOLDER;

bool Run(const std::string& command)
{
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The pixels of a PNG file as COLORREFs; empty when it cannot be read.
std::vector<uint32_t> ReadPixels(const std::string& path, int32_t& width, int32_t& height)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return {};
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr))
        return {};
    width = static_cast<int32_t>(png.width);
    height = static_cast<int32_t>(png.height);
    std::vector<uint32_t> pixels(rgb.size() / 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = rgb[3 * i] | (rgb[3 * i + 1] << 8) | (rgb[3 * i + 2] << 16);
    return pixels;
}

struct Comparison {
    int64_t differing = 0;
    int64_t farFromTheirColour = 0;  // no pixel of their colour among the eight around them
};

Comparison Compare(const RasterSurface& png, const std::vector<uint32_t>& other)
{
    const int32_t w = png.Width();
    const int32_t h = png.Height();
    const auto near = [&](int32_t x, int32_t y, uint32_t color, bool inPng) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t nx = x + dx;
                const int32_t ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                const uint32_t there = inPng ? png.Pixel(nx, ny) : other[size_t(ny) * size_t(w) + size_t(nx)];
                if (there == color)
                    return true;
            }
        }
        return false;
    };
    Comparison result;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t mine = png.Pixel(x, y);
            const uint32_t theirs = other[size_t(y) * size_t(w) + size_t(x)];
            if (mine == theirs)
                continue;
            ++result.differing;
            if (!near(x, y, theirs, true) || !near(x, y, mine, false))
                ++result.farFromTheirColour;
        }
    }
    return result;
}

struct Format {
    const char* extension;
    // The command that rasterises IN into OUT (a PNG) at 96 pixels an inch.
    const char* rasterise;
};

const Format FORMATS[] = {
    {"svg", "rsvg-convert IN -o OUT"},
    {"pdf", "pdftoppm -r 96 -aa no -aaVector no -png -singlefile IN OUT_BASE"},
    {"eps", "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r96 -dEPSCrop -dGraphicsAlphaBits=1 "
            "-dTextAlphaBits=1 -sOutputFile=OUT IN"},
};

std::string Replaced(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at; (at = text.find(what)) != std::string::npos;)
        text.replace(at, what.size(), with);
    return text;
}

bool WriteVector(const DisplayList& list, const std::string& extension, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool written = false;
    if (extension == "svg") {
        SvgCanvas canvas(file, list.Width(), list.Height(), 96);
        PaintDisplayList(list, canvas);
        written = canvas.Finish();
    } else if (extension == "pdf") {
        PdfCanvas canvas(file, list.Width(), list.Height(), 96, nullptr);
        PaintDisplayList(list, canvas);
        written = canvas.Finish();
    } else {
        PostScriptCanvas canvas(file, list.Width(), list.Height(), 96, nullptr);
        PaintDisplayList(list, canvas);
        written = canvas.Finish();
    }
    return std::fclose(file) == 0 && written;
}

// One scene in one edition at one size, in every format.
void CheckScene(const HardScene& scene, const Edition& edition, int32_t width, int32_t height)
{
    DisplayList list(width, height);
    DrawGraph(list, 0, 0, width, height, SceneSettings(scene, edition), edition);
    RasterSurface png(width, height, 0x00000000);
    png.PlayBack(list);
    const std::string where = std::string(scene.name) + ", edition " + std::to_string(edition.bits) + ", " +
                              std::to_string(width) + "x" + std::to_string(height);
    for (const Format& format : FORMATS) {
        // An EPS's bounding box is whole points: a side that is not a whole
        // number of points (4 pixels at 96 dpi) is not the picture's.
        if (std::string(format.extension) == "eps" && (width % 4 != 0 || height % 4 != 0)) {
            std::printf("%s eps: not compared, its sides are not whole points\n", where.c_str());
            continue;
        }
        const std::string base = folder + "/compare-" + format.extension;
        const std::string file = base + "." + format.extension;
        const std::string out = base + "-out.png";
        std::remove(out.c_str());
        ASSERT_TRUE(WriteVector(list, format.extension, file)) << where;
        std::string command = Replaced(format.rasterise, "OUT_BASE", base + "-out");
        command = Replaced(Replaced(command, "OUT", out), "IN", file);
        ASSERT_TRUE(Run(command)) << command;
        int32_t w = 0;
        int32_t h = 0;
        const std::vector<uint32_t> pixels = ReadPixels(out, w, h);
        // pdftoppm makes a page side of one pixel (0.75 pt) two pixels (its
        // rounding up of 0.75 * 96 / 72): only the picture's are compared.
        const bool pdf = std::string(format.extension) == "pdf";
        const int32_t extra = pdf && (width == 1 || height == 1) ? 1 : 0;
        ASSERT_TRUE(w == width || w == width + extra) << where << " " << format.extension << " " << w;
        ASSERT_TRUE(h == height || h == height + extra) << where << " " << format.extension << " " << h;
        const int32_t firstRow = 0;
        std::vector<uint32_t> picture;
        for (int32_t y = firstRow; y < firstRow + height; ++y)
            picture.insert(picture.end(), pixels.begin() + std::ptrdiff_t(y) * w,
                           pixels.begin() + std::ptrdiff_t(y) * w + width);
        const Comparison result = Compare(png, picture);
        // At least 99.9 % the same: differing * 1000 <= all.
        EXPECT_LE(result.differing * 1000, int64_t(width) * height) << where << " " << format.extension;
        EXPECT_EQ(result.farFromTheirColour, 0) << where << " " << format.extension;
        if (result.differing > 0)
            std::printf("%s %s: %lld pixels differ\n", where.c_str(), format.extension,
                        static_cast<long long>(result.differing));
        if (std::string(format.extension) == "pdf") {
            EXPECT_TRUE(Run("qpdf --check '" + file + "'")) << where;
        }
        if (std::string(format.extension) == "svg") {
            EXPECT_TRUE(Run("xmllint --noout '" + file + "'")) << where;
        }
    }
}

class RasteriserComparison : public ::testing::Test {
protected:
    void SetUp() override { std::system(("mkdir -p '" + folder + "'").c_str()); }
};

// Every scene of the table, both editions, at 640 x 480 (a scene found at an
// area of its own also at that area).
TEST_F(RasteriserComparison, EveryHardSceneAt640x480)
{
    for (const Edition* edition : {&EDITION_32, &EDITION_16}) {
        for (const HardScene& scene : HARD_SCENES) {
            CheckScene(scene, *edition, 640, 480);
            if (scene.area.width > 0)
                CheckScene(scene, *edition, scene.area.width, scene.area.height);
        }
    }
}

// At 1920 x 1080, the everyday scenes and the two that draw most, and a few
// hostile ones: each takes a second or so in the three rasterisers.
TEST_F(RasteriserComparison, SceneSubsetAt1920x1080)
{
    const char* names[] = {"sine-connected", "tangent-connected", "sine-unconnected",
                           "cotangent-none", "tiny-tick",         "wide-range",
                           "steep-sonar",    "tiny-tick-tangent", "infinite-ranges-sonar"};
    for (const Edition* edition : {&EDITION_32, &EDITION_16}) {
        for (const char* name : names)
            CheckScene(HardSceneNamed(name), *edition, 1920, 1080);
    }
}

// The tangent's asymptotes are dashed bands; a rasteriser that lights every
// pixel a shape touches lights a pixel beyond a dash when an end of it falls
// on its pixel edge, which the page's scale to points moves by a rounding,
// differently at each page height. Each size of `sizes` is written in
// `extension`, all rasterised by one shell loop (`rasterise` with IN and
// OUT), and must show exactly the PNG's pixels.
void CheckExactAtSizes(const std::vector<std::pair<int32_t, int32_t>>& sizes, const std::string& extension,
                       const std::string& rasterise)
{
    const HardScene& scene = HardSceneNamed("tangent-connected");
    const auto listAt = [&](std::pair<int32_t, int32_t> size) {
        DisplayList list(size.first, size.second);
        DrawGraph(list, 0, 0, size.first, size.second, SceneSettings(scene, EDITION_32), EDITION_32);
        return list;
    };
    std::string names;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string base = folder + "/exact-" + std::to_string(i);
        std::remove((base + "-out.png").c_str());
        ASSERT_TRUE(WriteVector(listAt(sizes[i]), extension, base + "." + extension));
        names += " exact-" + std::to_string(i);
    }
    const std::string command = Replaced(Replaced(rasterise, "OUT", "$f-out.png"), "IN", "$f." + extension);
    ASSERT_TRUE(Run("cd '" + folder + "' && for f in" + names + "; do " + command + " || exit 1; done")) << command;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const auto [width, height] = sizes[i];
        const std::string where = std::to_string(width) + "x" + std::to_string(height) + " " + extension;
        const DisplayList list = listAt(sizes[i]);
        RasterSurface png(width, height, 0x00000000);
        png.PlayBack(list);
        int32_t w = 0;
        int32_t h = 0;
        const std::vector<uint32_t> pixels = ReadPixels(folder + "/exact-" + std::to_string(i) + "-out.png", w, h);
        // pdftoppm makes a page side of one pixel two (see CheckScene).
        ASSERT_TRUE(w == width || (width == 1 && w == 2)) << where << " " << w;
        ASSERT_TRUE(h == height || (height == 1 && h == 2)) << where << " " << h;
        std::vector<uint32_t> picture;
        for (int32_t y = 0; y < height; ++y)
            picture.insert(picture.end(), pixels.begin() + std::ptrdiff_t(y) * w,
                           pixels.begin() + std::ptrdiff_t(y) * w + width);
        EXPECT_EQ(Compare(png, picture).differing, 0) << where;
    }
}

const std::pair<int32_t, int32_t> SCREENS[] = {{1024, 768}, {1366, 768}, {1280, 1024}, {468, 752}, {640, 521}};

// Every height from 1 to 1100 at one width, and common screens (640 x 521
// lit a pixel at the end of dash gaps when only the dash ends were inset).
TEST_F(RasteriserComparison, PdfDashesAreThePngsAtEveryHeight)
{
    std::vector<std::pair<int32_t, int32_t>> sizes(std::begin(SCREENS), std::end(SCREENS));
    for (int32_t height = 1; height <= 1100; ++height)
        sizes.emplace_back(64, height);
    CheckExactAtSizes(sizes, "pdf", "pdftoppm -r 96 -aa no -aaVector no -png -singlefile IN $f-out");
}

// The screens whose sides are whole points (see CheckScene), through Ghostscript.
TEST_F(RasteriserComparison, EpsDashesAreThePngsAtScreenSizes)
{
    std::vector<std::pair<int32_t, int32_t>> sizes;
    for (const auto& size : SCREENS) {
        if (size.first % 4 == 0 && size.second % 4 == 0)
            sizes.push_back(size);
    }
    ASSERT_EQ(sizes.size(), 3u);
    CheckExactAtSizes(sizes, "eps", FORMATS[2].rasterise);
}

// The SVG's size in pixels as rsvg-convert reads it, at its own size (no -w
// or -h) and at the file's dots per inch: each row of `sizes` written as an
// empty picture, all rasterised by one shell loop.
std::vector<std::pair<int32_t, int32_t>> RasterisedSvgSizes(const std::vector<std::pair<int32_t, int32_t>>& sizes,
                                                            int32_t dotsPerInch)
{
    std::string list;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string file = folder + "/size-" + std::to_string(i) + ".svg";
        std::FILE* out = std::fopen(file.c_str(), "wb");
        if (out == nullptr)
            return {};
        SvgCanvas canvas(out, sizes[i].first, sizes[i].second, dotsPerInch);
        const bool finished = canvas.Finish();
        if (std::fclose(out) != 0 || !finished)
            return {};
        list += " " + std::to_string(i);
        std::remove((folder + "/size-" + std::to_string(i) + ".png").c_str());
    }
    const std::string dpi = std::to_string(dotsPerInch);
    if (!Run("cd '" + folder + "' && for i in" + list + "; do rsvg-convert --dpi-x " + dpi + " --dpi-y " + dpi +
             " size-$i.svg -o size-$i.png || exit 1; done"))
        return {};
    std::vector<std::pair<int32_t, int32_t>> read;
    for (size_t i = 0; i < sizes.size(); ++i) {
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        const std::string file = folder + "/size-" + std::to_string(i) + ".png";
        if (!png_image_begin_read_from_file(&png, file.c_str()))
            return {};
        read.emplace_back(static_cast<int32_t>(png.width), static_cast<int32_t>(png.height));
        png_image_free(&png);
    }
    return read;
}

// Sizes beside the scenes' own: every height from 1 to 1100 at one width,
// and common screens, at the default 96 dots per inch and at others, where
// the size is in inches of nine decimals at most (1/7 and 1/300 have none
// exact). Each comes back as exactly its pixels.
TEST_F(RasteriserComparison, SvgAtItsOwnSizeIsItsPixels)
{
    struct Run {
        int32_t dotsPerInch;
        bool everyHeight;
    };
    const Run runs[] = {{96, true}, {300, true}, {72, false}, {7, false}, {1, false}, {100000, false}};
    const std::pair<int32_t, int32_t> screens[] = {{1024, 768}, {1366, 768}, {1280, 1024}, {468, 752},
                                                   {1, 1},      {32767, 3},  {3, 32767}};
    for (const Run& run : runs) {
        std::vector<std::pair<int32_t, int32_t>> sizes(std::begin(screens), std::end(screens));
        for (int32_t height = 1; run.everyHeight && height <= 1100; ++height)
            sizes.emplace_back(468, height);
        const std::vector<std::pair<int32_t, int32_t>> read = RasterisedSvgSizes(sizes, run.dotsPerInch);
        ASSERT_EQ(read.size(), sizes.size()) << run.dotsPerInch << " dpi";
        for (size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_EQ(read[i], sizes[i]) << sizes[i].first << "x" << sizes[i].second << " at " << run.dotsPerInch
                                         << " dpi";
        }
    }
}

}  // namespace
