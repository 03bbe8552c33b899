#include "render/RasterSurface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include "render/ColumnRuns.h"
#include "render/RasterFont.h"

namespace {

// Cosmetic pen patterns as GDI draws them, counted in pixels along the line's
// major axis: `onLength` pixels in the pen colour, then the rest of `period`
// in the background colour.
struct PenPattern {
    PenStyle style;
    uint32_t onLength;
    uint32_t period;
};

constexpr PenPattern penPatterns[] = {
    {PenStyle::Solid, 1, 1},
    {PenStyle::Dash, 18, 24},
    {PenStyle::Dot, 3, 6},
};

const PenPattern* FindPattern(PenStyle style)
{
    for (const PenPattern& pattern : penPatterns) {
        if (pattern.style == style) {
            return &pattern;
        }
    }
    return nullptr;
}

bool IsOn(const PenPattern& pattern, int64_t phase)
{
    return phase < static_cast<int64_t>(pattern.onLength);
}

// Queued vertical lines are written this many rows at a time, so that the
// rows of one band stay in the cache while every queued column is drawn.
constexpr int64_t bandHeight = 32;
constexpr size_t queuedColumnLimit = 4096;

// Where a line passes exactly between two pixels, GDI's Bresenham walk takes
// the step on the minor axis only in some octants. `bias` 1 takes it.
struct OctantRule {
    bool xMajor;
    bool majorDecreasing;
    bool minorDecreasing;
    int32_t bias;
};

constexpr OctantRule octantRules[] = {
    {true, false, false, 0},  // right, down
    {true, false, true, 1},   // right, up
    {true, true, false, 0},   // left, down
    {true, true, true, 1},    // left, up
    {false, false, false, 0}, // down, right
    {false, false, true, 1},  // down, left
    {false, true, false, 0},  // up, right
    {false, true, true, 1},   // up, left
};

int32_t BiasFor(bool xMajor, bool majorDecreasing, bool minorDecreasing)
{
    for (const OctantRule& rule : octantRules) {
        if (rule.xMajor == xMajor && rule.majorDecreasing == majorDecreasing &&
            rule.minorDecreasing == minorDecreasing) {
            return rule.bias;
        }
    }
    return 0;
}

int64_t FloorDivide(int64_t numerator, int64_t denominator)
{
    int64_t quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
        --quotient;
    }
    return quotient;
}

// floor((2 * a * b + offset) / (2 * divisor)) without overflow, for a * b below
// 2^64 and |offset| below 2^62: the product is split by the divisor first, so
// only its remainder meets the offset.
int64_t FloorOfDoubledProduct(uint64_t a, uint64_t b, int64_t offset, uint64_t divisor)
{
    const uint64_t product = a * b;
    const auto quotient = static_cast<int64_t>(product / divisor);
    const auto remainder = static_cast<int64_t>(product % divisor);
    return quotient + FloorDivide(2 * remainder + offset, 2 * static_cast<int64_t>(divisor));
}

} // namespace

int32_t CacheBandRows(int32_t width)
{
    constexpr int64_t bandBytes = 256 * 1024;
    return static_cast<int32_t>(std::clamp<int64_t>(bandBytes / (4 * std::max<int64_t>(width, 1)), 16, 1 << 20));
}

RasterSurface::RasterSurface(int32_t width, int32_t height, uint32_t fill)
    : RasterSurface(BandTag{}, width, height, height, fill)
{
}

RasterSurface RasterSurface::Band(int32_t width, int32_t height, int32_t rows, uint32_t fill)
{
    return RasterSurface(BandTag{}, width, height, rows, fill);
}

