// A surface in memory that draws the pixels GDI draws on a memory device
// context for the operations of DrawingSurface. Pixels are COLORREF values
// (0x00BBGGRR), row by row from the top.
#pragma once

#include <cstdint>
#include <vector>

#include "render/DrawingSurface.h"

class RasterSurface final : public DrawingSurface {
public:
    RasterSurface(int32_t width, int32_t height, uint32_t fill = 0x00000000);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint32_t Pixel(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    void Fill(uint32_t color);

    // State a caller may check after drawing.
    int32_t LiveObjectCount() const;        // pens and brushes made and not yet deleted
    SurfaceObject SelectedPen() const;
    SurfaceObject SelectedBrush() const;
    SurfacePoint CurrentPosition() const;
    uint32_t BkColor() const;
    SurfaceSize ViewportExtent() const;

    SurfaceObject CreatePen(PenStyle style, int32_t width, uint32_t color) override;
    SurfaceObject CreateSolidBrush(uint32_t color) override;
    SurfaceObject SelectObject(SurfaceObject object) override;
    bool DeleteObject(SurfaceObject object) override;
    bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool MoveToEx(int32_t x, int32_t y, SurfacePoint* oldPosition) override;
    bool LineTo(int32_t x, int32_t y) override;
    bool SetPixelV(int32_t x, int32_t y, uint32_t color) override;
    uint32_t SetBkColor(uint32_t color) override;
    bool TextOutA(int32_t x, int32_t y, const char* text, int32_t length) override;
    bool SetViewportExtEx(int32_t cx, int32_t cy, SurfaceSize* oldExtent) override;

private:
    int32_t width_;
    int32_t height_;
    std::vector<uint32_t> pixels_;
    // The rest of the state (objects, selection, position, colours) is the
    // implementation's; add members here.
};
