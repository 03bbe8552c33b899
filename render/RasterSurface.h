// A surface in memory that draws the pixels GDI draws on a memory device
// context for the operations of DrawingSurface. Pixels are COLORREF values
// (0x00BBGGRR), row by row from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/DrawingSurface.h"

class RasterSurface final : public DrawingSurface {
public:
    RasterSurface(int32_t width, int32_t height, uint32_t fill = 0x00000000);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint32_t Pixel(int32_t x, int32_t y) const
    {
        FlushColumns();
        return pixels_[static_cast<size_t>(y) * width_ + x];
    }
    const std::vector<uint32_t>& Pixels() const
    {
        FlushColumns();
        return pixels_;
    }
    void Fill(uint32_t color);

    // State a caller may check after drawing.
    int32_t LiveObjectCount() const;        // pens and brushes made and not yet deleted
    SurfaceObject SelectedPen() const;
    SurfaceObject SelectedBrush() const;
    SurfacePoint CurrentPosition() const;
    uint32_t BkColor() const;
    SurfaceSize ViewportExtent() const;
    // The black pen and white brush a fresh surface has selected, as a memory
    // device context has; like GDI's stock objects they cannot be deleted.
    SurfaceObject InitialPen() const;
    SurfaceObject InitialBrush() const;
    // How often DeleteObject was called on a selected object, which the
    // callers promise never to do.
    int32_t DeletedWhileSelectedCount() const;

    // Pens are one pixel wide (width 0 or 1) in the three styles; the wider
    // pens and other styles GDI also makes are refused here with null.
    SurfaceObject CreatePen(PenStyle style, int32_t width, uint32_t color) override;
    SurfaceObject CreateSolidBrush(uint32_t color) override;
    // Null, and nothing selected, for an object this surface does not hold.
    SurfaceObject SelectObject(SurfaceObject object) override;
    // A selected object goes, as in GDI, only when it is selected out.
    bool DeleteObject(SurfaceObject object) override;
    bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool MoveToEx(int32_t x, int32_t y, SurfacePoint* oldPosition) override;
    bool LineTo(int32_t x, int32_t y) override;
    bool SetPixelV(int32_t x, int32_t y, uint32_t color) override;
    uint32_t SetBkColor(uint32_t color) override;
    // Black text in the font of RasterFont.h, each cell filled with the
    // background colour first.
    bool TextOutA(int32_t x, int32_t y, const char* text, int32_t length) override;
    // Kept and handed back, and it changes nothing drawn (MM_TEXT). GDI
    // ignores the call in MM_TEXT and always hands back (1, 1); the surface
    // keeps the extent so that a caller's restoring of it can be checked.
    bool SetViewportExtEx(int32_t cx, int32_t cy, SurfaceSize* oldExtent) override;

private:
    enum class ObjectKind { Pen, Brush };
    struct DrawingObject {
        ObjectKind kind;
        PenStyle style; // pens only
        uint32_t color;
        bool deletePending;
    };

    SurfaceObject AddObject(DrawingObject object);
    const DrawingObject* FindObject(SurfaceObject object) const;
    // Draws one segment, end point excluded; `patternPosition` is how far into
    // the pen's dot or dash pattern the segment starts. Returns where the
    // pattern stands after it.
    uint32_t DrawSegment(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                         const DrawingObject& pen, uint32_t patternPosition);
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
    mutable std::vector<uint32_t> pixels_;
    mutable std::vector<QueuedColumn> columns_;

    std::unordered_map<uintptr_t, DrawingObject> objects_;
    uintptr_t nextObjectId_ = 1;
    SurfaceObject initialPen_ = nullptr;
    SurfaceObject initialBrush_ = nullptr;
    SurfaceObject selectedPen_ = nullptr;
    SurfaceObject selectedBrush_ = nullptr;
    SurfacePoint position_{0, 0};
    uint32_t bkColor_ = 0x00FFFFFF;
    SurfaceSize viewportExtent_{1, 1};
    int32_t deletedWhileSelected_ = 0;
};
