#include "render/vector/VectorPicture.h"

#include <algorithm>
#include <vector>

#include "render/RasterFont.h"
#include "render/raster/LineWalk.h"

namespace {

// Boxes of one colour, a pixel at a time: a pixel next to the last box's end,
// in its column or its row, makes that box longer, so that a line's run of
// pixels is one box.
class BoxList {
public:
    void AddPixel(int32_t x, int32_t y)
    {
        if (!boxes_.empty()) {
            PixelBox& last = boxes_.back();
            if (last.left == x && last.right == x + 1 && (y == last.bottom || y == last.top - 1)) {
                last.top = std::min(last.top, y);
                last.bottom = std::max(last.bottom, y + 1);
                return;
            }
            if (last.top == y && last.bottom == y + 1 && (x == last.right || x == last.left - 1)) {
                last.left = std::min(last.left, x);
                last.right = std::max(last.right, x + 1);
                return;
            }
        }
        boxes_.push_back(PixelBox{x, y, x + 1, y + 1});
    }
    void Add(const PixelBox& box)
    {
        if (box.left < box.right && box.top < box.bottom)
            boxes_.push_back(box);
    }
    bool Empty() const { return boxes_.empty(); }
    std::span<const PixelBox> Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

private:
    std::vector<PixelBox> boxes_;
};

// Consecutive operations of one look gathered into one call of the canvas:
// boxes of one colour, or dashed bands of one pen, background, direction and
// length, which therefore never cross (two that overlap are the same band).
class Gatherer {
public:
    Gatherer(const DisplayList& list, VectorCanvas& canvas)
        : list_(list), canvas_(canvas), width_(list.Width()), height_(list.Height())
    {}

    void Paint(const DisplayEntry& entry);
    void Flush();

private:
    struct BandLook {
        uint32_t color;
        uint32_t background;
        PenStyle style;
        bool vertical;
        bool backwards;
        int32_t from, to;  // its extent along its length
        bool operator==(const BandLook&) const = default;
    };

    BoxList& BoxesIn(uint32_t color);
    void AddBand(const BandLook& look, const DashedBand& band);
    void StraightLine(const DisplayEntry& entry, bool vertical, int64_t across, int64_t from, int64_t to,
                      int64_t acrossEnd);
    uint32_t WalkedLine(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY, PenLook pen, uint32_t background,
                        uint32_t patternStart);
    void Rectangle(const DisplayEntry& entry);
    PixelBox Clipped(int64_t left, int64_t top, int64_t right, int64_t bottom) const;

