// Draws the program's icons, a small sine graph, with the raster surface and
// writes them as .ico files: SineSmall.ico (16 and 32 pixels, the window
// class) and SineLarge.ico (32 and 48 pixels, the About box and the dialog),
// and, given a second folder, the web edition's icon-192.png and icon-512.png.
//
//     curvello-icons OUTPUT-FOLDER [WEB-FOLDER]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "render/Png.h"
#include "render/RasterSurface.h"

namespace {

// Computes each icon from its pixel size alone, so every size is drawn afresh and none is scaled
// from another. DrawSineIcon returns a raster surface that takes one of two paths: IconImage turns
// it into icon bytes, which WriteIcon gathers behind a directory and writes in one go, or
// WritePngIcon hands its pixels to the PNG writer. Failures travel back as false to main, which
// prints the message and picks the exit code.
constexpr uint32_t WHITE = 0x00FFFFFF;
constexpr uint32_t FRAME = 0x00808080;
constexpr uint32_t AXIS = 0x00000000;
constexpr uint32_t GRID = 0x00808000;
// Colours are 0x00BBGGRR, blue in the high byte, so this one is pure blue and 0x000000FF below is
// pure red.
constexpr uint32_t CURVE = 0x00FF0000;
constexpr uint32_t POINT = 0x000000FF;

void DrawLine(RasterSurface& surface, PenStyle style, uint32_t color, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    const Selection pen(surface, surface.CreatePen(style, 1, color));
    surface.MoveToEx(x0, y0, nullptr);
    surface.LineTo(x1, y1);
}

// One and a half periods of a sine over a white card with its axes, as the
// window shows the default graph.
RasterSurface DrawSineIcon(int32_t size)
{
    RasterSurface surface(size, size, WHITE);
    {
        SurfaceObject pen = surface.CreatePen(PenStyle::Solid, 1, FRAME);
        SurfaceObject brush = surface.CreateSolidBrush(WHITE);
        // Declared after the pen and brush, so it is destroyed before them and the selection ends
        // while both still exist.
        const Selection penAndBrush(surface, pen, brush);
        surface.Rectangle(0, 0, size, size);
    }

    const int32_t margin = size / 8;
    const int32_t middle = size / 2;
    // The vertical axis stands a quarter of the way into the plot. For size 32, margin is 4,
    // middle 16 and this column 4 + 24 / 4 = 10.
    const int32_t axisColumn = margin + (size - 2 * margin) / 4;
    if (size >= 32) {
        DrawLine(surface, PenStyle::Dot, GRID, margin, margin + 1, size - margin, margin + 1);
        DrawLine(surface, PenStyle::Dot, GRID, margin, size - margin - 2, size - margin, size - margin - 2);
    }
    DrawLine(surface, PenStyle::Solid, AXIS, margin, middle, size - margin, middle);
    DrawLine(surface, PenStyle::Solid, AXIS, axisColumn, margin, axisColumn, size - margin);

    // The crest lands on row margin + 1, where the upper grid line runs: for size 32 the amplitude
    // is 11 and the crest row 16 - 11 = 5.
    const double amplitude = middle - margin - 1;
    const double period = (size - 2 * margin) / 1.5;
    {
        const Selection curvePen(surface, surface.CreatePen(PenStyle::Solid, 1, CURVE));
        for (int32_t x = margin; x <= size - margin; ++x) {
            double phase = 2 * 3.141592653589793 * (x - axisColumn) / period;
            // Rows count downwards, so the sine is subtracted. At size 32 the period is 16, and x
            // = 4 gives a phase of -135 degrees and row 16 + 8 = 24.
            int32_t y = middle - static_cast<int32_t>(std::lround(amplitude * std::sin(phase)));
            if (x == margin) {
                surface.MoveToEx(x, y, nullptr);
            } else {
                surface.LineTo(x, y);
            }
        }
    }

    if (size >= 32) {
        // Marks the zeros and extremes, a quarter period apart. At size 32 they fall on columns 6,
        // 10, 14, 18, 22 and 26; the last, 30, is beyond the plot and is dropped below.
        for (int32_t quarter = -1; quarter <= 5; ++quarter) {
            int32_t x = axisColumn + static_cast<int32_t>(std::lround(quarter * period / 4));
            // The phase is taken again from the rounded column, by the curve's own formula, so the
            // point sits exactly on a vertex of the curve.
            double phase = 2 * 3.141592653589793 * (x - axisColumn) / period;
            int32_t y = middle - static_cast<int32_t>(std::lround(amplitude * std::sin(phase)));
            if (x > margin && x < size - margin) {
                surface.SetPixelV(x, y, POINT);
            }
        }
    }
    return surface;
}

// Appends the low `count` bytes, lowest first: 40 in 4 bytes becomes 28 00 00 00. `count` must not
// exceed 4, as a 32-bit value cannot be shifted by 32.
void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// One image of an .ico file: a 32-bit bottom-up DIB of twice the height (the
// colour rows, then the AND mask, all opaque).
std::vector<uint8_t> IconImage(const RasterSurface& surface)
{
    const int32_t width = surface.Width();
    const int32_t height = surface.Height();
    // The mask has one bit per pixel, with rows padded to 4 bytes: widths 16 and 32 take 4 bytes,
    // width 48 takes 8.
    const int32_t maskRowBytes = ((width + 31) / 32) * 4;
    std::vector<uint8_t> image;
    PutLittleEndian(image, 40, 4);  // biSize
    PutLittleEndian(image, width, 4);
    PutLittleEndian(image, 2 * height, 4);
    PutLittleEndian(image, 1, 2);   // planes
    PutLittleEndian(image, 32, 2);  // bits per pixel
    PutLittleEndian(image, 0, 4);   // BI_RGB
    PutLittleEndian(image, width * height * 4 + maskRowBytes * height, 4);
    // The fields above fill 24 bytes; these 16 complete the 40 announced in biSize.
    image.insert(image.end(), 16, 0);  // resolution and palette
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            uint32_t color = surface.Pixel(x, y);  // 0x00BBGGRR
            image.push_back(static_cast<uint8_t>(color >> 16));
            image.push_back(static_cast<uint8_t>(color >> 8));
            image.push_back(static_cast<uint8_t>(color));
            image.push_back(0xFF);
        }
    }
    image.insert(image.end(), static_cast<size_t>(maskRowBytes) * height, 0);
    return image;
}

