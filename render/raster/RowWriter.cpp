#include "render/raster/RowWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "render/raster/LineWalk.h"

namespace {

// Queued vertical lines are written this many rows at a time, so that the
// rows of one group stay in the cache while every queued column is drawn.
constexpr int64_t COLUMN_FLUSH_ROWS = 32;
constexpr size_t QUEUED_COLUMN_LIMIT = 4096;

}  // namespace

RowWriter::RowWriter(size_t pixels, uint32_t fill)
    : storage_(pixels, fill), copyFills_(storage_.size() * sizeof(uint32_t) <= CACHED_BYTES)
{}

void RowWriter::Hold(size_t offset, int32_t width, int32_t top, int32_t rows)
{
    Flush();
    heldOffset_ = offset;
    width_ = width;
    top_ = top;
    rows_ = rows;
}

void RowWriter::Fill(uint32_t color)
{
    columns_.clear();
    FillRow(storage_.data() + heldOffset_, width_ * rows_, Written(color));
}

void RowWriter::FillRow(uint32_t* first, int64_t count, uint32_t color)
{
    if (count < SOLID_COPY_LEAST) {
        std::fill_n(first, count, color);
        return;
    }
    // A colour of four like bytes (the canvas's opaque white, a COLORREF's
    // black) is the library's memset, which in the browser is memory.fill.
    if (color == (color & 0xFFu) * 0x01010101u) {
        std::memset(first, static_cast<int>(color & 0xFFu), static_cast<size_t>(count) * sizeof(uint32_t));
        return;
    }
    if (!copyFills_) {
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
            strip->pixels.assign(static_cast<size_t>(STRIP_LENGTH), color);
        }
    }
    for (int64_t done = 0; done < count; done += STRIP_LENGTH)
        std::memcpy(first + done, strip->pixels.data(),
                    static_cast<size_t>(std::min(STRIP_LENGTH, count - done)) * sizeof(uint32_t));
}

void RowWriter::FillSpans(uint32_t* rowStart, std::span<const ColumnSpan> spans, uint32_t color)
{
    for (const ColumnSpan& span : spans) {
        if (span.end - span.first == 1)
            rowStart[span.first] = color;
        else
            FillRow(rowStart + span.first, span.end - span.first, color);
    }
}

void RowWriter::DrawHorizontal(uint32_t* first, int64_t direction, int64_t count, const PenPattern& pattern,
                               uint32_t position, const uint32_t colors[2])
{
    // Filled from the leftmost pixel: to the right the phase rises with a
    // rightward line and falls with a leftward one.
    const auto period = static_cast<int64_t>(pattern.period);
    uint32_t* leftmost = direction == 1 ? first : first - (count - 1);
    if (period == 1 || colors[0] == colors[1]) {
        FillRow(leftmost, count, colors[pattern.onLength > 0 ? 1 : 0]);
        return;
    }
    const int64_t leftPhase = direction == 1 ? position : (position + count - 1) % period;
    // The strip of the last dotted or dashed line is kept: a grid's lines
    // all start alike.
    const Strip key{direction, leftPhase, pattern.onLength, pattern.period, {colors[0], colors[1]}};
    if (!(key == strip_)) {
        strip_ = key;
        stripPixels_.resize(STRIP_LENGTH);
        for (int64_t i = 0, phase = leftPhase; i < period; ++i) {
            stripPixels_[static_cast<size_t>(i)] = colors[phase < static_cast<int64_t>(pattern.onLength) ? 1 : 0];
            phase += direction;
            if (phase == period)
                phase = 0;
            else if (phase < 0)
                phase = period - 1;
        }
        for (int64_t filled = period; filled < STRIP_LENGTH; filled *= 2)
            std::copy_n(stripPixels_.begin(), std::min(filled, STRIP_LENGTH - filled), stripPixels_.begin() + filled);
    }
    for (int64_t done = 0; done < count; done += STRIP_LENGTH)
        std::copy_n(stripPixels_.data(), std::min(STRIP_LENGTH, count - done), leftmost + done);
}

