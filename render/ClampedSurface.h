// A surface that hands every coordinate on to another surface held within a
// range, as a device with 16-bit coordinates needs: a far point is clamped to
// the range's edge, on its own side of the picture.
#pragma once

#include <algorithm>
#include <cstdint>

#include "render/DrawingSurface.h"

class ClampedSurface : public DrawingSurface {
public:
    ClampedSurface(DrawingSurface& target, int32_t minimum, int32_t maximum)
        : target_(target), minimum_(minimum), maximum_(maximum)
    {}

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
    int32_t Clamp(int32_t v) const { return std::clamp(v, minimum_, maximum_); }

    DrawingSurface& target_;
    int32_t minimum_;
    int32_t maximum_;
};