bool WriteIcon(const std::string& path, const std::vector<int32_t>& sizes)
{
    std::vector<std::vector<uint8_t>> images;
    for (int32_t size : sizes) {
        images.push_back(IconImage(DrawSineIcon(size)));
    }
    std::vector<uint8_t> file;
    PutLittleEndian(file, 0, 2);
    PutLittleEndian(file, 1, 2);  // icon
    PutLittleEndian(file, static_cast<uint32_t>(images.size()), 2);
    // Image data starts behind the 6-byte header and one 16-byte entry per image. With sizes 16
    // and 32 the first image is at 38 and, being 40 + 1024 + 64 = 1128 bytes long, puts the second
    // at 1166.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // Width and height have one byte each, so a size must stay below 256 to be stored as
        // itself.
        file.push_back(static_cast<uint8_t>(sizes[i]));
        file.push_back(static_cast<uint8_t>(sizes[i]));
        file.push_back(0);  // no palette
        file.push_back(0);
        PutLittleEndian(file, 1, 2);  // planes
        PutLittleEndian(file, 32, 2);
        PutLittleEndian(file, static_cast<uint32_t>(images[i].size()), 4);
        PutLittleEndian(file, offset, 4);
        offset += static_cast<uint32_t>(images[i].size());
    }
    // Must append in the order of the entries, since their offsets were summed that way.
    for (const auto& image : images) {
        file.insert(file.end(), image.begin(), image.end());
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first in the condition so that the stream is closed even after a short write;
    // it also reports errors in flushing buffered bytes.
    return std::fclose(out) == 0 && written;
}

bool WritePngIcon(const std::string& path, int32_t size)
{
    const RasterSurface surface = DrawSineIcon(size);
    return WritePng(surface.Pixels().data(), size, size, path.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER [WEB-FOLDER]\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    // Stops at the first failure, so the web icons are tried only once both .ico files are
    // written. Exit code 1 means a failed write, 2 a wrong argument count.
    if (!WriteIcon(folder + "/SineSmall.ico", {16, 32}) || !WriteIcon(folder + "/SineLarge.ico", {32, 48})) {
        std::fprintf(stderr, "%s: cannot write the icons into %s\n", argv[0], folder.c_str());
        return 1;
    }
    if (argc == 3) {
        std::string web = argv[2];
        if (!WritePngIcon(web + "/icon-192.png", 192) || !WritePngIcon(web + "/icon-512.png", 512)) {
            std::fprintf(stderr, "%s: cannot write the icons into %s\n", argv[0], web.c_str());
            return 1;
        }
    }
    return 0;
}
