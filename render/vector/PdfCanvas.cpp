#include "render/vector/PdfCanvas.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "render/RasterFont.h"
#include "render/vector/DocumentDate.h"
#include "render/vector/HelveticaWidths.h"
#include "render/vector/PageText.h"

struct PdfCanvas::Deflater {
    z_stream stream{};
    bool started = false;
    unsigned char out[65536];
};

namespace {

constexpr size_t contentChunk = 16384;

// The objects, in the order written: the content's length follows the content.
enum Object : int {
    Catalog = 1,
    Pages,
    Page,
    Font,
    Contents,
    ContentsLength,
    Info,
    ObjectCount = Info
};

}  // namespace

PdfCanvas::PdfCanvas(std::FILE* file, int32_t width, int32_t height, int32_t dotsPerInch, const char* sourceDateEpoch)
    : output_(file), deflater_(std::make_unique<Deflater>())
{
    int64_t seconds = 0;
    if (ParseSourceDateEpoch(sourceDateEpoch, seconds))
        date_ = PdfDate(seconds);
    deflater_->started = deflateInit(&deflater_->stream, Z_BEST_COMPRESSION) == Z_OK;
    deflateFailed_ = !deflater_->started;

    std::string pageWidth;
    std::string pageHeight;
    AppendNumber(pageWidth, width * 72.0 / dotsPerInch);
    AppendNumber(pageHeight, height * 72.0 / dotsPerInch);
    // A comment of bytes above 127 says the file is binary.
    output_.Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    BeginObject();
    output_.Write("<</Type/Catalog/Pages 2 0 R>>\nendobj\n");
    BeginObject();
    output_.Write("<</Type/Pages/Kids[3 0 R]/Count 1>>\nendobj\n");
    BeginObject();
    output_.Write("<</Type/Page/Parent 2 0 R/MediaBox [ 0 0 " + pageWidth + " " + pageHeight +
                  " ]/Resources<</Font<</F1 4 0 R>>>>/Contents 5 0 R>>\nendobj\n");
    BeginObject();
    output_.Write("<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>\nendobj\n");
    BeginObject();
    output_.Write("<</Length 6 0 R/Filter/FlateDecode>>\nstream\n");
    streamStart_ = output_.Offset();

    // Pixel units, y down from the page's top.
    std::string scale;
    AppendNumber(scale, PointsPerPixel(dotsPerInch));
    std::string setup = scale + " 0 0 -" + scale + " 0 " + pageHeight + " cm\n";
    Put(setup);
}

PdfCanvas::~PdfCanvas()
{
    if (deflater_->started)
        deflateEnd(&deflater_->stream);
}

void PdfCanvas::BeginObject()
{
    objectOffsets_.push_back(output_.Offset());
    output_.Write(std::to_string(objectOffsets_.size()) + " 0 obj\n");
}

void PdfCanvas::Put(std::string_view content)
{
    content_ += content;
    if (content_.size() >= contentChunk)
        Compress(false);
}

void PdfCanvas::Compress(bool last)
{
    if (deflateFailed_) {
        content_.clear();
        return;
    }
    z_stream& stream = deflater_->stream;
    stream.next_in = reinterpret_cast<Bytef*>(content_.data());
    stream.avail_in = static_cast<uInt>(content_.size());
    int status = Z_OK;
    do {
        stream.next_out = deflater_->out;
        stream.avail_out = sizeof deflater_->out;
        status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) {
            deflateFailed_ = true;
            break;
        }
        const size_t produced = sizeof deflater_->out - stream.avail_out;
        output_.Write(std::string_view(reinterpret_cast<const char*>(deflater_->out), produced));
    } while (stream.avail_out == 0 || (last && status != Z_STREAM_END));
    content_.clear();
}

void PdfCanvas::SetFill(uint32_t color)
{
    if (color == fill_)
        return;
    fill_ = color;
    std::string text;
    AppendColor(text, color);
    Put(text + " rg\n");
}

void PdfCanvas::SetStroke(uint32_t color)
{
    if (color == stroke_)
        return;
    stroke_ = color;
    std::string text;
    AppendColor(text, color);
    Put(text + " RG\n");
}

// Shapes end EDGE_INSET short of their right and bottom pixel edges: a
// rasteriser that fills the pixels whose centres a shape covers fills the
// same ones, one that fills every pixel the shape touches, its right and
// bottom edges included (poppler's without anti-aliasing), no longer fills
// the pixel beyond those edges.
void PdfCanvas::FillBoxes(uint32_t color, std::span<const PixelBox> boxes)
{
    if (boxes.empty())
        return;
    SetFill(color);
    std::string text;
    for (const PixelBox& box : boxes) {
        AppendNumber(text, box.left);
        text += ' ';
        AppendNumber(text, box.top);
        text += ' ';
        AppendNumber(text, box.right - box.left - EDGE_INSET);
        text += ' ';
        AppendNumber(text, box.bottom - box.top - EDGE_INSET);
        text += " re\n";
        if (text.size() >= contentChunk) {
            Put(text);
            text.clear();
        }
    }
    text += "f\n";
    Put(text);
}