RasterSurface::RasterSurface(BandTag, int32_t width, int32_t height, int32_t rows, uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      rows_(std::clamp(rows, 0, height_)),
      room_(rows_),
      storage_(static_cast<size_t>(width_) * static_cast<size_t>(rows_), fill),
      copyFills_(storage_.size() * sizeof(uint32_t) <= cachedBytes)
{
}

void RasterSurface::MoveBand(int32_t top)
{
    FlushColumns();
    top_ = std::clamp(top, 0, height_);
    rows_ = std::min(room_, height_ - top_);
    heldOffset_ = 0;
}

void RasterSurface::Fill(uint32_t color)
{
    columns_.clear();
    const auto held = static_cast<std::ptrdiff_t>(static_cast<size_t>(width_) * static_cast<size_t>(rows_));
    FillRow(storage_.data() + heldOffset_, held, color);
}

void RasterSurface::FillRow(uint32_t* first, int64_t count, uint32_t color) const
{
    if (count < solidCopyLeast || !copyFills_) {
        std::fill_n(first, count, color);
        return;
    }
    // Copied from a strip of the colour: into a band in the cache the
    // library's copy writes wider and sooner than the compiler's fill loop
    // (into memory beyond the cache it is the slower). Rows often alternate
    // between two colours (a grid's dots and gaps), so two strips are kept.
    SolidStrip* strip = &solidStrips_[0];
    if (strip->color != color || strip->pixels.empty()) {
        std::swap(solidStrips_[0], solidStrips_[1]);
        if (strip->color != color || strip->pixels.empty()) {
            strip->color = color;
            strip->pixels.assign(static_cast<size_t>(stripLength), color);
        }
    }
    for (int64_t done = 0; done < count; done += stripLength)
        std::memcpy(first + done, strip->pixels.data(),
                    static_cast<size_t>(std::min(stripLength, count - done)) * sizeof(uint32_t));
}

void RasterSurface::DrawHorizontal(uint32_t* first, int64_t direction, int64_t count, uint32_t onLength,
                                   uint32_t period32, uint32_t position, const uint32_t colors[2])
{
    const PenPattern pattern{PenStyle::Solid, onLength, period32};
    // Filled from the leftmost pixel: to the right the phase rises with a
    // rightward line and falls with a leftward one.
    const auto period = static_cast<int64_t>(pattern.period);
    uint32_t* leftmost = direction == 1 ? first : first - (count - 1);
    if (period == 1 || colors[0] == colors[1]) {
        FillRow(leftmost, count, colors[IsOn(pattern, 0) ? 1 : 0]);
        return;
    }
    const int64_t leftPhase = direction == 1 ? position : (position + count - 1) % period;
    // The strip of the last dotted or dashed line is kept: a grid's lines
    // all start alike.
    const Strip key{direction, leftPhase, pattern.onLength, pattern.period, {colors[0], colors[1]}};
    if (!(key == strip_)) {
        strip_ = key;
        stripPixels_.resize(stripLength);
        for (int64_t i = 0, phase = leftPhase; i < period; ++i) {
            stripPixels_[static_cast<size_t>(i)] = colors[IsOn(pattern, phase) ? 1 : 0];
            phase += direction;
            if (phase == period)
                phase = 0;
            else if (phase < 0)
                phase = period - 1;
        }
        for (int64_t filled = period; filled < stripLength; filled *= 2)
            std::copy_n(stripPixels_.begin(), std::min(filled, stripLength - filled), stripPixels_.begin() + filled);
    }
    for (int64_t done = 0; done < count; done += stripLength)
        std::copy_n(stripPixels_.data(), std::min(stripLength, count - done), leftmost + done);
}

uint32_t RasterSurface::DrawSegment(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY, PenLook pen,
                                    uint32_t background, uint32_t patternPosition)
{
    const PenPattern& pattern = *FindPattern(pen.style);
    const int64_t dx = toX - fromX;
    const int64_t dy = toY - fromY;
    const bool xMajor = std::llabs(dx) > std::llabs(dy);
    const int64_t majorDelta = xMajor ? dx : dy;
    const int64_t minorDelta = xMajor ? dy : dx;
    const int64_t majorStart = xMajor ? fromX : fromY;
    const int64_t minorStart = xMajor ? fromY : fromX;
    const int64_t majorLimit = xMajor ? width_ : rows_;
    const int64_t minorLimit = xMajor ? rows_ : width_;
    const int64_t majorStep = majorDelta < 0 ? -1 : 1;
    const int64_t minorStep = minorDelta < 0 ? -1 : 1;
    // The walk lights pixels j = 0 .. length - 1 along the major axis; pixel j
    // lies `minorOffset(j)` steps along the minor axis, where
    // minorOffset(j) = floor((2 * rise * j + length - 1 + bias) / (2 * length)).
    const auto length = static_cast<uint64_t>(std::llabs(majorDelta));
    const auto rise = static_cast<uint64_t>(std::llabs(minorDelta));
    const int64_t bias = BiasFor(xMajor, majorDelta < 0, minorDelta < 0);
    // A solid pen's pattern is one pixel long: its position is always 0.
    const uint32_t patternAfter =
        pattern.period == 1 ? 0 : static_cast<uint32_t>((patternPosition + length % pattern.period) % pattern.period);
    if (length == 0) {
        return patternAfter;
    }
    const auto signedLength = static_cast<int64_t>(length);
    const auto signedRise = static_cast<int64_t>(rise);

    // Steps j whose major coordinate lies on the surface.
    int64_t firstStep = majorStep > 0 ? -majorStart : majorStart - (majorLimit - 1);
    int64_t lastStep = majorStep > 0 ? majorLimit - 1 - majorStart : majorStart;
    firstStep = std::max<int64_t>(firstStep, 0);
    lastStep = std::min<int64_t>(lastStep, signedLength - 1);
    // Minor offsets whose coordinate lies on the surface.
    int64_t lowestOffset = minorStep > 0 ? -minorStart : minorStart - (minorLimit - 1);
    int64_t highestOffset = minorStep > 0 ? minorLimit - 1 - minorStart : minorStart;
    lowestOffset = std::max<int64_t>(lowestOffset, 0);
    highestOffset = std::min<int64_t>(highestOffset, signedRise);
    if (firstStep > lastStep || lowestOffset > highestOffset) {
        return patternAfter;
    }
    // The offsets are monotonic in j, so each bound on them is a bound on j:
    // offset >= K from j >= ceil((2 * length * K - length + 1 - bias) / (2 * rise)),
    // offset <= K up to j <= floor((2 * length * K + length - bias) / (2 * rise)).
    if (lowestOffset > 0) {
        firstStep = std::max(firstStep,
                             FloorOfDoubledProduct(length, static_cast<uint64_t>(lowestOffset),
                                                   2 * signedRise - signedLength - bias, rise));
    }
    if (highestOffset < signedRise) {
        lastStep = std::min(lastStep,
                            FloorOfDoubledProduct(length, static_cast<uint64_t>(highestOffset),
                                                  signedLength - bias, rise));
    }
    if (firstStep > lastStep) {
        return patternAfter;
    }

    const int64_t offset = FloorOfDoubledProduct(rise, static_cast<uint64_t>(firstStep),
                                                 signedLength - 1 + bias, length);
    // The walk's error term before its step after pixel j, bias included:
    // 2 * rise * (j + 1) - length - 2 * length * offset + bias; a step when > 0.
    // It is small, so unsigned wrap-around arithmetic gives it exactly.
    int64_t error = static_cast<int64_t>(2 * rise * static_cast<uint64_t>(firstStep + 1) -
                                         length -
                                         2 * length * static_cast<uint64_t>(offset) +
                                         static_cast<uint64_t>(bias));
    const int64_t errorAfterStep = 2 * signedRise - 2 * signedLength;
    const int64_t errorAfterNoStep = 2 * signedRise;

    const int64_t majorCoordinate = majorStart + majorStep * firstStep;
    const int64_t minorCoordinate = minorStart + minorStep * offset;
    const int64_t x = xMajor ? majorCoordinate : minorCoordinate;
    const int64_t y = xMajor ? minorCoordinate : majorCoordinate;
    const int64_t majorStride = xMajor ? majorStep : majorStep * width_;
    const int64_t minorStride = xMajor ? minorStep * width_ : minorStep;

    uint32_t* pixel = storage_.data() + heldOffset_ + y * width_ + x;
    const uint32_t colors[2] = {background, pen.color};
    uint32_t position = 0;
    if (pattern.period != 1) {
        position = static_cast<uint32_t>((patternPosition + static_cast<uint64_t>(firstStep) % pattern.period) %
                                         pattern.period);
    }
    if (rise == 0 && !xMajor) {
        QueueColumn(x, y, majorStep, lastStep - firstStep + 1, pattern.onLength, pattern.period, position, colors);
        return patternAfter;
    }
    FlushColumns();
    if (rise == 0) {
        DrawHorizontal(pixel, majorStep, lastStep - firstStep + 1, pattern.onLength, pattern.period, position, colors);
        return patternAfter;
    }
    // The pointer moves on only while pixels remain, so it never leaves the buffer.
    if (pattern.period == 1 && signedLength >= 4 * signedRise) {
        // A solid pen on a steep or flat line: the walk in runs between its
        // minor steps. A pixel steps after it when its error term is > 0, and
        // the term grows by errorAfterNoStep a pixel until then, so a run
        // from a pixel with term e <= 0 is floor(-e / errorAfterNoStep) + 2 long.
        const uint32_t color = colors[1];
        int64_t count = lastStep - firstStep + 1;
        for (;;) {
            const int64_t run = error > 0 ? 1 : -error / errorAfterNoStep + 2;
            const int64_t written = std::min(run, count);
            // Four at a time while four or more come before the run's last.
            int64_t before = written - 1;
            for (; before >= 4; before -= 4) {
                pixel[0] = color;
                pixel[majorStride] = color;
                pixel[2 * majorStride] = color;
                pixel[3 * majorStride] = color;
                pixel += 4 * majorStride;
            }
            for (; before > 0; --before) {
                *pixel = color;
                pixel += majorStride;
            }
            *pixel = color;
            count -= written;
            if (count == 0)
                break;
            error += (run - 1) * errorAfterNoStep + errorAfterStep;
            pixel += minorStride + majorStride;
        }
        return patternAfter;
    }
    if (pattern.period == 1) {
        // A solid pen: the same walk without the pattern.
        const uint32_t color = colors[1];
        for (int64_t remaining = lastStep - firstStep; ; --remaining) {
            *pixel = color;
            if (remaining == 0)
                break;
            if (error > 0) {
                pixel += minorStride;
                error += errorAfterStep;
            } else {
                error += errorAfterNoStep;
            }
            pixel += majorStride;
        }
        return patternAfter;
    }
    for (int64_t remaining = lastStep - firstStep; ; --remaining) {
        *pixel = colors[position < pattern.onLength ? 1 : 0];
        if (remaining == 0) {
            break;
        }
        if (++position == pattern.period) {
            position = 0;
        }
        if (error > 0) {
            pixel += minorStride;
            error += errorAfterStep;
        } else {
            error += errorAfterNoStep;
        }
        pixel += majorStride;
    }
    return patternAfter;
}

void RasterSurface::FillRectangle(int64_t left, int64_t top, int64_t right, int64_t bottom,
                                  uint32_t color)
{
    FlushColumns();
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, width_);
    bottom = std::min<int64_t>(bottom, rows_);
    if (left >= right || top >= bottom) {
        return;
    }
    for (int64_t row = top; row < bottom; ++row) {
        uint32_t* rowStart = storage_.data() + heldOffset_ + row * width_;
        FillRow(rowStart + left, right - left, color);
    }
}

