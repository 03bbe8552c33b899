// A surface in memory that draws the pixels GDI draws on a memory device
// context for the operations of DrawingSurface. Pixels are COLORREF values
// (0x00BBGGRR), row by row from the top. A surface may hold the whole
// picture or one band of its rows at a time; drawing is clipped to the rows
// it holds, and those rows get exactly the pixels of the whole picture.
// The surface keeps the rows held and plays display lists back; the walk
// that decides a line's pixels and the writer of the pixels are its parts in
// render/raster/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "render/DisplayList.h"
#include "render/SurfaceState.h"
#include "render/raster/RowWriter.h"

// Rows of a band of a picture `width` pixels wide that stays in the cache
// while it is drawn: about 256 KiB of pixels, but at least 16 rows, since
// each band costs every line that crosses it a clipping of its own.
int32_t CacheBandRows(int32_t width);

class RasterSurface final : public SurfaceState {
public:
    // The whole width x height picture.
    RasterSurface(int32_t width, int32_t height, uint32_t fill = 0x00000000);
    // Room for `rows` rows of a width x height picture, holding rows 0 ..
    // rows - 1 until HoldRows moves it.
    static RasterSurface Band(int32_t width, int32_t height, int32_t rows, uint32_t fill = 0x00000000);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // The rows held: BandTop() .. BandTop() + BandRows() - 1.
    int32_t BandTop() const { return top_; }
    int32_t BandRows() const { return rows_; }

    // Holds rows top .. top + rows - 1 (as many as fit in the picture and,
    // for a band, in its room) from now on: a band at the start of its room,
    // whatever it held before; a whole surface each row at its own place, so
    // that HoldRows(0, Height()) holds the whole picture again.
    void HoldRows(int32_t top, int32_t rows);
    // Made by Band: its rows move through its room.
    bool IsBand() const { return isBand_; }

    // (x, y) in the picture's coordinates, on a row held.
    uint32_t Pixel(int32_t x, int32_t y) const { return writer_.Row(y)[x]; }
    const uint32_t* Row(int32_t y) const { return writer_.Row(y); }
    // A whole surface's pixels, from the top; of a band, its room, whose
    // first BandRows() rows are those held.
    const std::vector<uint32_t>& Pixels() const { return writer_.Pixels(); }
    void Fill(uint32_t color);
    // Pixels written from now on as the RGBA bytes a canvas takes: a
    // COLORREF's R, G and B are its first three bytes in memory already, and
    // A is 255. Until then each is the COLORREF drawn.
    void WriteOpaqueRgba() { writer_.SetColorBits(0x00FFFFFFu, 0xFF000000u); }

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

private:
    struct BandTag {};
    RasterSurface(BandTag, int32_t width, int32_t height, int32_t rows, uint32_t fill, bool isBand);

    // A rectangle with the pen, brush and background given; with
    // `aroundCovers` its interior is left out under the writer's row covers.
    void DrawRectangle(int64_t left, int64_t top, int64_t right, int64_t bottom, PenLook pen, uint32_t brush,
                       uint32_t background, bool aroundCovers = false);
    // The stretches of each row held that the entries given write in full,
    // whatever was there, as the writer's row covers; false when there are none.
    bool FindRowCovers(const DisplayList& list, std::span<const uint32_t> entries);
    void DrawText(int64_t x, int64_t y, const char* text, int32_t length, uint32_t background);
    void Draw(const DisplayList& list, const DisplayEntry& entry);

    int32_t width_;
    int32_t height_;
    int32_t top_ = 0;  // the first row held
    int32_t rows_;     // rows held
    int32_t room_;     // rows the storage has room for
    bool isBand_;
    mutable RowWriter writer_;
};