    const DisplayList& list_;
    VectorCanvas& canvas_;
    int64_t width_, height_;
    enum class Pending {
        None,
        Boxes,
        Bands
    } pending_ = Pending::None;
    uint32_t boxColor_ = 0;
    BoxList boxes_;
    BandLook bandLook_{};
    std::vector<DashedBand> bands_;
    BoxList bandBoxes_;
};

PixelBox Gatherer::Clipped(int64_t left, int64_t top, int64_t right, int64_t bottom) const
{
    return PixelBox{static_cast<int32_t>(std::clamp<int64_t>(left, 0, width_)),
                    static_cast<int32_t>(std::clamp<int64_t>(top, 0, height_)),
                    static_cast<int32_t>(std::clamp<int64_t>(right, 0, width_)),
                    static_cast<int32_t>(std::clamp<int64_t>(bottom, 0, height_))};
}

void Gatherer::Flush()
{
    if (pending_ == Pending::Boxes && !boxes_.Empty()) {
        canvas_.FillBoxes(boxColor_, boxes_.Boxes());
    } else if (pending_ == Pending::Bands && !bands_.empty()) {
        for (const DashedBand& band : bands_)
            bandBoxes_.Add(Clipped(band.box.left, band.box.top, band.box.right, band.box.bottom));
        canvas_.FillBoxes(bandLook_.background, bandBoxes_.Boxes());
        if (bandLook_.color != bandLook_.background)
            canvas_.Dashes(bandLook_.color, PatternOf(bandLook_.style), bands_);
    }
    boxes_.Clear();
    bands_.clear();
    bandBoxes_.Clear();
    pending_ = Pending::None;
}

BoxList& Gatherer::BoxesIn(uint32_t color)
{
    if (pending_ != Pending::Boxes || boxColor_ != color) {
        Flush();
        pending_ = Pending::Boxes;
        boxColor_ = color;
    }
    return boxes_;
}

void Gatherer::AddBand(const BandLook& look, const DashedBand& band)
{
    if (pending_ != Pending::Bands || !(bandLook_ == look)) {
        Flush();
        pending_ = Pending::Bands;
        bandLook_ = look;
    }
    if (!bands_.empty()) {
        // The next column or row beside the last band: one wider band.
        PixelBox& last = bands_.back().box;
        if (look.vertical && band.box.left == last.right) {
            last.right = band.box.right;
            return;
        }
        if (look.vertical && band.box.right == last.left) {
            last.left = band.box.left;
            return;
        }
        if (!look.vertical && band.box.top == last.bottom) {
            last.bottom = band.box.bottom;
            return;
        }
        if (!look.vertical && band.box.bottom == last.top) {
            last.top = band.box.top;
            return;
        }
    }
    bands_.push_back(band);
}

// A horizontal or vertical line (or a span of columns of them) from `from`
// to `to` along it, the end left out, over `across` .. acrossEnd - 1.
void Gatherer::StraightLine(const DisplayEntry& entry, bool vertical, int64_t across, int64_t from, int64_t to,
                            int64_t acrossEnd)
{
    const bool backwards = to < from;
    // The pixels along it: from .. to - 1, or to + 1 .. from.
    int64_t first = backwards ? to + 1 : from;
    int64_t end = backwards ? from + 1 : to;
    const int64_t length = vertical ? height_ : width_;
    const PenPattern& pattern = PatternOf(entry.style);
    if (pattern.period == 1) {
        first = std::max<int64_t>(first, 0);
        end = std::min(end, length);
    } else {
        // Cut where it leaves the picture, but only by whole periods at the
        // start, so that the pattern keeps its place.
        const int64_t period = pattern.period;
        if (!backwards && first < 0)
            first += (-first) / period * period;
        if (backwards && end > length)
            end -= (end - length) / period * period;
        if (!backwards)
            end = std::min(end, length);
        else
            first = std::max<int64_t>(first, 0);
    }
    if (first >= end)
        return;
    const PixelBox box = vertical ? PixelBox{static_cast<int32_t>(across), static_cast<int32_t>(first),
                                             static_cast<int32_t>(acrossEnd), static_cast<int32_t>(end)}
                                  : PixelBox{static_cast<int32_t>(first), static_cast<int32_t>(across),
                                             static_cast<int32_t>(end), static_cast<int32_t>(acrossEnd)};
    if (pattern.period == 1) {
        BoxesIn(entry.color).Add(box);
        return;
    }
    const BandLook look{entry.color,
                        entry.background,
                        entry.style,
                        vertical,
                        backwards,
                        vertical ? box.top : box.left,
                        vertical ? box.bottom : box.right};
    AddBand(look, DashedBand{box, vertical, backwards});
}

// A line of any slope, pixel by pixel as GDI walks it; the pattern's place
// after the line's last pixel (a rectangle's outline goes on with it).
uint32_t Gatherer::WalkedLine(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY, PenLook pen, uint32_t background,
                              uint32_t patternStart)
{
    const LineWalk walk = WalkLine(fromX, fromY, toX, toY, width_, height_);
    const PenPattern& pattern = PatternOf(pen.style);
    const uint32_t after = PatternAfter(pattern, patternStart, static_cast<uint64_t>(walk.length));
    if (walk.count == 0)
        return after;
    BoxList& all = pattern.period == 1 ? BoxesIn(pen.color) : BoxesIn(background);
    BoxList on;
    int64_t x = walk.x;
    int64_t y = walk.y;
    int64_t term = walk.error;
    uint32_t position = PatternAfter(pattern, patternStart, static_cast<uint64_t>(walk.skipped));
    for (int64_t j = 0; j < walk.count; ++j) {
        all.AddPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
        if (pattern.period != 1 && position < pattern.onLength)
            on.AddPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
        position = PatternAfter(pattern, position, 1);
        const bool minorStep = walk.Advance(term);
        if (walk.xMajor) {
            x += walk.majorStep;
            y += minorStep ? walk.minorStep : 0;
        } else {
            y += walk.majorStep;
            x += minorStep ? walk.minorStep : 0;
        }
    }
    if (!on.Empty()) {
        // Its gaps were gathered in the background colour; its dots go over them.
        Flush();
        canvas_.FillBoxes(pen.color, on.Boxes());
    }
    return after;
}

void Gatherer::Rectangle(const DisplayEntry& entry)
{
    const DisplayEntry::RectangleShape& r = entry.rectangle;
    const int64_t lastColumn = static_cast<int64_t>(r.right) - 1;
    const int64_t lastRow = static_cast<int64_t>(r.bottom) - 1;
    if (entry.style == PenStyle::Solid) {
        // The outline runs round the last column and row inside; one of a
        // single pixel goes from that pixel to itself and draws nothing.
        if (r.right - r.left >= 2 || r.bottom - r.top >= 2) {
            BoxList& ring = BoxesIn(entry.color);
            ring.Add(Clipped(r.left, r.top, r.right, static_cast<int64_t>(r.top) + 1));
            ring.Add(Clipped(r.left, lastRow, r.right, r.bottom));
            ring.Add(Clipped(r.left, static_cast<int64_t>(r.top) + 1, static_cast<int64_t>(r.left) + 1, lastRow));
            ring.Add(Clipped(lastColumn, static_cast<int64_t>(r.top) + 1, r.right, lastRow));
        }
    } else {
        // A patterned outline is one closed figure: its pattern goes on round the corners.
        const int64_t corners[][2] = {
            {lastColumn, r.top}, {r.left, r.top}, {r.left, lastRow}, {lastColumn, lastRow}, {lastColumn, r.top}};
        uint32_t position = 0;
        for (size_t i = 1; i < std::size(corners); ++i) {
            position = WalkedLine(corners[i - 1][0], corners[i - 1][1], corners[i][0], corners[i][1],
                                  PenLook{entry.style, entry.color}, entry.background, position);
        }
    }
    BoxesIn(r.brush).Add(
        Clipped(static_cast<int64_t>(r.left) + 1, static_cast<int64_t>(r.top) + 1, lastColumn, lastRow));
}

void Gatherer::Paint(const DisplayEntry& entry)
{
    switch (entry.kind) {
    case DisplayEntry::Kind::Line: {
        const DisplayEntry::LineShape& line = entry.line;
        if (line.fromX == line.toX)
            StraightLine(entry, true, line.fromX, line.fromY, line.toY, static_cast<int64_t>(line.fromX) + 1);
        else if (line.fromY == line.toY)
            StraightLine(entry, false, line.fromY, line.fromX, line.toX, static_cast<int64_t>(line.fromY) + 1);
        else
            WalkedLine(line.fromX, line.fromY, line.toX, line.toY, PenLook{entry.style, entry.color}, entry.background,
                       0);
        break;
    }
    case DisplayEntry::Kind::Columns:
        for (const ColumnSpan& span : list_.SpansOf(entry)) {
            const int64_t first = std::max<int64_t>(span.first, 0);
            const int64_t end = std::min<int64_t>(span.end, width_);
            if (first < end)
                StraightLine(entry, true, first, entry.columns.fromY, entry.columns.toY, end);
        }
        break;
    case DisplayEntry::Kind::Rectangle:
        Rectangle(entry);
        break;
    case DisplayEntry::Kind::Pixel:
        if (entry.pixel.x >= 0 && entry.pixel.x < width_ && entry.pixel.y >= 0 && entry.pixel.y < height_)
            BoxesIn(entry.color).AddPixel(entry.pixel.x, entry.pixel.y);
        break;
    case DisplayEntry::Kind::Text: {
        const DisplayEntry::TextShape& text = entry.text;
        const int64_t cellsEnd =
            static_cast<int64_t>(text.x) + static_cast<int64_t>(text.length) * RASTER_FONT_CELL_WIDTH;
        const int64_t cellsBottom = static_cast<int64_t>(text.y) + RASTER_FONT_CELL_HEIGHT;
        BoxesIn(entry.background).Add(Clipped(text.x, text.y, cellsEnd, cellsBottom));
        Flush();
        canvas_.Text(text.x, text.y, std::string_view(list_.TextOf(entry), static_cast<size_t>(text.length)),
                     RASTER_TEXT_COLOR);
        break;
    }
    }
}

}  // namespace

void PaintDisplayList(const DisplayList& list, VectorCanvas& canvas, PaintProgress progress, void* context)
{
    const std::vector<DisplayEntry>& entries = list.Entries();
    // What the rows held before, where the first entry does not cover them:
    // a band's fill, black, as the PNG writer leaves it.
    if (!list.CoversPicture() && list.Width() > 0 && list.Height() > 0) {
        const PixelBox whole{0, 0, list.Width(), list.Height()};
        canvas.FillBoxes(0x00000000, std::span<const PixelBox>(&whole, 1));
    }
    Gatherer gatherer(list, canvas);
    constexpr size_t stretch = 4096;
    for (size_t i = 0; i < entries.size(); ++i) {
        gatherer.Paint(entries[i]);
        if (progress != nullptr && (i + 1) % stretch == 0)
            progress(context, i + 1, entries.size());
    }
    gatherer.Flush();
    if (progress != nullptr)
        progress(context, entries.size(), entries.size());
}