void RasterSurface::DrawRectangle(int64_t left, int64_t top, int64_t right, int64_t bottom, PenLook pen,
                                  uint32_t brush, uint32_t background, const RowCover* covers)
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
    uint32_t patternPosition = 0;
    for (size_t i = 1; i < std::size(corners); ++i) {
        patternPosition = DrawSegment(corners[i - 1][0], corners[i - 1][1], corners[i][0], corners[i][1], pen,
                                      background, patternPosition);
    }
    if (covers == nullptr) {
        FillRectangle(left + 1, top + 1, lastColumn, lastRow, brush);
        return;
    }
    // Row by row, round the stretch that a later entry writes over.
    const int64_t firstRow = std::max<int64_t>(top + 1, 0);
    const int64_t endRow = std::min<int64_t>(lastRow, rows_);
    for (int64_t row = firstRow; row < endRow; ++row) {
        const RowCover& cover = covers[row];
        if (cover.first >= cover.end) {
            FillRectangle(left + 1, row, lastColumn, row + 1, brush);
            continue;
        }
        FillRectangle(left + 1, row, std::min(lastColumn, cover.first), row + 1, brush);
        FillRectangle(std::max(left + 1, cover.end), row, lastColumn, row + 1, brush);
    }
}

void RasterSurface::DrawLine(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY, PenLook pen,
                             uint32_t background)
{
    // Each line starts its pen's pattern afresh.
    DrawSegment(fromX, fromY, toX, toY, pen, background, 0);
}

