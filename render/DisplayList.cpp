/*
 * Records drawing calls as entries and hands them back by bands of rows. Each call stores the pen
 * and colours in force with its shape, then gives Add a bounding box, which decides whether the
 * entry is dropped, kept or, for a vertical line, joined to the one before. Joined columns wait in
 * openColumns_ and belong to the last entry until CloseColumns turns them into spans, so that must
 * happen before another entry is appended or the spans are read. Bands sorts the entries by first
 * row once, then Next moves through them downwards only.
 */
#include "render/DisplayList.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "render/RasterFont.h"

// A negative size counts as zero, and Add then drops whatever is drawn, since no box can meet an
// empty picture.
DisplayList::DisplayList(int32_t width, int32_t height) : width_(std::max(width, 0)), height_(std::max(height, 0))
{
    // The painter makes a few operations a column (a tick, a line, two
    // points) and a row (a grid line and a tick).
    entries_.reserve(5 * static_cast<size_t>(width_) + 2 * static_cast<size_t>(height_) + 64);
}

namespace {

bool IsVerticalLine(const DisplayEntry& entry)
{
    return entry.kind == DisplayEntry::Kind::Line && entry.line.fromX == entry.line.toX;
}

DisplayEntry EntryOf(DisplayEntry::Kind kind, PenStyle style, uint32_t color, uint32_t background)
{
    DisplayEntry entry{};
    entry.kind = kind;
    entry.style = style;
    entry.color = color;
    entry.background = background;
    return entry;
}

}  // namespace

void DisplayList::Add(DisplayEntry entry, int64_t left, int64_t right, int64_t top, int64_t bottom)
{
    // The box includes its last column and row. It comes in 64 bits so that a long text near the
    // int32_t limit cannot wrap round.
    if (right < 0 || left >= width_ || bottom < 0 || top >= height_)
        return;
    // Bands uses top as an array index, so it has to lie within 0 .. height_ - 1; the test above
    // guarantees that after clamping.
    entry.top = static_cast<int32_t>(std::max<int64_t>(top, 0));
    entry.bottom = static_cast<int32_t>(std::min<int64_t>(bottom, height_ - 1));
    if (IsVerticalLine(entry)) {
        AddVertical(entry);
        return;
    }
    CloseColumns();
    // A line's end point is not drawn, so right - left counts its columns: from x = 10 to 74 makes
    // 64, which just reaches COVER_COLUMNS.
    if (entry.kind == DisplayEntry::Kind::Line && entry.line.fromY == entry.line.toY)
        entry.coversRows = std::min<int64_t>(right, width_) - std::max<int64_t>(left, 0) >= COVER_COLUMNS;
    entries_.push_back(entry);
}

// With equal rows and pen, lines at x = 10, 20 and 30 end as one entry: the first is stored as a
// Line, the second turns it into Columns with openColumns_ {10, 20}, the third appends 30.
// Direction counts too, since lines drawn up and down leave out different end rows.
void DisplayList::AddVertical(const DisplayEntry& line)
{
    if (!entries_.empty()) {
        DisplayEntry& last = entries_.back();
        // Once closed, a Columns entry has no open columns and is not a Line either, so a later
        // line starts a new entry instead of reopening it.
        const bool gathering = last.kind == DisplayEntry::Kind::Columns && !openColumns_.empty();
        const bool sameRows =
            gathering ? last.columns.fromY == line.line.fromY && last.columns.toY == line.line.toY
                      : IsVerticalLine(last) && last.line.fromY == line.line.fromY && last.line.toY == line.line.toY;
        if (sameRows && last.style == line.style && last.color == line.color && last.background == line.background) {
            if (!gathering) {
                openColumns_.assign(1, last.line.fromX);
                // Copied out first, because line and columns share the union's storage.
                const DisplayEntry::LineShape first = last.line;
                last.kind = DisplayEntry::Kind::Columns;
                last.columns = DisplayEntry::ColumnsShape{first.fromY, first.toY, 0, 0, 0};
            }
            openColumns_.push_back(line.line.fromX);
            return;
        }
    }
    CloseColumns();
    entries_.push_back(line);
}

void DisplayList::CloseColumns() const
{
    if (openColumns_.empty())
        return;
    DisplayEntry::ColumnsShape& columns = entries_.back().columns;
    // Kept as an offset, since spans_ may reallocate as it grows.
    columns.firstSpan = static_cast<uint32_t>(spans_.size());
    AppendColumnSpans(openColumns_, spans_);
    columns.spanCount = static_cast<uint32_t>(spans_.size()) - columns.firstSpan;
    openColumns_.clear();
    const ColumnSpan* first = spans_.data() + columns.firstSpan;
    uint32_t widest = 0;
    for (uint32_t k = 1; k < columns.spanCount; ++k) {
        if (first[k].end - first[k].first > first[widest].end - first[widest].first)
            widest = k;
    }
    columns.widestSpan = widest;
    entries_.back().coversRows = first[widest].end - first[widest].first >= COVER_COLUMNS;
}

bool DisplayList::CoversPicture() const
{
    CloseColumns();
    if (entries_.empty())
        return false;
    const DisplayEntry& first = entries_.front();
    if (first.kind != DisplayEntry::Kind::Rectangle || first.style != PenStyle::Solid)
        return false;
    const DisplayEntry::RectangleShape& box = first.rectangle;
    // The outline runs round the last column and row inside; of a 1 x 1
    // rectangle, from its one pixel to itself, which draws nothing.
    const bool drawsPixels = box.right - box.left >= 2 || box.bottom - box.top >= 2;
    // The edges are stored unclipped, so a box reaching beyond the picture passes too.
    return drawsPixels && box.left <= 0 && box.top <= 0 && box.right >= width_ && box.bottom >= height_;
}

