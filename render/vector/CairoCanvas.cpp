#include "render/vector/CairoCanvas.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "render/RasterFont.h"

struct CairoCanvas::Output {
    std::FILE* file;
    CairoFormat format;
    std::string postScript;  // EPS is held until its header is put right
    bool failed = false;
    std::string creationLine;
};

namespace {

cairo_status_t WriteOut(void* closure, const unsigned char* data, unsigned int length)
{
    auto& output = *static_cast<CairoCanvas::Output*>(closure);
    if (output.format == CairoFormat::Eps) {
        output.postScript.append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    }
    if (std::fwrite(data, 1, length, output.file) != length) {
        output.failed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// Shapes end this much short of their right and bottom pixel edges: a
// rasteriser that fills the pixels whose centres a shape covers (cairo) fills
// the same ones, one that fills every pixel the shape touches, its right and
// bottom edges included (poppler's and Ghostscript's without anti-aliasing),
// no longer fills the pixel beyond those edges. PDF dashes are inset at both
// ends, as the page's scale to points can move either end across its edge.
constexpr double edgeInset = 1.0 / 64;

void SetColor(cairo_t* cairo, uint32_t color)
{
    cairo_set_source_rgb(cairo, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0);
}

// Latin-1 bytes as UTF-8, control characters as '?'.
std::string Utf8Of(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += '?';
        } else if (byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

}  // namespace

bool ParseSourceDateEpoch(const char* text, int64_t& seconds)
{
    if (text == nullptr || *text == '\0')
        return false;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9' || p - text >= 12)
            return false;
    }
    seconds = std::strtoll(text, nullptr, 10);
    return seconds <= 253402300799;  // 9999-12-31T23:59:59
}

std::string IsoDate(int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}

std::string WithCreationDate(std::string postScript, const std::string& line)
{
    const std::string key = "\n%%CreationDate:";
    const size_t start = postScript.find(key);
    const size_t header = postScript.find("\n%%EndComments");
    if (start == std::string::npos || (header != std::string::npos && start > header))
        return postScript;
    const size_t end = postScript.find('\n', start + 1);
    postScript.replace(start + 1, end == std::string::npos ? std::string::npos : end - start,
                       line.empty() ? "" : line + "\n");
    return postScript;
}

CairoCanvas::CairoCanvas(std::FILE* file, CairoFormat format, int32_t width, int32_t height, int32_t dotsPerInch,
                         const char* sourceDateEpoch)
    : output_(new Output{file, format, std::string(), false, std::string()})
{
    const double points = 72.0 / dotsPerInch;
    int64_t seconds = 0;
    const bool dated = ParseSourceDateEpoch(sourceDateEpoch, seconds);
    if (format == CairoFormat::Pdf) {
        surface_ = cairo_pdf_surface_create_for_stream(WriteOut, output_, width * points, height * points);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE, dated ? IsoDate(seconds).c_str() : "");
    } else {
        surface_ = cairo_ps_surface_create_for_stream(WriteOut, output_, width * points, height * points);
        cairo_ps_surface_set_eps(surface_, 1);
        if (dated) {
            const auto time = static_cast<std::time_t>(seconds);
            std::tm utc{};
            gmtime_r(&time, &utc);
            char text[64];
            std::strftime(text, sizeof text, "%%%%CreationDate: %a %b %e %H:%M:%S %Y", &utc);
            output_->creationLine = text;
        }
    }
    cairo_ = cairo_create(surface_);
    cairo_scale(cairo_, points, points);
    cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_BUTT);
}

CairoCanvas::~CairoCanvas()
{
    if (cairo_ != nullptr)
        cairo_destroy(cairo_);
    if (surface_ != nullptr)
        cairo_surface_destroy(surface_);
    delete output_;
}

void CairoCanvas::FillBoxes(uint32_t color, std::span<const PixelBox> boxes)
{
    if (boxes.empty())
        return;
    for (const PixelBox& box : boxes)
        cairo_rectangle(cairo_, box.left, box.top, box.right - box.left - edgeInset, box.bottom - box.top - edgeInset);
    SetColor(cairo_, color);
    cairo_fill(cairo_);
}

