// A recorded drawing turned into the few shapes a vector file needs, with
// GDI's pixels kept exactly: areas of whole pixels in one colour, and dashed
// bands (a dotted grid line, or adjacent ones merged, as one dashed stroke).
// Every shape lies on pixel edges, so a rasteriser that fills the pixels
// whose centres a shape covers gives back the pixels of the raster surface.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "render/DisplayList.h"
#include "render/raster/PenPatterns.h"

// Pixels left .. right - 1 and top .. bottom - 1: a box of pixel edges.
struct PixelBox {
    int32_t left, top, right, bottom;
};

// A box of pixels that a line pattern runs along, from one end: down or
// right from its top or left edge, or up or left from its bottom or right
// edge when `backwards`. Its first pixel starts the pattern.
struct DashedBand {
    PixelBox box;
    bool vertical;
    bool backwards;
};

// What a vector file draws, in the order given; each call paints over the
// earlier ones.
class VectorCanvas {
public:
    virtual ~VectorCanvas() = default;
    // The union of the boxes in one colour.
    virtual void FillBoxes(uint32_t color, std::span<const PixelBox> boxes) = 0;
    // The pattern's "on" pixels of each band in `color`; its gaps are left
    // as they are (the caller fills them first).
    virtual void Dashes(uint32_t color, const PenPattern& pattern, std::span<const DashedBand> bands) = 0;
    // A line of 8-bit text, its first cell's top left corner at (x, y), in
    // cells of the raster font's size, in `color`.
    virtual void Text(int32_t x, int32_t y, std::string_view text, uint32_t color) = 0;
};

// Paints the whole list on the canvas, clipped to the picture. Called with
// done entries of all after each stretch of work, when given.
using PaintProgress = void (*)(void* context, size_t done, size_t all);
void PaintDisplayList(const DisplayList& list, VectorCanvas& canvas, PaintProgress progress = nullptr,
                      void* context = nullptr);