uint32_t RowWriter::DrawSegment(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY, PenLook pen,
                                uint32_t background, uint32_t patternPosition)
{
    const PenPattern& pattern = PatternOf(pen.style);
    const LineWalk walk = WalkLine(fromX, fromY - top_, toX, toY - top_, width_, rows_);
    const uint32_t patternAfter = PatternAfter(pattern, patternPosition, static_cast<uint64_t>(walk.length));
    if (walk.count == 0)
        return patternAfter;
    const int64_t majorStride = walk.xMajor ? walk.majorStep : walk.majorStep * width_;
    const int64_t minorStride = walk.xMajor ? walk.minorStep * width_ : walk.minorStep;
    uint32_t* pixel = RowStart(walk.y) + walk.x;
    const uint32_t colors[2] = {Written(background), Written(pen.color)};
    uint32_t position = PatternAfter(pattern, patternPosition, static_cast<uint64_t>(walk.skipped));
    if (walk.straight && !walk.xMajor) {
        QueueColumn(walk.x, walk.y, walk.majorStep, walk.count, pattern, position, colors);
        return patternAfter;
    }
    Flush();
    if (walk.straight) {
        DrawHorizontal(pixel, walk.majorStep, walk.count, pattern, position, colors);
        return patternAfter;
    }
    int64_t error = walk.error;
    // The pointer moves on only while pixels remain, so it never leaves the buffer.
    if (pattern.period == 1 && walk.length >= 2 * walk.errorAfterNoStep) {
        // A solid pen on a steep or flat line (length >= 4 * rise): the walk
        // in runs between its minor steps.
        const uint32_t color = colors[1];
        int64_t count = walk.count;
        for (;;) {
            const int64_t run = walk.RunFrom(error);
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
            error = walk.AfterRun(error, run);
            pixel += minorStride + majorStride;
        }
        return patternAfter;
    }
    if (pattern.period == 1) {
        // A solid pen: the same walk without the pattern.
        const uint32_t color = colors[1];
        for (int64_t remaining = walk.count - 1;; --remaining) {
            *pixel = color;
            if (remaining == 0)
                break;
            if (walk.Advance(error))
                pixel += minorStride;
            pixel += majorStride;
        }
        return patternAfter;
    }
    for (int64_t remaining = walk.count - 1;; --remaining) {
        *pixel = colors[position < pattern.onLength ? 1 : 0];
        if (remaining == 0)
            break;
        if (++position == pattern.period)
            position = 0;
        if (walk.Advance(error))
            pixel += minorStride;
        pixel += majorStride;
    }
    return patternAfter;
}

void RowWriter::DrawColumns(std::span<const ColumnSpan> spans, int64_t fromY, int64_t toY, PenLook pen,
                            uint32_t background)
{
    Flush();
    // The rows of one vertical line of them, as the walk lights it: pixel
    // j = 0 .. length - 1 lies j rows from the start, in the pattern's phase j.
    const LineWalk walk = WalkLine(0, fromY - top_, 0, toY - top_, 1, rows_);
    const PenPattern& pattern = PatternOf(pen.style);
    const uint32_t colors[2] = {Written(background), Written(pen.color)};
    for (int64_t k = 0; k < walk.count; ++k) {
        const uint64_t j = static_cast<uint64_t>(walk.skipped + k);
        FillSpans(RowStart(walk.y + walk.majorStep * k), spans, colors[j % pattern.period < pattern.onLength ? 1 : 0]);
    }
}

void RowWriter::FillRectangle(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t color)
{
    Flush();
    left = std::max<int64_t>(left, 0);
    right = std::min<int64_t>(right, width_);
    const int64_t firstRow = std::max<int64_t>(top - top_, 0);
    const int64_t endRow = std::min<int64_t>(bottom - top_, rows_);
    if (left >= right || firstRow >= endRow)
        return;
    const uint32_t written = Written(color);
    for (int64_t row = firstRow; row < endRow; ++row)
        FillRow(RowStart(row) + left, right - left, written);
}

void RowWriter::SetPixel(int64_t x, int64_t y, uint32_t color)
{
    const int64_t row = y - top_;
    if (x >= 0 && x < width_ && row >= 0 && row < rows_) {
        Flush();
        RowStart(row)[x] = Written(color);
    }
}

void RowWriter::ClearCovers()
{
    covers_.assign(static_cast<size_t>(rows_), RowCover{0, 0});
    anyCovers_ = false;
}