void RasterSurface::DrawPixel(int64_t x, int64_t y, uint32_t color)
{
    if (x >= 0 && x < width_ && y >= 0 && y < rows_) {
        FlushColumns();
        storage_[heldOffset_ + static_cast<size_t>(y) * width_ + static_cast<size_t>(x)] = color;
    }
}

void RasterSurface::DrawText(int64_t x, int64_t y, const char* text, int32_t length, uint32_t background)
{
    for (int32_t i = 0; i < length; ++i) {
        const int64_t cellLeft = x + static_cast<int64_t>(i) * rasterFontCellWidth;
        if (cellLeft >= width_) {
            break;
        }
        FillRectangle(cellLeft, y, cellLeft + rasterFontCellWidth, y + rasterFontCellHeight, background);
        const RasterGlyph& glyph = GlyphForCharacter(text[i]);
        for (int32_t row = 0; row < rasterGlyphHeight; ++row) {
            for (int32_t column = 0; column < rasterGlyphWidth; ++column) {
                if (glyph.rows[row][column] == '#') {
                    const int64_t pixelX = cellLeft + rasterGlyphLeft + column;
                    const int64_t pixelY = y + rasterGlyphTop + row;
                    FillRectangle(pixelX, pixelY, pixelX + 1, pixelY + 1, rasterTextColor);
                }
            }
        }
    }
}

