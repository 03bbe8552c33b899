// The drawing surface of a Windows device context: each operation is the GDI
// call of the same name on that context.
#pragma once

#include <windows.h>

#include "render/DrawingSurface.h"

class GdiSurface final : public DrawingSurface {
public:
    // The surface draws on `deviceContext` and does not own it.
    explicit GdiSurface(HDC deviceContext) : deviceContext_(deviceContext) {}

    HDC DeviceContext() const { return deviceContext_; }

    // Pens and brushes that GDI surfaces of this process made and have not
    // deleted, all that they made, and the last one made: what a test of the
    // window's painting watches for leaks, as GDI under Wine counts nothing.
    static int32_t LiveObjectCount();
    static int32_t MadeObjectCount();
    static SurfaceObject LastObjectMade();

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
    HDC deviceContext_;
};