void PdfCanvas::Dashes(uint32_t color, const PenPattern& pattern, std::span<const DashedBand> bands)
{
    SetStroke(color);
    // Each dash is inset at both ends, its pixel edges being no nearer than
    // the rasteriser's rounding of the page's scale: the pattern starts an
    // inset into the last gap.
    std::string text = "[";
    AppendNumber(text, pattern.onLength - 2 * EDGE_INSET);
    text += ' ';
    AppendNumber(text, pattern.period - pattern.onLength + 2 * EDGE_INSET);
    text += "]";
    AppendNumber(text, pattern.period - EDGE_INSET);
    text += " d\n";
    // A stroke is as wide as its band; bands of one width go in one path,
    // its width set before the path begins.
    const auto across = [](const DashedBand& band) {
        return band.vertical ? band.box.right - band.box.left : band.box.bottom - band.box.top;
    };
    std::vector<bool> drawn(bands.size(), false);
    size_t first = 0;
    while (first < bands.size()) {
        const int32_t width = across(bands[first]);
        AppendNumber(text, width - EDGE_INSET);
        text += " w\n";
        for (size_t i = first; i < bands.size(); ++i) {
            if (drawn[i] || across(bands[i]) != width)
                continue;
            const PixelBox& b = bands[i].box;
            const double middle =
                bands[i].vertical ? (b.left + b.right - EDGE_INSET) / 2.0 : (b.top + b.bottom - EDGE_INSET) / 2.0;
            const int32_t start =
                bands[i].vertical ? (bands[i].backwards ? b.bottom : b.top) : (bands[i].backwards ? b.right : b.left);
            const int32_t end =
                bands[i].vertical ? (bands[i].backwards ? b.top : b.bottom) : (bands[i].backwards ? b.left : b.right);
            if (bands[i].vertical) {
                AppendNumber(text, middle);
                text += ' ';
                AppendNumber(text, start);
                text += " m ";
                AppendNumber(text, middle);
                text += ' ';
                AppendNumber(text, end);
            } else {
                AppendNumber(text, start);
                text += ' ';
                AppendNumber(text, middle);
                text += " m ";
                AppendNumber(text, end);
                text += ' ';
                AppendNumber(text, middle);
            }
            text += " l\n";
            if (text.size() >= contentChunk) {
                Put(text);
                text.clear();
            }
            drawn[i] = true;
        }
        text += "S\n";
        Put(text);
        text.clear();
        while (first < bands.size() && drawn[first])
            ++first;
    }
}

void PdfCanvas::Text(int32_t x, int32_t y, std::string_view text, uint32_t color)
{
    // The raster font's cells: the baseline 11 rows down, each character 7
    // columns wide; the line is scaled across to fill its cells.
    const std::string shown = ShownText(text);
    int64_t advance = 0;  // in 1/1000 of the font size
    for (const char c : shown)
        advance += HELVETICA_WIDTHS[static_cast<unsigned char>(c)];
    SetFill(color);
    std::string line = "BT/F1 12 Tf 1 0 0 -1 ";
    AppendNumber(line, x);
    line += ' ';
    AppendNumber(line, static_cast<double>(y) + RASTER_GLYPH_TOP + 7);
    line += " Tm ";
    if (advance > 0) {
        const double cells = static_cast<double>(text.size()) * RASTER_FONT_CELL_WIDTH;
        // Tz is in percent of the font's own widths, 12 / 1000 of the size a unit.
        AppendNumber(line, cells * 100 / (static_cast<double>(advance) * 12 / 1000));
        line += " Tz";
    }
    AppendLiteralString(line, shown);
    line += "Tj ET\n";
    Put(line);
}

bool PdfCanvas::Finish()
{
    Put("");
    Compress(true);
    const uint64_t length = output_.Offset() - streamStart_;
    output_.Write("\nendstream\nendobj\n");
    BeginObject();
    output_.Write(std::to_string(length) + "\nendobj\n");
    BeginObject();
    std::string info = "<</Producer(Curvello)";
    if (!date_.empty())
        info += "/CreationDate(" + date_ + ")";
    output_.Write(info + ">>\nendobj\n");
    const uint64_t table = output_.Offset();
    std::string xref = "xref\n0 " + std::to_string(ObjectCount + 1) + "\n0000000000 65535 f \n";
    for (const uint64_t offset : objectOffsets_) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
        xref += entry;
    }
    xref += "trailer\n<</Size " + std::to_string(ObjectCount + 1) + "/Root 1 0 R/Info 7 0 R>>\nstartxref\n" +
            std::to_string(table) + "\n%%EOF\n";
    output_.Write(xref);
    const bool written = output_.Finish();
    if (written && deflateFailed_) {
        errno = ENOMEM;
        return false;
    }
    return written;
}