bool RasterSurface::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    DrawRectangle(left, static_cast<int64_t>(top) - top_, right, static_cast<int64_t>(bottom) - top_, CurrentPen(),
                  CurrentBrushColor(), BkColor());
    return true;
}

bool RasterSurface::LineTo(int32_t x, int32_t y)
{
    const SurfacePoint from = CurrentPosition();
    DrawLine(from.x, static_cast<int64_t>(from.y) - top_, x, static_cast<int64_t>(y) - top_, CurrentPen(),
             BkColor());
    MoveTo(SurfacePoint{x, y});
    return true;
}

bool RasterSurface::SetPixelV(int32_t x, int32_t y, uint32_t color)
{
    DrawPixel(x, static_cast<int64_t>(y) - top_, color);
    return true;
}

bool RasterSurface::TextOutA(int32_t x, int32_t y, const char* text, int32_t length)
{
    if (length < 0 || (text == nullptr && length > 0)) {
        return false;
    }
    DrawText(x, static_cast<int64_t>(y) - top_, text, length, BkColor());
    return true;
}

void RasterSurface::Draw(const DisplayList& list, const DisplayEntry& entry)
{
    const int64_t y0 = static_cast<int64_t>(entry.y0) - top_;
    const int64_t y1 = static_cast<int64_t>(entry.y1) - top_;
    switch (entry.kind) {
    case DisplayEntry::Kind::Line:
        DrawLine(entry.x0, y0, entry.x1, y1, PenLook{entry.style, entry.color}, entry.background);
        break;
    case DisplayEntry::Kind::Rectangle:
        DrawRectangle(entry.x0, y0, entry.x1, y1, PenLook{entry.style, entry.color}, entry.fill, entry.background);
        break;
    case DisplayEntry::Kind::Pixel:
        DrawPixel(entry.x0, y0, entry.color);
        break;
    case DisplayEntry::Kind::Text:
        DrawText(entry.x0, y0, list.TextOf(entry), entry.x1, entry.background);
        break;
    case DisplayEntry::Kind::Columns:
        DrawColumns(list, entry);
        break;
    }
}

void RasterSurface::DrawColumns(const DisplayList& list, const DisplayEntry& entry)
{
    FlushColumns();
    // As DrawSegment walks a vertical line: pixel j = 0 .. length - 1 lies j
    // rows from the start towards the end, in the pattern's phase j.
    const PenPattern& pattern = *FindPattern(entry.style);
    const int64_t from = static_cast<int64_t>(entry.y0) - top_;
    const int64_t to = static_cast<int64_t>(entry.y1) - top_;
    const int64_t step = to < from ? -1 : 1;
    const int64_t length = std::llabs(to - from);
    const int64_t firstStep = std::max<int64_t>(0, step > 0 ? -from : from - (rows_ - 1));
    const int64_t lastStep = std::min<int64_t>(length - 1, step > 0 ? rows_ - 1 - from : from);
    const uint32_t colors[2] = {entry.background, entry.color};
    const std::span<const DisplayList::ColumnSpan> spans = list.SpansOf(entry);
    for (int64_t j = firstStep; j <= lastStep; ++j) {
        const uint32_t color = colors[static_cast<uint64_t>(j) % pattern.period < pattern.onLength ? 1 : 0];
        uint32_t* rowStart = storage_.data() + heldOffset_ + (from + step * j) * width_;
        for (const DisplayList::ColumnSpan& span : spans) {
            if (span.end - span.first == 1)
                rowStart[span.first] = color;
            else
                FillRow(rowStart + span.first, span.end - span.first, color);
        }
    }
}

