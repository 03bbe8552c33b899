#include "render/vector/SvgCanvas.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <vector>

#include "render/RasterFont.h"

namespace {

// Half pixels as a number: 12 or 12.5.
std::string HalvesText(int64_t halves)
{
    std::string text = std::to_string(halves / 2);
    if (halves % 2 != 0) {
        if (halves < 0 && halves / 2 == 0)
            text = "-0";
        text += ".5";
    }
    return text;
}

// The text as XML character data: markup characters escaped, bytes above
// 127 as their Windows-1252 / Latin-1 code points, control characters (which
// XML 1.0 cannot hold) as '?', as the raster font shows them as a box.
std::string XmlText(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (byte < 0x20 || byte == 0x7F)
            out += '?';
        else if (byte >= 0x80)
            out += "&#" + std::to_string(byte) + ";";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string SvgColor(uint32_t color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return text;
}

std::string InchesText(int32_t pixels, int32_t dotsPerInch)
{
    // Billionths of an inch, cut down, not rounded: a viewer that rounds the
    // pixels up (rsvg-convert does) still gets `pixels`, since the cut is
    // less than a pixel. rsvg-convert reads a length as a float, whose
    // nearest value may lie above the decimal: the billionths go down until
    // that float, times the dots per inch, is no more than `pixels` either.
    constexpr int64_t billion = 1000000000;
    int64_t billionths = static_cast<int64_t>(pixels) * billion / dotsPerInch;
    for (;;) {
        const float read = static_cast<float>(static_cast<double>(billionths) / billion);
        if (static_cast<double>(read) * dotsPerInch <= pixels && read * static_cast<float>(dotsPerInch) <= pixels)
            break;
        const float below = std::nextafter(read, 0.0f);
        billionths = std::min(billionths - 1, static_cast<int64_t>(static_cast<double>(below) * billion));
    }
    std::string text = std::to_string(billionths / billion);
    std::string fraction = std::to_string(billion + billionths % billion).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

std::string SvgLength(int32_t pixels, int32_t dotsPerInch)
{
    // At 96 dots per inch the CSS pixel is the picture's pixel: a whole number
    // every viewer reads back exactly.
    if (dotsPerInch == 96)
        return std::to_string(pixels) + "px";
    return InchesText(pixels, dotsPerInch) + "in";
}

SvgCanvas::SvgCanvas(std::FILE* file, int32_t width, int32_t height, int32_t dotsPerInch) : file_(file)
{
    Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
          SvgLength(width, dotsPerInch) + "\" height=\"" + SvgLength(height, dotsPerInch) + "\" viewBox=\"0 0 " +
          std::to_string(width) + " " + std::to_string(height) + "\" shape-rendering=\"crispEdges\">\n");
}

void SvgCanvas::Write(const std::string& text)
{
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        return;  // the stream's error flag tells Finish
}

void SvgCanvas::FillBoxes(uint32_t color, std::span<const PixelBox> boxes)
{
    if (boxes.empty())
        return;
    // Each box from the last one's corner (a closed subpath ends at its start).
    buffer_ = "<path fill=\"" + SvgColor(color) + "\" d=\"";
    int64_t x = 0;
    int64_t y = 0;
    bool first = true;
    for (const PixelBox& box : boxes) {
        const int64_t w = static_cast<int64_t>(box.right) - box.left;
        const int64_t h = static_cast<int64_t>(box.bottom) - box.top;
        buffer_ += first ? "M" : "m";
        buffer_ += std::to_string(first ? box.left : box.left - x) + " " +
                   std::to_string(first ? box.top : box.top - y) + "h" + std::to_string(w) + "v" + std::to_string(h) +
                   "h" + std::to_string(-w) + "z";
        x = box.left;
        y = box.top;
        first = false;
    }
    buffer_ += "\"/>\n";
    Write(buffer_);
}

void SvgCanvas::Dashes(uint32_t color, const PenPattern& pattern, std::span<const DashedBand> bands)
{
    // A stroke is as wide as its band: one path for each width.
    std::vector<int64_t> widths;
    for (const DashedBand& band : bands) {
        const PixelBox& b = band.box;
        widths.push_back(band.vertical ? static_cast<int64_t>(b.right) - b.left
                                       : static_cast<int64_t>(b.bottom) - b.top);
    }
    std::vector<int64_t> distinct = widths;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (const int64_t width : distinct) {
        buffer_ = "<path fill=\"none\" stroke=\"" + SvgColor(color) + "\" stroke-width=\"" + std::to_string(width) +
                  "\" stroke-dasharray=\"" + std::to_string(pattern.onLength) + " " +
                  std::to_string(pattern.period - pattern.onLength) + "\" d=\"";
        for (size_t i = 0; i < bands.size(); ++i) {
            if (widths[i] != width)
                continue;
            const PixelBox& b = bands[i].box;
            if (bands[i].vertical) {
                const int64_t length = static_cast<int64_t>(b.bottom) - b.top;
                buffer_ += "M" + HalvesText(static_cast<int64_t>(b.left) + b.right) + " " +
                           std::to_string(bands[i].backwards ? b.bottom : b.top) + "v" +
                           std::to_string(bands[i].backwards ? -length : length);
            } else {
                const int64_t length = static_cast<int64_t>(b.right) - b.left;
                buffer_ += "M" + std::to_string(bands[i].backwards ? b.right : b.left) + " " +
                           HalvesText(static_cast<int64_t>(b.top) + b.bottom) + "h" +
                           std::to_string(bands[i].backwards ? -length : length);
            }
        }
        buffer_ += "\"/>\n";
        Write(buffer_);
    }
}

void SvgCanvas::Text(int32_t x, int32_t y, std::string_view text, uint32_t color)
{
    // The raster font's cells: its baseline 11 rows down, each character 7
    // columns wide, the whole line stretched to fill its cells.
    const int64_t baseline = static_cast<int64_t>(y) + RASTER_GLYPH_TOP + 7;
    Write("<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(baseline) +
          "\" font-family=\"sans-serif\" font-size=\"12\" textLength=\"" +
          std::to_string(static_cast<int64_t>(text.size()) * RASTER_FONT_CELL_WIDTH) +
          "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\" fill=\"" + SvgColor(color) + "\">" +
          XmlText(text) + "</text>\n");
}

bool SvgCanvas::Finish()
{
    Write("</svg>\n");
    return std::fflush(file_) == 0 && std::ferror(file_) == 0;
}
