// ClampedSurface: coordinates held within the range, everything else passed on.
#include "render/ClampedSurface.h"

// Each call goes straight to the target surface and returns its result unchanged, so pens and
// brushes are the target's own objects. Clamp needs minimum_ no greater than maximum_, as
// std::clamp is undefined otherwise.
SurfaceObject ClampedSurface::CreatePen(PenStyle style, int32_t width, uint32_t color)
{
    return target_.CreatePen(style, width, color);
}

SurfaceObject ClampedSurface::CreateSolidBrush(uint32_t color)
{
    return target_.CreateSolidBrush(color);
}

SurfaceObject ClampedSurface::SelectObject(SurfaceObject object)
{
    return target_.SelectObject(object);
}

bool ClampedSurface::DeleteObject(SurfaceObject object)
{
    return target_.DeleteObject(object);
}

// Corners beyond the same edge land on one coordinate, leaving no extent on that axis.
bool ClampedSurface::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return target_.Rectangle(Clamp(left), Clamp(top), Clamp(right), Clamp(bottom));
}

bool ClampedSurface::MoveToEx(int32_t x, int32_t y, SurfacePoint* oldPosition)
{
    return target_.MoveToEx(Clamp(x), Clamp(y), oldPosition);
}

// Each axis is held separately, so a clamped line can change slope: with a range of -100 to 100,
// (400, 50) becomes (100, 50).
bool ClampedSurface::LineTo(int32_t x, int32_t y)
{
    return target_.LineTo(Clamp(x), Clamp(y));
}

bool ClampedSurface::SetPixelV(int32_t x, int32_t y, uint32_t color)
{
    return target_.SetPixelV(Clamp(x), Clamp(y), color);
}

uint32_t ClampedSurface::SetBkColor(uint32_t color)
{
    return target_.SetBkColor(color);
}

// Only the starting point is held; length is a character count.
bool ClampedSurface::TextOutA(int32_t x, int32_t y, const char* text, int32_t length)
{
    return target_.TextOutA(Clamp(x), Clamp(y), text, length);
}

bool ClampedSurface::SetViewportExtEx(int32_t cx, int32_t cy, SurfaceSize* oldExtent)
{
    return target_.SetViewportExtEx(Clamp(cx), Clamp(cy), oldExtent);
}