void RasterSurface::PlayBack(const DisplayList& list)
{
    for (const DisplayEntry& entry : list.Entries()) {
        if (entry.bottom >= top_ && entry.top < top_ + rows_)
            Draw(list, entry);
    }
    FlushColumns();
}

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
    if (filled == entries.size() || !FindRowCovers(list, entries.subspan(filled + 1))) {
        for (uint32_t i : entries)
            Draw(list, all[i]);
        FlushColumns();
        return;
    }
    for (size_t k = 0; k < entries.size(); ++k) {
        const DisplayEntry& entry = all[entries[k]];
        if (k == filled) {
            DrawRectangle(entry.x0, static_cast<int64_t>(entry.y0) - top_, entry.x1,
                          static_cast<int64_t>(entry.y1) - top_, PenLook{entry.style, entry.color}, entry.fill,
                          entry.background, rowCovers_.data());
        } else {
            Draw(list, entry);
        }
    }
    FlushColumns();
}

bool RasterSurface::FindRowCovers(const DisplayList& list, std::span<const uint32_t> entries)
{
    rowCovers_.assign(static_cast<size_t>(rows_), RowCover{0, 0});
    bool any = false;
    // Keeps one stretch a row: the union where they meet, else the wider.
    const auto cover = [&](int64_t row, int64_t first, int64_t end) {
        first = std::max<int64_t>(first, 0);
        end = std::min<int64_t>(end, width_);
        if (first >= end)
            return;
        RowCover& kept = rowCovers_[static_cast<size_t>(row)];
        if (kept.first < kept.end && first <= kept.end && end >= kept.first) {
            kept.first = std::min<int64_t>(kept.first, first);
            kept.end = std::max<int64_t>(kept.end, end);
        } else if (end - first > kept.end - kept.first) {
            kept = RowCover{first, end};
        }
        any = true;
    };
    for (uint32_t i : entries) {
        const DisplayEntry& entry = list.Entries()[i];
        if (!entry.coversRows)
            continue;
        if (entry.kind == DisplayEntry::Kind::Line) {
            // A horizontal line writes every pixel from its start to its
            // end, the end left out, its gaps in the background colour.
            const int64_t row = static_cast<int64_t>(entry.y0) - top_;
            if (row < 0 || row >= rows_)
                continue;
            if (entry.x0 < entry.x1)
                cover(row, entry.x0, entry.x1);
            else
                cover(row, static_cast<int64_t>(entry.x1) + 1, static_cast<int64_t>(entry.x0) + 1);
        } else if (entry.kind == DisplayEntry::Kind::Columns) {
            // Every row of the columns, the end row left out, over each span.
            const DisplayList::ColumnSpan widest = list.SpansOf(entry)[entry.fill];
            const int64_t from = static_cast<int64_t>(entry.y0) - top_;
            const int64_t to = static_cast<int64_t>(entry.y1) - top_;
            const int64_t firstRow = std::max<int64_t>(to < from ? to + 1 : from, 0);
            const int64_t endRow = std::min<int64_t>(to < from ? from + 1 : to, rows_);
            for (int64_t row = firstRow; row < endRow; ++row)
                cover(row, widest.first, widest.end);
        }
    }
    return any;
}

