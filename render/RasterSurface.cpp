/*
 * Draws lines, rectangles, pixels and text into 32-bit pixels, either at once with the current
 * pen, brush, background and position, or by replaying a display list whose entries carry their
 * own. The pixels are those of the whole picture or of a band of its rows, while coordinates stay
 * the whole picture's. HoldRows sets which rows are held, and must come before the playback that
 * fills them, since PlayBack and FindRowCovers go by top_ and rows_. Drawing ends in writer_, and
 * both forms of PlayBack finish by flushing it.
 */
#include "render/RasterSurface.h"

#include <algorithm>
#include <utility>

#include "render/RasterFont.h"

// Rows whose pixels, at 4 bytes each, fit in 256 KB, but at least 16: a width of 1920 gives 262144
// / 7680 = 34 rows, while 5000 would give 13 and gets 16. A width of zero or less counts as 1, so
// the division is always defined.
int32_t CacheBandRows(int32_t width)
{
    constexpr int64_t bandBytes = 256 * 1024;
    return static_cast<int32_t>(std::clamp<int64_t>(bandBytes / (4 * std::max<int64_t>(width, 1)), 16, 1 << 20));
}

RasterSurface::RasterSurface(int32_t width, int32_t height, uint32_t fill)
    : RasterSurface(BandTag{}, width, height, height, fill, false)
{}

RasterSurface RasterSurface::Band(int32_t width, int32_t height, int32_t rows, uint32_t fill)
{
    return RasterSurface(BandTag{}, width, height, rows, fill, true);
}

// The sizes are made non-negative first because std::clamp needs an upper bound no lower than its
// lower one. rows_ reads height_ and room_ reads rows_, so the members must be declared in that
// order. room_ keeps the row count the buffer was made for, which HoldRows may not exceed.
RasterSurface::RasterSurface(BandTag, int32_t width, int32_t height, int32_t rows, uint32_t fill, bool isBand)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), rows_(std::clamp(rows, 0, height_)), room_(rows_),
      isBand_(isBand), writer_(static_cast<size_t>(width_) * static_cast<size_t>(rows_), fill)
{
    HoldRows(0, rows_);
}

// Near the bottom fewer rows are held than asked for: with a height of 100 and room for 34,
// HoldRows(68, 34) holds 32.
void RasterSurface::HoldRows(int32_t top, int32_t rows)
{
    top_ = std::clamp(top, 0, height_);
    rows_ = std::clamp(rows, 0, std::min(room_, height_ - top_));
    // A band reuses its buffer from the start wherever it lies in the picture; a full surface has
    // each row at its own place.
    const size_t heldOffset = isBand_ ? 0 : static_cast<size_t>(top_) * static_cast<size_t>(width_);
    writer_.Hold(heldOffset, width_, top_, rows_);
}

void RasterSurface::Fill(uint32_t color)
{
    writer_.Fill(color);
}

void RasterSurface::DrawRectangle(int64_t left, int64_t top, int64_t right, int64_t bottom, PenLook pen, uint32_t brush,
                                  uint32_t background, bool aroundCovers)
{
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    if (left == right || top == bottom) {
        return;
    }
    // The outline runs through the last column and row inside the rectangle,
    // as one closed figure, so a dot or dash pattern goes on round the corners.
    const int64_t lastColumn = right - 1;
    const int64_t lastRow = bottom - 1;
    const int64_t corners[][2] = {
        {lastColumn, top}, {left, top}, {left, lastRow}, {lastColumn, lastRow}, {lastColumn, top}};
    // Carried from side to side. Each side starts on the corner where the one before ended, and a
    // segment leaves out its end pixel, so a corner is written once.
    uint32_t patternPosition = 0;
    for (size_t i = 1; i < std::size(corners); ++i) {
        patternPosition = writer_.DrawSegment(corners[i - 1][0], corners[i - 1][1], corners[i][0], corners[i][1], pen,
                                              background, patternPosition);
    }
    // The covers are those FindRowCovers last left in writer_, so this may be asked for only
    // straight after it has found some for the same entries.
    if (aroundCovers)
        writer_.FillAroundCovers(left + 1, top + 1, lastColumn, lastRow, brush);
    else
        writer_.FillRectangle(left + 1, top + 1, lastColumn, lastRow, brush);
}

