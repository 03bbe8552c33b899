// The drawing operations the painter uses, named after the GDI calls they stand
// for. GdiSurface forwards them to a device context; RasterSurface draws the
// same pixels into memory.
#pragma once

#include <cstdint>

// Pen styles, with GDI's values.
enum class PenStyle : int32_t {
    Solid = 0,
    Dash = 1,
    Dot = 2,
};

// A pen or brush made by a surface; null is no object.
using SurfaceObject = void*;

struct SurfacePoint {
    int32_t x;
    int32_t y;
};

struct SurfaceSize {
    int32_t cx;
    int32_t cy;
};

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual SurfaceObject CreatePen(PenStyle style, int32_t width, uint32_t color) = 0;
    virtual SurfaceObject CreateSolidBrush(uint32_t color) = 0;
    // Returns the object of the same kind that was selected before.
    virtual SurfaceObject SelectObject(SurfaceObject object) = 0;
    virtual bool DeleteObject(SurfaceObject object) = 0;

    // Outline in the pen, interior in the brush; right and bottom exclusive.
    virtual bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual bool MoveToEx(int32_t x, int32_t y, SurfacePoint* oldPosition) = 0;
    // From the current position to (x, y), the end point left out.
    virtual bool LineTo(int32_t x, int32_t y) = 0;
    virtual bool SetPixelV(int32_t x, int32_t y, uint32_t color) = 0;
    // Returns the colour it replaces.
    virtual uint32_t SetBkColor(uint32_t color) = 0;
    virtual bool TextOutA(int32_t x, int32_t y, const char* text, int32_t length) = 0;
    virtual bool SetViewportExtEx(int32_t cx, int32_t cy, SurfaceSize* oldExtent) = 0;
};

// Puts back, when it goes out of scope, the object that selecting `object` replaced.
class SelectionSaver {
public:
    SelectionSaver(DrawingSurface& surface, SurfaceObject object)
        : surface_(surface), previous_(surface.SelectObject(object))
    {}
    ~SelectionSaver() { surface_.SelectObject(previous_); }
    SelectionSaver(const SelectionSaver&) = delete;
    SelectionSaver& operator=(const SelectionSaver&) = delete;

private:
    DrawingSurface& surface_;
    SurfaceObject previous_;
};
