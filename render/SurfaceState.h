// The state a memory device context keeps between drawing calls: its pens
// and brushes, what is selected, the current position, the background colour
// and the viewport extent. The raster surface and the display list share it,
// so that a recorded drawing hands the painter the same results as drawing
// at once.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "render/DrawingSurface.h"

// What a line needs of the pen it is drawn with.
struct PenLook {
    PenStyle style;
    uint32_t color;
};

class SurfaceState : public DrawingSurface {
public:
    SurfaceState();

    // State a caller may check after drawing.
    int32_t LiveObjectCount() const;  // pens and brushes made and not yet deleted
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
    bool MoveToEx(int32_t x, int32_t y, SurfacePoint* oldPosition) override;
    uint32_t SetBkColor(uint32_t color) override;
    // Kept and handed back, and it changes nothing drawn (MM_TEXT). GDI
    // ignores the call in MM_TEXT and always hands back (1, 1); the surface
    // keeps the extent so that a caller's restoring of it can be checked.
    bool SetViewportExtEx(int32_t cx, int32_t cy, SurfaceSize* oldExtent) override;

protected:
    PenLook CurrentPen() const { return selectedPenLook_; }
    uint32_t CurrentBrushColor() const { return selectedBrushColor_; }
    void MoveTo(SurfacePoint position) { position_ = position; }

private:
    enum class ObjectKind {
        Pen,
        Brush
    };
    struct DrawingObject {
        ObjectKind kind;
        PenStyle style;  // pens only
        uint32_t color;
        bool deletePending;
    };

    SurfaceObject AddObject(DrawingObject object);
    const DrawingObject* FindObject(SurfaceObject object) const;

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
    // What the selected pen and brush draw with, looked up once at selection.
    PenLook selectedPenLook_{PenStyle::Solid, 0x00000000};
    uint32_t selectedBrushColor_ = 0x00FFFFFF;
};