void RasterSurface::DrawText(int64_t x, int64_t y, const char* text, int32_t length, uint32_t background)
{
    for (int32_t i = 0; i < length; ++i) {
        // Widened before multiplying, so that a long text or a far x cannot overflow. With x = 10
        // the third cell starts at 24 and its glyph takes columns 25 to 29.
        const int64_t cellLeft = x + static_cast<int64_t>(i) * RASTER_FONT_CELL_WIDTH;
        if (cellLeft >= width_) {
            break;
        }
        // The whole cell is filled before its glyph, which it would otherwise wipe out.
        writer_.FillRectangle(cellLeft, y, cellLeft + RASTER_FONT_CELL_WIDTH, y + RASTER_FONT_CELL_HEIGHT, background);
        const RasterGlyph& glyph = GlyphForCharacter(text[i]);
        for (int32_t row = 0; row < RASTER_GLYPH_HEIGHT; ++row) {
            for (int32_t column = 0; column < RASTER_GLYPH_WIDTH; ++column) {
                if (glyph.rows[row][column] == '#') {
                    const int64_t pixelX = cellLeft + RASTER_GLYPH_LEFT + column;
                    const int64_t pixelY = y + RASTER_GLYPH_TOP + row;
                    writer_.FillRectangle(pixelX, pixelY, pixelX + 1, pixelY + 1, RASTER_TEXT_COLOR);
                }
            }
        }
    }
}

bool RasterSurface::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    DrawRectangle(left, top, right, bottom, CurrentPen(), CurrentBrushColor(), BkColor());
    return true;
}

bool RasterSurface::LineTo(int32_t x, int32_t y)
{
    const SurfacePoint from = CurrentPosition();
    // Each line starts its pen's pattern afresh.
    writer_.DrawSegment(from.x, from.y, x, y, CurrentPen(), BkColor(), 0);
    // The line's end pixel is not written, but becomes the start of the next LineTo, which writes
    // it.
    MoveTo(SurfacePoint{x, y});
    return true;
}

bool RasterSurface::SetPixelV(int32_t x, int32_t y, uint32_t color)
{
    writer_.SetPixel(x, y, color);
    return true;
}

bool RasterSurface::TextOutA(int32_t x, int32_t y, const char* text, int32_t length)
{
    // A null text is accepted with length 0, as DrawText then reads nothing.
    if (length < 0 || (text == nullptr && length > 0)) {
        return false;
    }
    DrawText(x, y, text, length, BkColor());
    return true;
}

// Uses the entry's own pen and background, so a replay leaves the current position and pen alone.
// Texts and column spans are stored in the list, which must be the one the entry came from.
void RasterSurface::Draw(const DisplayList& list, const DisplayEntry& entry)
{
    const PenLook pen{entry.style, entry.color};
    switch (entry.kind) {
    case DisplayEntry::Kind::Line: {
        const DisplayEntry::LineShape& line = entry.line;
        writer_.DrawSegment(line.fromX, line.fromY, line.toX, line.toY, pen, entry.background, 0);
        break;
    }
    case DisplayEntry::Kind::Rectangle: {
        const DisplayEntry::RectangleShape& box = entry.rectangle;
        DrawRectangle(box.left, box.top, box.right, box.bottom, pen, box.brush, entry.background);
        break;
    }
    case DisplayEntry::Kind::Pixel:
        writer_.SetPixel(entry.pixel.x, entry.pixel.y, entry.color);
        break;
    case DisplayEntry::Kind::Text:
        DrawText(entry.text.x, entry.text.y, list.TextOf(entry), entry.text.length, entry.background);
        break;
    case DisplayEntry::Kind::Columns:
        writer_.DrawColumns(list.SpansOf(entry), entry.columns.fromY, entry.columns.toY, pen, entry.background);
        break;
    }
}

