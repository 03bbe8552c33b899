/*
 * Turns BOOL results into bool and copies GDI's structures into the surface's own. New pens and
 * brushes pass through one counting helper, and a successful delete lowers the live count again.
 * The counters belong to the process, not to a surface, and are accessed through interlocked calls
 * because several threads may draw at once.
 */
#include "render/GdiSurface.h"

// PenStyle carries GDI's PS_ values, so it passes through unchanged.
static_assert(static_cast<int>(PenStyle::Solid) == PS_SOLID);
static_assert(static_cast<int>(PenStyle::Dash) == PS_DASH);
static_assert(static_cast<int>(PenStyle::Dot) == PS_DOT);

namespace {

// Shared by the window's paints and a print job's worker.
volatile LONG liveObjects = 0;
// Never lowered: three pens made and deleted move this by 3 and liveObjects by 0.
volatile LONG madeObjects = 0;
// Deletion does not clear this, so the handle may no longer name a live object.
void* volatile lastObjectMade = nullptr;

// A null handle, GDI's failed creation, passes through uncounted.
SurfaceObject Made(HGDIOBJ object)
{
    if (object != nullptr) {
        InterlockedIncrement(&liveObjects);
        InterlockedIncrement(&madeObjects);
        InterlockedExchangePointer(&lastObjectMade, object);
    }
    return object;
}

}  // namespace

int32_t GdiSurface::LiveObjectCount()
{
    // Exchanging 0 for 0 changes nothing, which makes this an atomic read.
    return InterlockedCompareExchange(&liveObjects, 0, 0);
}

int32_t GdiSurface::MadeObjectCount()
{
    return InterlockedCompareExchange(&madeObjects, 0, 0);
}

SurfaceObject GdiSurface::LastObjectMade()
{
    return InterlockedCompareExchangePointer(&lastObjectMade, nullptr, nullptr);
}

SurfaceObject GdiSurface::CreatePen(PenStyle style, int32_t width, uint32_t color)
{
    // The colour goes through as a COLORREF, red in the low byte: 0x0000FF is red.
    return Made(::CreatePen(static_cast<int>(style), width, color));
}

SurfaceObject GdiSurface::CreateSolidBrush(uint32_t color)
{
    return Made(::CreateSolidBrush(color));
}

SurfaceObject GdiSurface::SelectObject(SurfaceObject object)
{
    return ::SelectObject(deviceContext_, static_cast<HGDIOBJ>(object));
}

bool GdiSurface::DeleteObject(SurfaceObject object)
{
    const bool deleted = ::DeleteObject(static_cast<HGDIOBJ>(object)) != FALSE;
    // An object GDI refuses to delete stays in the live count.
    if (deleted)
        InterlockedDecrement(&liveObjects);
    return deleted;
}

bool GdiSurface::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return ::Rectangle(deviceContext_, left, top, right, bottom) != FALSE;
}

bool GdiSurface::MoveToEx(int32_t x, int32_t y, SurfacePoint* oldPosition)
{
    // Zeroed so that a failed call reports (0, 0), not stack contents.
    POINT old{};
    const BOOL moved = ::MoveToEx(deviceContext_, x, y, &old);
    if (oldPosition != nullptr) {
        *oldPosition = SurfacePoint{static_cast<int32_t>(old.x), static_cast<int32_t>(old.y)};
    }
    return moved != FALSE;
}

bool GdiSurface::LineTo(int32_t x, int32_t y)
{
    return ::LineTo(deviceContext_, x, y) != FALSE;
}

bool GdiSurface::SetPixelV(int32_t x, int32_t y, uint32_t color)
{
    return ::SetPixelV(deviceContext_, x, y, color) != FALSE;
}

uint32_t GdiSurface::SetBkColor(uint32_t color)
{
    return ::SetBkColor(deviceContext_, color);
}

bool GdiSurface::TextOutA(int32_t x, int32_t y, const char* text, int32_t length)
{
    // GDI reads exactly `length` bytes, so no terminator is needed.
    return ::TextOutA(deviceContext_, x, y, text, length) != FALSE;
}

bool GdiSurface::SetViewportExtEx(int32_t cx, int32_t cy, SurfaceSize* oldExtent)
{
    SIZE old{};
    const BOOL set = ::SetViewportExtEx(deviceContext_, cx, cy, &old);
    if (oldExtent != nullptr) {
        *oldExtent = SurfaceSize{static_cast<int32_t>(old.cx), static_cast<int32_t>(old.cy)};
    }
    return set != FALSE;
}
