#include "render/vector/PostScriptCanvas.h"

#include <cmath>

#include "render/RasterFont.h"
#include "render/vector/DocumentDate.h"
#include "render/vector/PageText.h"

namespace {

constexpr size_t bufferChunk = 16384;
// Ghostscript's own paths grow with each subpath: a long band list is
// stroked a few hundred strokes at a time (strokes of one call never cross).
constexpr int strokesAPath = 512;

// The procedures. Boxes and text are drawn in pixel units, with the pixels'
// scale given by P; strokes in points, as written.
//  x y w h R    fills the box of pixels, EDGE_INSET (1/64) short of its
//               right and bottom edges (see FillBoxes);
//  r g b C      sets the colour;
//  x y m, x y l moves and draws a line to (x, y);
//  s w x y T    the string s scaled across to w pixels, its baseline's
//               left end at (x, y).
constexpr const char* prologStart =
    "%%BeginProlog\n"
    "16 dict begin\n"
    "/R{.015625 sub exch .015625 sub exch rectfill}bind def\n"
    "/C{setrgbcolor}bind def\n"
    "/m{moveto}bind def\n"
    "/l{lineto}bind def\n"
    "/T{gsave P translate 1 index stringwidth pop dup 0 eq{pop pop pop}{div 1 neg scale 0 0 moveto show}ifelse "
    "grestore}bind def\n";
constexpr const char* prologEnd =
    "%%EndProlog\n"
    "%%BeginSetup\n"
    "%%IncludeResource: font Helvetica\n"
    // Helvetica in WinAnsiEncoding, as PDF names it: ISO Latin-1 with
    // Windows' characters at 128 to 159.
    "/Helvetica findfont dup length dict begin{1 index/FID ne{def}{pop pop}ifelse}forall\n"
    "/Encoding ISOLatin1Encoding 256 array copy dup 39/quotesingle put dup 45/hyphen put dup 96/grave put\n"
    "dup 127/bullet put 128[/Euro/bullet/quotesinglbase/florin/quotedblbase/ellipsis/dagger/daggerdbl\n"
    "/circumflex/perthousand/Scaron/guilsinglleft/OE/bullet/Zcaron/bullet/bullet/quoteleft/quoteright\n"
    "/quotedblleft/quotedblright/bullet/endash/emdash/tilde/trademark/scaron/guilsinglright/oe/bullet\n"
    "/zcaron/Ydieresis]{3 copy put pop 1 add}forall pop def\n"
    "currentdict end/Helvetica-WinAnsi exch definefont pop\n"
    "%%EndSetup\n";

}  // namespace

PostScriptCanvas::PostScriptCanvas(std::FILE* file, int32_t width, int32_t height, int32_t dotsPerInch,
                                   const char* sourceDateEpoch)
    : output_(file), scale_(PointsPerPixel(dotsPerInch))
{
    // The bounding box holds whole points, rounded out; the exact one follows.
    const int64_t wholeWidth = (static_cast<int64_t>(width) * 72 + dotsPerInch - 1) / dotsPerInch;
    const int64_t wholeHeight = (static_cast<int64_t>(height) * 72 + dotsPerInch - 1) / dotsPerInch;
    std::string pageWidth;
    std::string pageHeight;
    AppendNumber(pageWidth, width * 72.0 / dotsPerInch);
    AppendNumber(pageHeight, height * 72.0 / dotsPerInch);
    std::string header = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Curvello\n";
    int64_t seconds = 0;
    if (ParseSourceDateEpoch(sourceDateEpoch, seconds))
        header += "%%CreationDate: " + PostScriptDate(seconds) + "\n";
    header += "%%LanguageLevel: 2\n%%DocumentData: Clean7Bit\n%%DocumentNeededResources: font Helvetica\n";
    header += "%%BoundingBox: 0 0 " + std::to_string(wholeWidth) + " " + std::to_string(wholeHeight) + "\n";
    header += "%%HiResBoundingBox: 0 0 " + pageWidth + " " + pageHeight + "\n%%EndComments\n";
    Put(header);
    Put(prologStart);
    std::string scale;
    AppendNumber(scale, scale_);
    Put("/P{" + scale + " dup scale}bind def\n");
    Put(prologEnd);
    // Points, y down from the picture's top; lines end flat (the default).
    Put("gsave 0 " + pageHeight + " translate 1 -1 scale\n/Helvetica-WinAnsi findfont 12 scalefont setfont\n");
}

void PostScriptCanvas::Put(std::string_view text)
{
    buffer_ += text;
    if (buffer_.size() >= bufferChunk)
        Flush();
}

void PostScriptCanvas::Flush()
{
    output_.Write(buffer_);
    buffer_.clear();
}