void CairoCanvas::Dashes(uint32_t color, const PenPattern& pattern, std::span<const DashedBand> bands)
{
    const auto on = static_cast<double>(pattern.onLength);
    const auto off = static_cast<double>(pattern.period - pattern.onLength);
    const auto setDashes = [&](int32_t across) {
        if (output_->format == CairoFormat::Eps && across == 1) {
            // Ghostscript draws a line thinner than a pixel as a thin line,
            // lighting the pixels of each dash as if it began half a pixel
            // earlier (measured): its dashes start half a pixel late.
            const double dashes[] = {on, off};
            cairo_set_dash(cairo_, dashes, 2, pattern.period - 0.5);
        } else {
            // Each dash is inset at both ends, its pixel edges being no
            // nearer than the rasteriser's rounding of the page's scale: the
            // pattern starts an inset into the last gap.
            const double dashes[] = {on - 2 * edgeInset, off + 2 * edgeInset};
            cairo_set_dash(cairo_, dashes, 2, pattern.period - edgeInset);
        }
    };
    SetColor(cairo_, color);
    // Ghostscript's dashes of wider strokes drift by a pixel over a few
    // periods (measured): in EPS each band is strokes a pixel wide.
    std::vector<DashedBand> narrow;
    if (output_->format == CairoFormat::Eps) {
        for (const DashedBand& band : bands) {
            const PixelBox& b = band.box;
            for (int32_t k = band.vertical ? b.left : b.top; k < (band.vertical ? b.right : b.bottom); ++k) {
                narrow.push_back(band);
                if (band.vertical)
                    narrow.back().box = PixelBox{k, b.top, k + 1, b.bottom};
                else
                    narrow.back().box = PixelBox{b.left, k, b.right, k + 1};
            }
        }
        bands = narrow;
    }
    // A stroke is as wide as its band; bands of one width go in one path.
    size_t done = 0;
    std::vector<bool> drawn(bands.size(), false);
    while (done < bands.size()) {
        int32_t width = -1;
        for (size_t i = 0; i < bands.size(); ++i) {
            if (drawn[i])
                continue;
            const PixelBox& b = bands[i].box;
            const int32_t across = bands[i].vertical ? b.right - b.left : b.bottom - b.top;
            if (width < 0)
                width = across;
            if (across != width)
                continue;
            // In EPS, going up or left, a dash starts an inset below its
            // pixel edge; Ghostscript's thin lines light the pixel of their
            // end point too (measured): there the end is pulled back into the
            // last pixel. In PDF the dash pattern insets both ends.
            const bool eps = output_->format == CairoFormat::Eps;
            const double endBack = eps ? 0.25 : 0;
            const double startBack = eps ? edgeInset : 0;
            if (bands[i].vertical) {
                const double x = (b.left + b.right - edgeInset) / 2.0;
                cairo_move_to(cairo_, x, bands[i].backwards ? b.bottom - startBack : b.top);
                cairo_line_to(cairo_, x, bands[i].backwards ? b.top - startBack + endBack : b.bottom - endBack);
            } else {
                const double y = (b.top + b.bottom - edgeInset) / 2.0;
                cairo_move_to(cairo_, bands[i].backwards ? b.right - startBack : b.left, y);
                cairo_line_to(cairo_, bands[i].backwards ? b.left - startBack + endBack : b.right - endBack, y);
            }
            drawn[i] = true;
            ++done;
        }
        setDashes(width);
        cairo_set_line_width(cairo_, width - edgeInset);
        cairo_stroke(cairo_);
    }
    cairo_set_dash(cairo_, nullptr, 0, 0);
}

void CairoCanvas::Text(int32_t x, int32_t y, std::string_view text, uint32_t color)
{
    // The raster font's cells: the baseline 11 rows down, each character 7
    // columns wide; the line is scaled across to fill its cells.
    cairo_save(cairo_);
    cairo_select_font_face(cairo_, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo_, 12);
    const std::string utf8 = Utf8Of(text);
    cairo_text_extents_t extents{};
    cairo_text_extents(cairo_, utf8.c_str(), &extents);
    const double cells = static_cast<double>(text.size()) * RASTER_FONT_CELL_WIDTH;
    cairo_translate(cairo_, x, static_cast<double>(y) + RASTER_GLYPH_TOP + 7);
    if (extents.x_advance > 0)
        cairo_scale(cairo_, cells / extents.x_advance, 1);
    cairo_move_to(cairo_, 0, 0);
    SetColor(cairo_, color);
    cairo_show_text(cairo_, utf8.c_str());
    cairo_restore(cairo_);
}

bool CairoCanvas::Finish()
{
    cairo_destroy(cairo_);
    cairo_ = nullptr;
    cairo_surface_finish(surface_);
    const cairo_status_t status = cairo_surface_status(surface_);
    const bool drawn = status == CAIRO_STATUS_SUCCESS;
    // cairo keeps its reason in its status: errno is made to say it, as what
    // errno held before (a terminal check's ENOTTY) is no reason. A write
    // error keeps the errno of the failed write.
    if (status == CAIRO_STATUS_NO_MEMORY)
        errno = ENOMEM;
    else if (!drawn && status != CAIRO_STATUS_WRITE_ERROR)
        errno = EINVAL;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    if (output_->format == CairoFormat::Eps) {
        const std::string file = WithCreationDate(std::move(output_->postScript), output_->creationLine);
        if (std::fwrite(file.data(), 1, file.size(), output_->file) != file.size())
            output_->failed = true;
    }
    return drawn && !output_->failed && std::fflush(output_->file) == 0 && std::ferror(output_->file) == 0;
}