void RasterSurface::PlayBackInBands(const DisplayList& list, int32_t bandRows)
{
    FlushColumns();
    const int32_t heldTop = top_;
    const int32_t heldRows = rows_;
    const size_t heldOffset = heldOffset_;
    DisplayList::Bands bands(list);
    bandRows = std::max(bandRows, 1);
    for (int32_t top = heldTop; top < heldTop + heldRows; top += bandRows) {
        top_ = top;
        rows_ = std::min(bandRows, heldTop + heldRows - top);
        heldOffset_ = heldOffset + static_cast<size_t>(top - heldTop) * static_cast<size_t>(width_);
        PlayBack(list, bands.Next(top, top + rows_));
    }
    top_ = heldTop;
    rows_ = heldRows;
    heldOffset_ = heldOffset;
}

void RasterSurface::QueueColumn(int64_t x, int64_t y, int64_t direction, int64_t count, uint32_t onLength,
                                uint32_t period, uint32_t position, const uint32_t colors[2])
{
    // Kept from the top down: an upward line starts its pattern at the bottom.
    const int64_t top = direction == 1 ? y : y - (count - 1);
    const uint32_t topPhase =
        direction == 1 ? position : static_cast<uint32_t>((position + static_cast<uint64_t>(count - 1)) % period);
    columns_.push_back(QueuedColumn{x, top, count, topPhase, direction == 1, onLength, period, {colors[0], colors[1]}});
    if (columns_.size() >= queuedColumnLimit)
        FlushColumns();
}

void RasterSurface::FlushColumns() const
{
    if (columns_.empty())
        return;
    // Columns queued one after another with the same rows, pattern and colours
    // (a grid's lines) are written row by row, one colour per row over each
    // stretch of adjacent columns.
    const auto sameRows = [](const QueuedColumn& a, const QueuedColumn& b) {
        return a.top == b.top && a.count == b.count && a.topPhase == b.topPhase && a.downwards == b.downwards &&
               a.onLength == b.onLength && a.period == b.period && a.colors[0] == b.colors[0] &&
               a.colors[1] == b.colors[1];
    };
    struct Group {
        const QueuedColumn* column;
        std::vector<std::pair<int64_t, int64_t>> spans;   // columns first .. end - 1
    };
    std::vector<Group> groups;
    std::vector<int64_t> xs;
    for (size_t first = 0; first < columns_.size();) {
        size_t end = first + 1;
        while (end < columns_.size() && sameRows(columns_[first], columns_[end]))
            ++end;
        xs.clear();
        for (size_t i = first; i < end; ++i)
            xs.push_back(columns_[i].x);
        SortColumnRuns(xs);
        Group group{&columns_[first], {}};
        for (int64_t x : xs) {
            if (!group.spans.empty() && group.spans.back().second >= x)
                group.spans.back().second = x + 1;
            else
                group.spans.emplace_back(x, x + 1);
        }
        groups.push_back(std::move(group));
        first = end;
    }

    int64_t firstRow = rows_;
    int64_t endRow = 0;
    for (const QueuedColumn& column : columns_) {
        firstRow = std::min(firstRow, column.top);
        endRow = std::max(endRow, column.top + column.count);
    }
    for (int64_t band = firstRow; band < endRow; band += bandHeight) {
        const int64_t bandEnd = std::min(band + bandHeight, endRow);
        // In the order drawn, so that a later line wins where two cross.
        for (const Group& group : groups) {
            const QueuedColumn& column = *group.column;
            const int64_t from = std::max(band, column.top);
            const int64_t to = std::min(bandEnd, column.top + column.count);
            const auto period = static_cast<int64_t>(column.period);
            const int64_t rowsDown = from - column.top;
            int64_t phase = column.downwards ? (column.topPhase + rowsDown) % period
                                             : ((column.topPhase - rowsDown) % period + period) % period;
            for (int64_t row = from; row < to; ++row) {
                const uint32_t color = column.colors[phase < static_cast<int64_t>(column.onLength) ? 1 : 0];
                uint32_t* rowStart = storage_.data() + heldOffset_ + row * width_;
                for (const auto& [spanFirst, spanEnd] : group.spans) {
                    if (spanEnd - spanFirst == 1)
                        rowStart[spanFirst] = color;
                    else
                        FillRow(rowStart + spanFirst, spanEnd - spanFirst, color);
                }
                if (column.downwards) {
                    if (++phase == period)
                        phase = 0;
                } else if (--phase < 0) {
                    phase = period - 1;
                }
            }
        }
    }
    columns_.clear();
}