void RowWriter::Cover(int64_t y, int64_t first, int64_t end)
{
    const int64_t row = y - top_;
    first = std::max<int64_t>(first, 0);
    end = std::min<int64_t>(end, width_);
    if (row < 0 || row >= rows_ || first >= end)
        return;
    RowCover& kept = covers_[static_cast<size_t>(row)];
    if (kept.first < kept.end && first <= kept.end && end >= kept.first) {
        kept.first = std::min<int64_t>(kept.first, first);
        kept.end = std::max<int64_t>(kept.end, end);
    } else if (end - first > kept.end - kept.first) {
        kept = RowCover{first, end};
    }
    anyCovers_ = true;
}

void RowWriter::FillAroundCovers(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t color)
{
    const int64_t firstY = std::max<int64_t>(top, top_);
    const int64_t endY = std::min<int64_t>(bottom, top_ + rows_);
    for (int64_t y = firstY; y < endY; ++y) {
        const RowCover& cover = covers_[static_cast<size_t>(y - top_)];
        if (cover.first >= cover.end) {
            FillRectangle(left, y, right, y + 1, color);
            continue;
        }
        FillRectangle(left, y, std::min(right, cover.first), y + 1, color);
        FillRectangle(std::max(left, cover.end), y, right, y + 1, color);
    }
}

void RowWriter::QueueColumn(int64_t x, int64_t y, int64_t direction, int64_t count, const PenPattern& pattern,
                            uint32_t position, const uint32_t colors[2])
{
    // Kept from the top down: an upward line starts its pattern at the bottom.
    const int64_t top = direction == 1 ? y : y - (count - 1);
    const uint32_t topPhase =
        direction == 1 ? position
                       : static_cast<uint32_t>((position + static_cast<uint64_t>(count - 1)) % pattern.period);
    columns_.push_back(QueuedColumn{
        x, top, count, topPhase, direction == 1, pattern.onLength, pattern.period, {colors[0], colors[1]}});
    if (columns_.size() >= QUEUED_COLUMN_LIMIT)
        Flush();
}

void RowWriter::Flush()
{
    if (columns_.empty())
        return;
    // Columns queued one after another with the same rows, pattern and colours
    // (a grid's lines) are written row by row, one colour per row over each
    // span of adjacent columns.
    const auto sameRows = [](const QueuedColumn& a, const QueuedColumn& b) {
        return a.top == b.top && a.count == b.count && a.topPhase == b.topPhase && a.downwards == b.downwards &&
               a.onLength == b.onLength && a.period == b.period && a.colors[0] == b.colors[0] &&
               a.colors[1] == b.colors[1];
    };
    groups_.clear();
    groupSpans_.clear();
    for (size_t first = 0; first < columns_.size();) {
        size_t end = first + 1;
        while (end < columns_.size() && sameRows(columns_[first], columns_[end]))
            ++end;
        groupColumns_.clear();
        for (size_t i = first; i < end; ++i)
            groupColumns_.push_back(columns_[i].x);
        const size_t firstSpan = groupSpans_.size();
        AppendColumnSpans(groupColumns_, groupSpans_);
        groups_.push_back(ColumnGroup{&columns_[first], firstSpan, groupSpans_.size() - firstSpan});
        first = end;
    }

    int64_t firstRow = rows_;
    int64_t endRow = 0;
    for (const QueuedColumn& column : columns_) {
        firstRow = std::min(firstRow, column.top);
        endRow = std::max(endRow, column.top + column.count);
    }
    for (int64_t group = firstRow; group < endRow; group += COLUMN_FLUSH_ROWS) {
        const int64_t groupEnd = std::min(group + COLUMN_FLUSH_ROWS, endRow);
        // In the order drawn, so that a later line wins where two cross.
        for (const ColumnGroup& columns : groups_) {
            const QueuedColumn& column = *columns.column;
            const std::span<const ColumnSpan> spans(groupSpans_.data() + columns.firstSpan, columns.spanCount);
            const int64_t from = std::max(group, column.top);
            const int64_t to = std::min(groupEnd, column.top + column.count);
            const auto period = static_cast<int64_t>(column.period);
            const int64_t rowsDown = from - column.top;
            int64_t phase = column.downwards ? (column.topPhase + rowsDown) % period
                                             : ((column.topPhase - rowsDown) % period + period) % period;
            for (int64_t row = from; row < to; ++row) {
                FillSpans(RowStart(row), spans, column.colors[phase < static_cast<int64_t>(column.onLength) ? 1 : 0]);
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