void RasterSurface::PlayBack(const DisplayList& list)
{
    for (const DisplayEntry& entry : list.Entries()) {
        // An entry's bottom row is inclusive, the end of the held rows is not: holding rows 34 to
        // 67, an entry ending at 34 is drawn and one starting at 68 is skipped.
        if (entry.bottom >= top_ && entry.top < top_ + rows_)
            Draw(list, entry);
    }
    writer_.Flush();
}

// `entries` are indices into the list, drawn in the order given and not tested against the held
// rows here.
void RasterSurface::PlayBack(const DisplayList& list, std::span<const uint32_t> entries)
{
    const std::vector<DisplayEntry>& all = list.Entries();
    // A grid over every row or column writes all of a row after the
    // background's fill has: the fill leaves out what a later entry covers.
    size_t filled = entries.size();
    for (size_t k = 0; k < entries.size(); ++k) {
        if (all[entries[k]].kind == DisplayEntry::Kind::Rectangle) {
            filled = k;
            break;
        }
    }
    // Only entries after the first rectangle count as covers, since the fill overwrites what came
    // before it. The size test must come first: without a rectangle, subspan would start past the
    // end.
    if (filled == entries.size() || !FindRowCovers(list, entries.subspan(filled + 1))) {
        for (uint32_t i : entries)
            Draw(list, all[i]);
        writer_.Flush();
        return;
    }
    for (size_t k = 0; k < entries.size(); ++k) {
        const DisplayEntry& entry = all[entries[k]];
        if (k == filled) {
            const DisplayEntry::RectangleShape& box = entry.rectangle;
            DrawRectangle(box.left, box.top, box.right, box.bottom, PenLook{entry.style, entry.color}, box.brush,
                          entry.background, true);
        } else {
            Draw(list, entry);
        }
    }
    writer_.Flush();
}

// Collects in writer_ the pixels that later entries are sure to write, dropping those of any
// earlier call, and tells whether there are any.
bool RasterSurface::FindRowCovers(const DisplayList& list, std::span<const uint32_t> entries)
{
    writer_.ClearCovers();
    for (uint32_t i : entries) {
        const DisplayEntry& entry = list.Entries()[i];
        if (!entry.coversRows)
            continue;
        if (entry.kind == DisplayEntry::Kind::Line) {
            // A horizontal line writes every pixel from its start to its
            // end, the end left out, its gaps in the background colour.
            const DisplayEntry::LineShape& line = entry.line;
            // Covers run left to right with the end excluded. A line from 9 to 2 writes columns 9
            // down to 3, so it covers from 3 up to 10.
            if (line.fromX < line.toX)
                writer_.Cover(line.fromY, line.fromX, line.toX);
            else
                writer_.Cover(line.fromY, static_cast<int64_t>(line.toX) + 1, static_cast<int64_t>(line.fromX) + 1);
        } else if (entry.kind == DisplayEntry::Kind::Columns) {
            // Every row of the columns, the end row left out, over each span.
            const ColumnSpan widest = list.SpansOf(entry)[entry.columns.widestSpan];
            // One span a row is enough: what the other spans cover is merely filled first and then
            // drawn over.
            const int64_t from = entry.columns.fromY;
            const int64_t to = entry.columns.toY;
            // Clipped to the held rows, so a tall entry costs no more than the band. From row 50
            // up to -1 it writes rows 0 to 50; with rows 34 to 67 held, the loop runs from 34 to
            // 50.
            const int64_t firstY = std::max<int64_t>(to < from ? to + 1 : from, top_);
            const int64_t endY = std::min<int64_t>(to < from ? from + 1 : to, top_ + rows_);
            for (int64_t y = firstY; y < endY; ++y)
                writer_.Cover(y, widest.first, widest.end);
        }
    }
    return writer_.AnyCovers();
}
