/*
 * Keeps pens and brushes in a map under number ids, which callers hold as opaque handles.
 * Selecting copies an object's style and colour into cached fields, so drawing needs no lookup.
 * Both selection slots always name an entry of the map: deleting a selected object only marks it,
 * and the next selection of the same kind erases it. Position, background colour and extent are
 * plain values that are swapped for new ones and handed back.
 */
#include "render/SurfaceState.h"

namespace {

constexpr uint32_t BLACK = 0x00000000;
constexpr uint32_t WHITE = 0x00FFFFFF;

bool IsOnePixelStyle(PenStyle style)
{
    return style == PenStyle::Solid || style == PenStyle::Dash || style == PenStyle::Dot;
}

}  // namespace

SurfaceState::SurfaceState()
{
    // The two initial objects take ids 1 and 2, so the first object a caller makes is 3.
    initialPen_ = AddObject(DrawingObject{ObjectKind::Pen, PenStyle::Solid, BLACK, false});
    initialBrush_ = AddObject(DrawingObject{ObjectKind::Brush, PenStyle::Solid, WHITE, false});
    // Set directly, since SelectObject looks up the object selected before and there is none yet.
    // The cached pen look and brush colour therefore rely on their initial values in the header
    // matching these two objects.
    selectedPen_ = initialPen_;
    selectedBrush_ = initialBrush_;
}

int32_t SurfaceState::LiveObjectCount() const
{
    return static_cast<int32_t>(objects_.size()) - 2;  // the initial pen and brush
}

SurfaceObject SurfaceState::SelectedPen() const
{
    return selectedPen_;
}
SurfaceObject SurfaceState::SelectedBrush() const
{
    return selectedBrush_;
}
SurfacePoint SurfaceState::CurrentPosition() const
{
    return position_;
}
uint32_t SurfaceState::BkColor() const
{
    return bkColor_;
}
SurfaceSize SurfaceState::ViewportExtent() const
{
    return viewportExtent_;
}
SurfaceObject SurfaceState::InitialPen() const
{
    return initialPen_;
}
SurfaceObject SurfaceState::InitialBrush() const
{
    return initialBrush_;
}
int32_t SurfaceState::DeletedWhileSelectedCount() const
{
    return deletedWhileSelected_;
}

SurfaceObject SurfaceState::AddObject(DrawingObject object)
{
    // Ids count up from 1 and are not handed out again after a deletion, so a stale handle is not
    // found instead of naming a newer object, and null is not an id in use.
    const uintptr_t id = nextObjectId_++;
    objects_.emplace(id, object);
    return reinterpret_cast<SurfaceObject>(id);
}

const SurfaceState::DrawingObject* SurfaceState::FindObject(SurfaceObject object) const
{
    const auto found = objects_.find(reinterpret_cast<uintptr_t>(object));
    return found == objects_.end() ? nullptr : &found->second;
}

SurfaceObject SurfaceState::CreatePen(PenStyle style, int32_t width, uint32_t color)
{
    if (!IsOnePixelStyle(style) || width < 0 || width > 1) {
        return nullptr;
    }
    return AddObject(DrawingObject{ObjectKind::Pen, style, color, false});
}

SurfaceObject SurfaceState::CreateSolidBrush(uint32_t color)
{
    return AddObject(DrawingObject{ObjectKind::Brush, PenStyle::Solid, color, false});
}

SurfaceObject SurfaceState::SelectObject(SurfaceObject object)
{
    const DrawingObject* found = FindObject(object);
    // An object marked for deletion cannot be selected again, even while it is still selected.
    if (found == nullptr || found->deletePending) {
        return nullptr;
    }
    SurfaceObject& slot = found->kind == ObjectKind::Pen ? selectedPen_ : selectedBrush_;
    SurfaceObject previous = slot;
    slot = object;
    if (found->kind == ObjectKind::Pen)
        selectedPenLook_ = PenLook{found->style, found->color};
    else
        selectedBrushColor_ = found->color;
    // Carries out a postponed deletion. With pen 3 selected and deleted, selecting pen 1 erases 3
    // here and still returns handle 3, which then names nothing.
    if (previous != object && FindObject(previous)->deletePending) {
        objects_.erase(reinterpret_cast<uintptr_t>(previous));
    }
    return previous;
}

bool SurfaceState::DeleteObject(SurfaceObject object)
{
    // Reported as a success though nothing happens, and not counted even when the object is
    // selected.
    if (object == initialPen_ || object == initialBrush_) {
        return true;
    }
    const auto found = objects_.find(reinterpret_cast<uintptr_t>(object));
    if (found == objects_.end() || found->second.deletePending) {
        return false;
    }
    if (object == selectedPen_ || object == selectedBrush_) {
        found->second.deletePending = true;
        ++deletedWhileSelected_;
        return true;
    }
    objects_.erase(found);
    return true;
}

bool SurfaceState::MoveToEx(int32_t x, int32_t y, SurfacePoint* oldPosition)
{
    if (oldPosition != nullptr) {
        *oldPosition = position_;
    }
    position_ = SurfacePoint{x, y};
    return true;
}

uint32_t SurfaceState::SetBkColor(uint32_t color)
{
    const uint32_t previous = bkColor_;
    bkColor_ = color;
    return previous;
}

bool SurfaceState::SetViewportExtEx(int32_t cx, int32_t cy, SurfaceSize* oldExtent)
{
    if (oldExtent != nullptr) {
        *oldExtent = viewportExtent_;
    }
    viewportExtent_ = SurfaceSize{cx, cy};
    return true;
}
