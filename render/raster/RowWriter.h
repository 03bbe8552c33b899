// Writes the pixels of a raster surface's rows: the lines that the walk
// (LineWalk.h) decides, fills, single pixels and the columns of a grid, into
// rows of COLORREFs that it holds, a band of them or the whole picture. Every
// call takes the picture's coordinates, as a blitter takes the device's: the
// writer alone knows where the rows held start.
//
// What it guarantees: the pixels it leaves are exactly those of the plain
// walk, each pixel of each operation set in turn in the order drawn. Its
// shortcuts keep that: a horizontal line is copied from a strip of its own
// pattern; vertical lines wait in a queue that is written, in the order they
// were drawn, before any other write or any read of the pixels; and a fill
// left out under a row cover is one that a later operation of the same
// playback writes over in full. PlayBackTest's moving bands that are never
// cleared show it: any pixel written out of turn, or not at all, shows there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "render/SurfaceState.h"
#include "render/raster/ColumnSpans.h"
#include "render/raster/PenPatterns.h"

class RowWriter {
public:
    // Room for `pixels` pixels, all `fill`.
    RowWriter(size_t pixels, uint32_t fill);

    // Writes from now on into rows top .. top + rows - 1 of a picture `width`
    // pixels wide, kept from `offset` in its room. What is queued is written
    // first.
    void Hold(size_t offset, int32_t width, int32_t top, int32_t rows);
    // The room, every queued column written.
    const std::vector<uint32_t>& Pixels()
    {
        Flush();
        return storage_;
    }
    // Row y of the picture, a row held, every queued column written.
    const uint32_t* Row(int64_t y)
    {
        Flush();
        return RowStart(y - top_);
    }
    // The rows held, all of one colour; what was queued for them is dropped.
    void Fill(uint32_t color);

    // One segment, end point excluded; `patternPosition` is how far into the
    // pen's dot or dash pattern it starts. Returns where the pattern stands
    // after it.
    uint32_t DrawSegment(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY, PenLook pen, uint32_t background,
                         uint32_t patternPosition);
    // Vertical lines over `spans` from row fromY towards row toY, end row
    // excluded, each starting its pattern afresh: one colour a row.
    void DrawColumns(std::span<const ColumnSpan> spans, int64_t fromY, int64_t toY, PenLook pen, uint32_t background);
    // Columns left .. right - 1 of rows top .. bottom - 1, clipped.
    void FillRectangle(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t color);
    void SetPixel(int64_t x, int64_t y, uint32_t color);
    // Writes the queued columns; every reader of the pixels calls it first.
    void Flush();
    // Every colour written from now on as (colour & keep) | set; until told,
    // each as given.
    void SetColorBits(uint32_t keep, uint32_t set)
    {
        keepBits_ = keep;
        setBits_ = set;
    }

    // Row covers: the stretch of each row held that a later operation writes
    // in full, whatever was there, so that a fill before it may leave it out.
    void ClearCovers();
    // Columns first .. end - 1 of row y; keeps one stretch a row: the union
    // where they meet, else the wider.
    void Cover(int64_t y, int64_t first, int64_t end);
    bool AnyCovers() const { return anyCovers_; }
    // As FillRectangle, round each row's cover.
    void FillAroundCovers(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t color);

private:
    uint32_t Written(uint32_t color) const { return (color & keepBits_) | setBits_; }
    // The private parts count rows from the first row held.
    uint32_t* RowStart(int64_t row) { return storage_.data() + heldOffset_ + static_cast<size_t>(row) * width_; }
    // Writes `count` pixels of one colour from `first`.
    void FillRow(uint32_t* first, int64_t count, uint32_t color);
    // One colour over each span of a row.
    void FillSpans(uint32_t* rowStart, std::span<const ColumnSpan> spans, uint32_t color);
    // The visible part of a horizontal line: `count` pixels from `first`
    // towards `direction` (1 or -1), the pattern at `position` on the first.
    void DrawHorizontal(uint32_t* first, int64_t direction, int64_t count, const PenPattern& pattern, uint32_t position,
                        const uint32_t colors[2]);
    void QueueColumn(int64_t x, int64_t y, int64_t direction, int64_t count, const PenPattern& pattern,
                     uint32_t position, const uint32_t colors[2]);

    std::vector<uint32_t> storage_;
    size_t heldOffset_ = 0;  // where in the storage the first row held starts
    int64_t width_ = 0;
    int64_t top_ = 0;  // the picture's row of the first row held
    int64_t rows_ = 0;
    bool copyFills_;  // fills copied from a strip (see FillRow)
    uint32_t keepBits_ = 0xFFFFFFFFu;
    uint32_t setBits_ = 0;

    // A horizontal line is copied from a strip of its pattern, a whole number
    // of periods of every pattern long, so that it costs what a fill costs.
    static constexpr int64_t STRIP_LENGTH = 1536;
    struct Strip {
        int64_t direction = 0;
        int64_t leftPhase = 0;
        uint32_t onLength = 0;
        uint32_t period = 0;
        uint32_t colors[2] = {0, 0};
        bool operator==(const Strip& other) const = default;
    };
    Strip strip_;
    std::vector<uint32_t> stripPixels_;
    // Below this many pixels a loop is quicker than a copy.
    static constexpr int64_t SOLID_COPY_LEAST = 64;
    struct SolidStrip {
        uint32_t color = 0;
        std::vector<uint32_t> pixels;
    };
    SolidStrip solidStrips_[2];
    // Storage of at most this many bytes stays in the cache while drawn.
    static constexpr size_t CACHED_BYTES = 1 << 20;

    // Vertical lines wait in a queue and are written together, a group of
    // rows at a time: drawn one after the other, each would touch the memory
    // of every row it crosses, and a row of a large surface spans pages.
    struct QueuedColumn {
        int64_t x;
        int64_t top;        // first row
        int64_t count;      // rows
        uint32_t topPhase;  // the pattern's position on the top row
        bool downwards;     // the pattern runs down the column, else up
        uint32_t onLength;
        uint32_t period;
        uint32_t colors[2];  // background, pen
    };
    std::vector<QueuedColumn> columns_;
    // Queued columns of one look, their spans, for the flush.
    struct ColumnGroup {
        const QueuedColumn* column;
        size_t firstSpan;
        size_t spanCount;
    };
    std::vector<ColumnGroup> groups_;
    std::vector<ColumnSpan> groupSpans_;
    std::vector<int64_t> groupColumns_;

    struct RowCover {
        int64_t first;
        int64_t end;
    };
    std::vector<RowCover> covers_;  // one a row held, from the first; none when first >= end
    bool anyCovers_ = false;
};
