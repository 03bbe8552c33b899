// A surface in memory that draws the pixels GDI draws on a memory device
// context for the operations of DrawingSurface. Pixels are COLORREF values
// (0x00BBGGRR), row by row from the top. A surface may hold the whole
// picture or one band of its rows at a time; drawing is clipped to the rows
// it holds, and those rows get exactly the pixels of the whole picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "render/DisplayList.h"
#include "render/SurfaceState.h"

// Rows of a band of a picture `width` pixels wide that stays in the cache
// while it is drawn: about 256 KiB of pixels, but at least 16 rows, since
// each band costs every line that crosses it a clipping of its own.
int32_t CacheBandRows(int32_t width);

class RasterSurface final : public SurfaceState {
public:
    // The whole width x height picture.
    RasterSurface(int32_t width, int32_t height, uint32_t fill = 0x00000000);
    // Room for `rows` rows of a width x height picture, holding rows 0 ..
    // rows - 1 until MoveBand moves it.
    static RasterSurface Band(int32_t width, int32_t height, int32_t rows, uint32_t fill = 0x00000000);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // The rows held: BandTop() .. BandTop() + BandRows() - 1.
    int32_t BandTop() const { return top_; }
    int32_t BandRows() const { return rows_; }
    // Holds rows top .. top + rows - 1 (as many as fit above the picture's
    // end) from now on; their pixels are whatever the room held before.
    void MoveBand(int32_t top);

    // (x, y) in the picture's coordinates, on a row held.
    uint32_t Pixel(int32_t x, int32_t y) const
    {
        FlushColumns();
        return storage_[heldOffset_ + static_cast<size_t>(y - top_) * width_ + x];
    }
    const uint32_t* Row(int32_t y) const
    {
        FlushColumns();
        return storage_.data() + heldOffset_ + static_cast<size_t>(y - top_) * width_;
    }
    // A whole surface's pixels, from the top; of a band, its room, whose
    // first BandRows() rows are those held.
    const std::vector<uint32_t>& Pixels() const
    {
        FlushColumns();
        return storage_;
    }
    void Fill(uint32_t color);

    // Outline in the pen, interior in the brush; right and bottom exclusive.
    bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool LineTo(int32_t x, int32_t y) override;
    bool SetPixelV(int32_t x, int32_t y, uint32_t color) override;
    // Black text in the font of RasterFont.h, each cell filled with the
    // background colour first.
    bool TextOutA(int32_t x, int32_t y, const char* text, int32_t length) override;

    // Draws the entries of `list` that can touch the rows held, in order.
    void PlayBack(const DisplayList& list);
    // Draws the entries given (indices into the list), in order.
    void PlayBack(const DisplayList& list, std::span<const uint32_t> entries);
    // Plays the whole list back on a surface holding the whole picture,
    // `bandRows` rows at a time.
    void PlayBackInBands(const DisplayList& list, int32_t bandRows);

private:
    struct BandTag {};
    RasterSurface(BandTag, int32_t width, int32_t height, int32_t rows, uint32_t fill);

    // The drawing itself, with the pen, brush and background given. Rows are
    // counted from the first row held.
    void DrawLine(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY, PenLook pen, uint32_t background);
    // The columns of one row that a later entry of the band writes over:
    // first .. end - 1, none when first >= end.
    struct RowCover {
        int64_t first;
        int64_t end;
    };
    // `covers`, where given, holds one for each row held: the interior is not
    // filled there.
    void DrawRectangle(int64_t left, int64_t top, int64_t right, int64_t bottom, PenLook pen, uint32_t brush,
                       uint32_t background, const RowCover* covers = nullptr);
    // The stretches of each row held that the entries given write in full,
    // whatever was there; false when there are none.
    bool FindRowCovers(const DisplayList& list, std::span<const uint32_t> entries);
    std::vector<RowCover> rowCovers_;
    void DrawPixel(int64_t x, int64_t y, uint32_t color);
    void DrawText(int64_t x, int64_t y, const char* text, int32_t length, uint32_t background);
    void DrawColumns(const DisplayList& list, const DisplayEntry& entry);
    void Draw(const DisplayList& list, const DisplayEntry& entry);

    // Draws one segment, end point excluded; `patternPosition` is how far into
    // the pen's dot or dash pattern the segment starts. Returns where the
    // pattern stands after it.
    uint32_t DrawSegment(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY, PenLook pen, uint32_t background,
                         uint32_t patternPosition);
    // The visible part of a horizontal line: `count` pixels from `first`
    // towards `direction` (1 or -1), the pattern at `position` on the first.
    void DrawHorizontal(uint32_t* first, int64_t direction, int64_t count, uint32_t onLength, uint32_t period,
                        uint32_t position, const uint32_t colors[2]);
    // A horizontal line is copied from a strip of its pattern, a whole number
    // of periods of every pattern long, so that it costs what a fill costs.
    static constexpr int64_t stripLength = 1536;
    struct Strip {
        int64_t direction = 0;
        int64_t leftPhase = 0;
        uint32_t onLength = 0;
        uint32_t period = 0;
        uint32_t colors[2] = {0, 0};
        bool operator==(const Strip& other) const
        {
            return direction == other.direction && leftPhase == other.leftPhase && onLength == other.onLength &&
                   period == other.period && colors[0] == other.colors[0] && colors[1] == other.colors[1];
        }
    };
    Strip strip_;
    std::vector<uint32_t> stripPixels_;

    // Writes `count` pixels of one colour from `first`.
    void FillRow(uint32_t* first, int64_t count, uint32_t color) const;
    // Below this many pixels a loop is quicker than a copy.
    static constexpr int64_t solidCopyLeast = 64;
    struct SolidStrip {
        uint32_t color = 0;
        std::vector<uint32_t> pixels;
    };
    mutable SolidStrip solidStrips_[2];
    // Storage of at most this many bytes stays in the cache while drawn.
    static constexpr size_t cachedBytes = 1 << 20;

    // Vertical lines wait in a queue and are written together, a band of rows
    // at a time: drawn one after the other, each would touch the memory of
    // every row it crosses, and a row of a large surface spans pages.
    struct QueuedColumn {
        int64_t x;
        int64_t top;           // first row
        int64_t count;         // rows
        uint32_t topPhase;     // the pattern's position on the top row
        bool downwards;        // the pattern runs down the column, else up
        uint32_t onLength;
        uint32_t period;
        uint32_t colors[2];    // background, pen
    };
    void QueueColumn(int64_t x, int64_t y, int64_t direction, int64_t count, uint32_t onLength, uint32_t period,
                     uint32_t position, const uint32_t colors[2]);
    // Writes the queued columns; every reader and every other writer of the
    // pixels calls it first.
    void FlushColumns() const;
    // Fills columns left .. right - 1 of rows top .. bottom - 1, clipped.
    void FillRectangle(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t color);

    int32_t width_;
    int32_t height_;
    int32_t top_ = 0;   // the first row held
    int32_t rows_;      // rows held
    int32_t room_;      // rows the storage has room for
    mutable std::vector<uint32_t> storage_;
    size_t heldOffset_ = 0;  // where in the storage the first row held starts
    bool copyFills_;         // fills copied from a strip (see FillRow)
    mutable std::vector<QueuedColumn> columns_;
};
