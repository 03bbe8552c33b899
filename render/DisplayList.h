// A drawing recorded instead of drawn: the painter draws on a display list
// through DrawingSurface, and a raster surface plays the list back a band of
// rows at a time (RasterSurface::PlayBack), so that a band's fill and lines
// are all written while its rows are in the cache, and a picture can be made
// and written out band by band without holding all of it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "render/SurfaceState.h"
#include "render/raster/ColumnSpans.h"

// One drawing operation with the pen, brush and background colour it was
// drawn with, so that it can be played back alone. Each kind has a shape of
// its own; `kind` says which member of the union holds it.
struct DisplayEntry {
    // Columns stands for vertical lines drawn one after another with the same
    // rows, pen and background colour (a grid's): they draw the same pixels
    // in whichever order, so each row of them is written in one go.
    enum class Kind : uint8_t {
        Line,
        Rectangle,
        Pixel,
        Text,
        Columns
    };
    struct LineShape {
        int32_t fromX, fromY, toX, toY;  // the end point is not drawn
    };
    struct RectangleShape {
        int32_t left, top, right, bottom;  // right and bottom exclusive
        uint32_t brush;
    };
    struct PixelShape {
        int32_t x, y;
    };
    struct TextShape {
        int32_t x, y;     // the first cell's top left corner
        int32_t length;   // characters
        uint32_t offset;  // of its characters in the list's texts (TextOf)
    };
    struct ColumnsShape {
        int32_t fromY, toY;  // as for a line, the end row not drawn
        uint32_t firstSpan;  // in the list's spans (SpansOf)
        uint32_t spanCount;
        uint32_t widestSpan;  // counted from the first
    };

    Kind kind;
    // A horizontal line, or columns with a span of many, writes a long
    // stretch of each of its rows whatever was there: what an earlier fill
    // puts there never shows.
    bool coversRows = false;
    PenStyle style;       // lines, columns and rectangle outlines
    uint32_t color;       // pen or pixel
    uint32_t background;  // gaps of dots and dashes, text cells
    int32_t top, bottom;  // the rows of the picture it can touch, both included
    union {
        LineShape line;
        RectangleShape rectangle;
        PixelShape pixel;
        TextShape text;
        ColumnsShape columns;
    };
};

class DisplayList final : public SurfaceState {
public:
    // A picture of width x height pixels: what falls outside it is not kept.
    DisplayList(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    const std::vector<DisplayEntry>& Entries() const
    {
        CloseColumns();
        return entries_;
    }
    const char* TextOf(const DisplayEntry& entry) const { return texts_.data() + entry.text.offset; }
    // The spans of a Columns entry, left to right.
    std::span<const ColumnSpan> SpansOf(const DisplayEntry& entry) const
    {
        CloseColumns();
        return {spans_.data() + entry.columns.firstSpan, entry.columns.spanCount};
    }
    // True when the first entry sets every pixel of the picture (a
    // rectangle with a solid outline over all of it, at least two pixels
    // wide or high, since one of 1 x 1 draws nothing), so that what the
    // pixels held before never shows.
    bool CoversPicture() const;

    // The results are those of a raster surface of the same size.
    bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool LineTo(int32_t x, int32_t y) override;
    bool SetPixelV(int32_t x, int32_t y, uint32_t color) override;
    bool TextOutA(int32_t x, int32_t y, const char* text, int32_t length) override;

    // The entries band after band, for bands asked for from the top down:
    // each call gives those that can touch rows top .. bottom - 1, in the
    // order drawn. Its cost follows the entries handed out, not the list.
    class Bands {
    public:
        explicit Bands(const DisplayList& list);
        std::span<const uint32_t> Next(int32_t top, int32_t bottom);

    private:
        const DisplayList& list_;
        std::vector<uint32_t> byTop_;  // entries in the order of their first row
        size_t started_ = 0;
        std::vector<uint32_t> active_;  // in the order drawn
        std::vector<uint32_t> merged_;
        std::vector<uint64_t> newEntries_;  // a bit for each entry that starts in the band, else clear
    };

    // Stretches of fewer columns are not worth leaving out of a fill.
    static constexpr int32_t COVER_COLUMNS = 64;

private:
    // Keeps the entry when its box of columns and rows meets the picture.
    void Add(DisplayEntry entry, int64_t left, int64_t right, int64_t top, int64_t bottom);
    // A vertical line, kept: joins the lines before it when it can.
    void AddVertical(const DisplayEntry& line);
    // Turns the columns of the last entry, while it gathers them, into spans.
    void CloseColumns() const;

    int32_t width_;
    int32_t height_;
    mutable std::vector<DisplayEntry> entries_;
    std::string texts_;
    mutable std::vector<ColumnSpan> spans_;
    mutable std::vector<int32_t> openColumns_;  // of the last entry, not yet spans
};
