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

// One or two objects selected for a scope, which then owns them: at its end
// the objects they replaced go back, in the order of selection, and only then
// are the objects deleted, the last selected first. No object is deleted
// while it is selected, and a stage that holds a brush and a pen at once
// gives both back before it deletes either.
class Selection {
public:
    Selection(DrawingSurface& surface, SurfaceObject object) : surface_(surface), count_(1) { Select(0, object); }
    Selection(DrawingSurface& surface, SurfaceObject first, SurfaceObject second) : surface_(surface), count_(2)
    {
        Select(0, first);
        Select(1, second);
    }
    ~Selection()
    {
        for (int i = 0; i < count_; ++i)
            surface_.SelectObject(previous_[i]);
        for (int i = count_ - 1; i >= 0; --i)
            surface_.DeleteObject(objects_[i]);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    void Select(int i, SurfaceObject object)
    {
        objects_[i] = object;
        previous_[i] = surface_.SelectObject(object);
    }

    DrawingSurface& surface_;
    int count_;
    SurfaceObject objects_[2] = {};
    SurfaceObject previous_[2] = {};
};