bool DisplayList::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left == right || top == bottom)
        return true;
    const PenLook pen = CurrentPen();
    DisplayEntry entry = EntryOf(DisplayEntry::Kind::Rectangle, pen.style, pen.color, BkColor());
    entry.rectangle = DisplayEntry::RectangleShape{left, top, right, bottom, CurrentBrushColor()};
    // Right and bottom are exclusive, so edges 0 and 10 touch columns 0 to 9.
    Add(entry, left, static_cast<int64_t>(right) - 1, top, static_cast<int64_t>(bottom) - 1);
    return true;
}

bool DisplayList::LineTo(int32_t x, int32_t y)
{
    const SurfacePoint from = CurrentPosition();
    // The position moves even when nothing is recorded, so that the next line starts from the
    // right place.
    MoveTo(SurfacePoint{x, y});
    if (from.x == x && from.y == y)
        return true;  // draws nothing
    const PenLook pen = CurrentPen();
    DisplayEntry entry = EntryOf(DisplayEntry::Kind::Line, pen.style, pen.color, BkColor());
    entry.line = DisplayEntry::LineShape{from.x, from.y, x, y};
    Add(entry, std::min(from.x, x), std::max(from.x, x), std::min(from.y, y), std::max(from.y, y));
    return true;
}

bool DisplayList::SetPixelV(int32_t x, int32_t y, uint32_t color)
{
    DisplayEntry entry = EntryOf(DisplayEntry::Kind::Pixel, PenStyle::Solid, color, 0);
    entry.pixel = DisplayEntry::PixelShape{x, y};
    Add(entry, x, x, y, y);
    return true;
}

bool DisplayList::TextOutA(int32_t x, int32_t y, const char* text, int32_t length)
{
    if (length < 0 || (text == nullptr && length > 0))
        return false;
    if (length == 0)
        return true;
    const auto offset = static_cast<uint32_t>(texts_.size());
    const size_t before = entries_.size();
    DisplayEntry entry = EntryOf(DisplayEntry::Kind::Text, PenStyle::Solid, 0, BkColor());
    entry.text = DisplayEntry::TextShape{x, y, length, offset};
    Add(entry, x, static_cast<int64_t>(x) + static_cast<int64_t>(length) * RASTER_FONT_CELL_WIDTH - 1, y,
        static_cast<int64_t>(y) + RASTER_FONT_CELL_HEIGHT - 1);
    // The characters are stored only if Add kept the entry. Comparing sizes works because a text
    // entry is never merged into another; the offset taken above is then where they land.
    if (entries_.size() != before)
        texts_.append(text, static_cast<size_t>(length));
    return true;
}

// The list must outlive the bands and gain no entries meanwhile, as the index and bitmap are sized
// here.
DisplayList::Bands::Bands(const DisplayList& list) : list_(list)
{
    list.CloseColumns();
    // By first row, in the order drawn within each row: a counting sort.
    std::vector<uint32_t> firstOfRow(static_cast<size_t>(list.height_) + 1, 0);
    for (const DisplayEntry& entry : list.entries_)
        ++firstOfRow[static_cast<size_t>(entry.top) + 1];
    // Sums turn counts into starting places: for tops 2, 0, 2 row 0 starts at 0 and row 2 at 1,
    // giving byTop_ 1, 0, 2.
    for (size_t row = 1; row < firstOfRow.size(); ++row)
        firstOfRow[row] += firstOfRow[row - 1];
    byTop_.resize(list.entries_.size());
    for (size_t i = 0; i < list.entries_.size(); ++i)
        byTop_[firstOfRow[static_cast<size_t>(list.entries_[i].top)]++] = static_cast<uint32_t>(i);
    newEntries_.assign(list.entries_.size() / 64 + 1, 0);
}

// The returned span points into active_ and holds only until the next call.
std::span<const uint32_t> DisplayList::Bands::Next(int32_t top, int32_t bottom)
{
    const std::vector<DisplayEntry>& entries = list_.entries_;
    std::erase_if(active_, [&](uint32_t i) { return entries[i].bottom < top; });
    // The entries that start in these rows come by row; they are put in the
    // order drawn by a bitmap of their indices, read off word by word while
    // they are merged with those still active (in that order already).
    size_t lowWord = newEntries_.size();
    size_t highWord = 0;
    for (; started_ < byTop_.size() && entries[byTop_[started_]].top < bottom; ++started_) {
        const uint32_t i = byTop_[started_];
        // Happens when the caller skipped rows and the entry lies wholly within them.
        if (entries[i].bottom < top)
            continue;
        // Entry 130 goes to word 2, bit 2, and is read back below as 2 * 64 + 2.
        const size_t word = i >> 6;
        newEntries_[word] |= uint64_t{1} << (i & 63);
        lowWord = std::min(lowWord, word);
        highWord = std::max(highWord, word);
    }
    if (lowWord > highWord)
        return active_;
    merged_.clear();
    size_t kept = 0;
    for (size_t word = lowWord; word <= highWord; ++word) {
        for (uint64_t bits = newEntries_[word]; bits != 0; bits &= bits - 1) {
            const auto i = static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
            // With 3 and 200 active and 130 new, the result is 3, 130, 200.
            while (kept < active_.size() && active_[kept] < i)
                merged_.push_back(active_[kept++]);
            merged_.push_back(i);
        }
        // Cleared for the next call, which expects an empty bitmap.
        newEntries_[word] = 0;
    }
    merged_.insert(merged_.end(), active_.begin() + static_cast<std::ptrdiff_t>(kept), active_.end());
    active_.swap(merged_);
    return active_;
}