void PostScriptCanvas::SetColor(uint32_t color)
{
    if (color == color_)
        return;
    color_ = color;
    std::string text;
    AppendColor(text, color);
    Put(text + " C\n");
}

// Shapes end EDGE_INSET short of their right and bottom pixel edges: a
// rasteriser that fills the pixels whose centres a shape covers fills the
// same ones, Ghostscript's without anti-aliasing, which fills every pixel
// the shape touches, its right and bottom edges included, no longer fills
// the pixel beyond those edges.
void PostScriptCanvas::FillBoxes(uint32_t color, std::span<const PixelBox> boxes)
{
    if (boxes.empty())
        return;
    SetColor(color);
    std::string text = "gsave P\n";
    for (const PixelBox& box : boxes) {
        text += std::to_string(box.left) + ' ' + std::to_string(box.top) + ' ' + std::to_string(box.right - box.left) +
                ' ' + std::to_string(box.bottom - box.top) + " R\n";
        if (text.size() >= bufferChunk) {
            Put(text);
            text.clear();
        }
    }
    text += "grestore\n";
    Put(text);
}

void PostScriptCanvas::Dashes(uint32_t color, const PenPattern& pattern, std::span<const DashedBand> bands)
{
    SetColor(color);
    // Ghostscript draws a line thinner than a pixel as a thin line, lighting
    // the pixels of each dash as if it began half a pixel earlier (measured):
    // its dashes start half a pixel late, each end on a pixel's centre. Its
    // dashes of wider strokes drift by a pixel over a few periods (measured):
    // each band is strokes a pixel wide. Going up or left, a dash starts an
    // inset below its pixel edge; thin lines light the pixel of their end
    // point too (measured): there the end is pulled back a quarter pixel
    // into the last pixel. Along a line Ghostscript moves from one half-pixel
    // rule to the other, and an end on a pixel's centre gives the same pixels
    // by both only at the places that it measures them in: the stroke's
    // points are written as it was measured with, in points rounded to 1/256
    // and then to three decimals, the pattern and width in six.
    std::string text = "[" + Decimals(pattern.onLength * scale_, 6) + ' ' +
                       Decimals((pattern.period - pattern.onLength) * scale_, 6) + "]" +
                       Decimals((pattern.period - 0.5) * scale_, 6) + " setdash " +
                       Decimals((1 - EDGE_INSET) * scale_, 6) + " setlinewidth\n";
    constexpr double startBack = EDGE_INSET;
    constexpr double endBack = 0.25;
    int strokes = 0;
    for (const DashedBand& band : bands) {
        const PixelBox& b = band.box;
        const int32_t first = band.vertical ? b.left : b.top;
        const int32_t end = band.vertical ? b.right : b.bottom;
        const double from = band.vertical ? (band.backwards ? b.bottom - startBack : b.top)
                                          : (band.backwards ? b.right - startBack : b.left);
        const double to = band.vertical ? (band.backwards ? b.top - startBack + endBack : b.bottom - endBack)
                                        : (band.backwards ? b.left - startBack + endBack : b.right - endBack);
        const std::string fromText = Point(from);
        const std::string toText = Point(to);
        for (int32_t k = first; k < end; ++k) {
            const std::string middle = Point(k + (1 - EDGE_INSET) / 2);
            if (band.vertical)
                text += middle + ' ' + fromText + " m " + middle + ' ' + toText + " l\n";
            else
                text += fromText + ' ' + middle + " m " + toText + ' ' + middle + " l\n";
            if (++strokes == strokesAPath) {
                text += "stroke\n";
                strokes = 0;
            }
            if (text.size() >= bufferChunk) {
                Put(text);
                text.clear();
            }
        }
    }
    if (strokes > 0)
        text += "stroke\n";
    Put(text);
}

std::string PostScriptCanvas::Point(double pixels) const
{
    return Decimals(std::nearbyint(pixels * scale_ * 256) / 256, 3);
}

void PostScriptCanvas::Text(int32_t x, int32_t y, std::string_view text, uint32_t color)
{
    // The raster font's cells: the baseline 11 rows down, each character 7
    // columns wide; the line is scaled across to fill its cells, measured
    // by the interpreter's own Helvetica.
    SetColor(color);
    std::string line;
    AppendLiteralString(line, ShownText(text));
    line += ' ' + std::to_string(static_cast<int64_t>(text.size()) * RASTER_FONT_CELL_WIDTH) + ' ' + std::to_string(x) +
            ' ' + std::to_string(static_cast<int64_t>(y) + RASTER_GLYPH_TOP + 7) + " T\n";
    Put(line);
}

bool PostScriptCanvas::Finish()
{
    Put("grestore\nshowpage\n%%Trailer\nend\n%%EOF\n");
    Flush();
    return output_.Finish();
}
