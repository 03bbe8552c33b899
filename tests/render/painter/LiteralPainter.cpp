/*
 * Paints a whole graph through DrawingSurface calls in a fixed order: background, axes, grid, tick
 * marks, curve, points, where each stage covers what earlier ones left on the same pixels.
 * Settings are checked right after the background, and a failed check ends the call with a line of
 * text. Positions are found by stepping through multiples of the tick spacing, or of a finer
 * sampling step, and mapping each to a column or row. The stages share the surface's selected pen,
 * current position and background colour, so each puts the previous pen back before deleting its
 * own.
 */
#include "tests/render/painter/LiteralPainter.h"

#include <cmath>

#include "model/Evaluation.h"
#include "model/Mapping.h"
#include "render/GraphPainter.h"

namespace {

double V(const GraphSettings& s, ValueIndex i)
{
    return Value(s, i);
}
uint32_t C(const GraphSettings& s, ColorElement e)
{
    return Color(s, e);
}

// Clears y first, because a graph method outside the known six reports success without writing a
// value; such points then land on y = 0.
bool Eval(const GraphSettings& s, double x, double& y)
{
    y = 0;
    return EvaluateGraph(x, y, s.graphMethod, s.values);
}

// Can run in the middle of the curve or points stage, so it hands back the caller's pen,
// background colour and current position.
void LiteralAsymptote(DrawingSurface& surface, double x, int32_t W, int32_t H, int32_t axisColumn,
                      const GraphSettings& s)
{
    SurfaceObject pen = surface.CreatePen(PenStyle::Dash, 1, C(s, ColorElement::Asymptote));
    SurfaceObject oldPen = surface.SelectObject(pen);
    int32_t c = XToDevice(x, W, s);
    uint32_t oldBk = 0;
    // The gaps of a dashed line are filled with the background colour. On the y axis they take the
    // Axis colour, so the axis stays visible between the dashes.
    if (c == axisColumn)
        oldBk = surface.SetBkColor(C(s, ColorElement::Axis));
    SurfacePoint old{};
    surface.MoveToEx(c, 0, &old);
    surface.LineTo(c, H);
    surface.MoveToEx(old.x, old.y, nullptr);
    if (c == axisColumn)
        surface.SetBkColor(oldBk);
    surface.SelectObject(oldPen);
    surface.DeleteObject(pen);
}

int32_t Side(int32_t area, double percent)
{
    double a = area * (0.01 * percent);
    return a > 0 ? static_cast<int32_t>(std::sqrt(a)) : 0;
}

}  // namespace

// Only the background and the axes use left and top. Everything else counts from column 0 and row
// 0, so W and H describe the area properly for a rectangle placed at (0, 0).
void LiteralDrawGraph(DrawingSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      const GraphSettings& s)
{
    // 1. Extents.
    int32_t W = right - 1;
    int32_t H = bottom - 1;

    // 2. Background.
    SurfaceObject brush = surface.CreateSolidBrush(C(s, ColorElement::Background));
    // Rectangle outlines with the pen and fills with the brush, so both need the Background colour
    // or a border would show.
    SurfaceObject pen = surface.CreatePen(PenStyle::Solid, 1, C(s, ColorElement::Background));
    SurfaceObject oldBrush = surface.SelectObject(brush);
    SurfaceObject oldPen = surface.SelectObject(pen);
    surface.Rectangle(left, top, right, bottom);
    surface.SelectObject(oldBrush);
    surface.SelectObject(oldPen);
    surface.DeleteObject(pen);
    surface.DeleteObject(brush);

    // 3. Validity.
    double minX = V(s, ValueIndex::MinimumX), maxX = V(s, ValueIndex::MaximumX);
    double minY = V(s, ValueIndex::MinimumY), maxY = V(s, ValueIndex::MaximumY);
    double xTick = V(s, ValueIndex::XTickMarkFrequency), yTick = V(s, ValueIndex::YTickMarkFrequency);
    // The comparisons are negated so that a NaN, for which each of them is false, is rejected too.
    if (!(minX < maxX) || !(minY < maxY) || !(xTick > 0) || !(yTick > 0)) {
        surface.TextOutA(0, 0, GRAPH_ERROR_TEXT, 69);
        // Nothing needs restoring here: the background colour and viewport extent are first
        // changed in step 6.
        return;
    }

    // 4. Sizes.
    int32_t area = W * H;
    int32_t L = Side(area, V(s, ValueIndex::TickMarkSize));
    int32_t S = Side(area, V(s, ValueIndex::SonarWidth));

    // 5. Axis position.
    int32_t axisColumn = XToDevice(0, W, s);
    int32_t axisRow = YToDevice(0, H, s);

    // 6. Surface state.
    uint32_t oldBk = surface.SetBkColor(C(s, ColorElement::Background));
    SurfaceSize oldExtent{};
    surface.SetViewportExtEx(W, H, &oldExtent);

    // 7. Axes.
    pen = surface.CreatePen(PenStyle::Solid, 1, C(s, ColorElement::Axis));
    oldPen = surface.SelectObject(pen);
    surface.MoveToEx(axisColumn, top, nullptr);
    surface.LineTo(axisColumn, H);
    surface.MoveToEx(left, axisRow, nullptr);
    surface.LineTo(W, axisRow);
    surface.SelectObject(oldPen);
    surface.DeleteObject(pen);

    // 8. Grid lines.
    if (s.gridLines != 0) {
        pen = surface.CreatePen(PenStyle::Dot, 1, C(s, ColorElement::GridLine));
        oldPen = surface.SelectObject(pen);
        // Starts at 1 and, in the next loop, at -1, since multiple 0 is the axis itself.
        // Multiplying u afresh keeps rounding errors from adding up along the range.
        for (int32_t u = 1; u * xTick <= maxX; u++) {
            int32_t c = XToDevice(u * xTick, W, s);
            surface.MoveToEx(c, 0, nullptr);
            surface.LineTo(c, H);
        }
        for (int32_t u = -1; u * xTick >= minX; u--) {
            int32_t c = XToDevice(u * xTick, W, s);
            surface.MoveToEx(c, 0, nullptr);
            surface.LineTo(c, H);
        }
        for (int32_t u = 1; u * yTick <= maxY; u++) {
            int32_t r = YToDevice(u * yTick, H, s);
            surface.MoveToEx(0, r, nullptr);
            surface.LineTo(W, r);
        }
        for (int32_t u = -1; u * yTick >= minY; u--) {
            int32_t r = YToDevice(u * yTick, H, s);
            surface.MoveToEx(0, r, nullptr);
            surface.LineTo(W, r);
        }
        surface.SelectObject(oldPen);
        surface.DeleteObject(pen);
    }

    // 9. Tick marks.
    pen = surface.CreatePen(PenStyle::Solid, 1, C(s, ColorElement::TickMark));
    oldPen = surface.SelectObject(pen);
    // LineTo leaves out its end pixel, hence the extra 1 below: L = 5 gives h = 3 and a mark from
    // axisRow - 3 to axisRow + 3.
    int32_t h = (L + 1) / 2;
    for (int32_t u = 1; u * xTick <= maxX; u++) {
        int32_t c = XToDevice(u * xTick, W, s);
        surface.MoveToEx(c, axisRow - h, nullptr);
        surface.LineTo(c, axisRow + h + 1);
    }
    for (int32_t u = -1; u * xTick >= minX; u--) {
        int32_t c = XToDevice(u * xTick, W, s);
        surface.MoveToEx(c, axisRow - h, nullptr);
        surface.LineTo(c, axisRow + h + 1);
    }
    for (int32_t u = 1; u * yTick <= maxY; u++) {
        int32_t r = YToDevice(u * yTick, H, s);
        surface.MoveToEx(axisColumn - h, r, nullptr);
        surface.LineTo(axisColumn + h + 1, r);
    }
    for (int32_t u = -1; u * yTick >= minY; u--) {
        int32_t r = YToDevice(u * yTick, H, s);
        surface.MoveToEx(axisColumn - h, r, nullptr);
        surface.LineTo(axisColumn + h + 1, r);
    }
    surface.SelectObject(oldPen);
    surface.DeleteObject(pen);

    // 10. Curve stage.
    double y = 0;
    if (s.connectMethod == IDM_UNCONNECTED_DOTS) {
        for (int32_t i = 0; i <= W; i++) {
            double x = DeviceToX(i, W, s);
            if (Eval(s, x, y))
                surface.SetPixelV(i, YToDevice(y, H, s), C(s, ColorElement::PointConnection));
        }
    } else if (s.connectMethod == IDM_CONNECTED_DOTS) {
        bool undefinedAtZero = !Eval(s, 0, y);
        // Positions before the clamp, so that far ranges get a step of about a column.
        double step = xTick;
        double c = XToDevicePosition(step, W, s);
        double last;
        double previous;
        // Halves the step until a step and its half map to the same position, then keeps the
        // larger. By default at W = 639 the positions run 266, 261, 258, 257, 256, 256, so a
        // sixteenth of the tick remains. NaN never equals itself, so without the second test a NaN
        // position would loop forever.
        do {
            previous = c;
            last = step;
            step = step * 0.5;
            c = XToDevicePosition(step, W, s);
        } while (c != previous && !(std::isnan(c) && std::isnan(previous)));
        double samplingStep = last;

        pen = surface.CreatePen(PenStyle::Solid, 1, C(s, ColorElement::PointConnection));
        oldPen = surface.SelectObject(pen);
        bool penDown = false;
        double lastColumn = 0;
        // The first defined sample only moves the pen; later ones draw when their column differs
        // from lastColumn, so further samples in a column add nothing. The move leaves lastColumn
        // alone, so the sample after a gap is compared with the column before it.
        auto sample = [&](double x) {
            int32_t col = XToDevice(x, W, s);
            if (!penDown) {
                if (Eval(s, x, y)) {
                    surface.MoveToEx(col, YToDevice(y, H, s), nullptr);
                    penDown = true;
                }
            } else if (Eval(s, x, y)) {
                if (static_cast<double>(col) != lastColumn)
                    surface.LineTo(col, YToDevice(y, H, s));
                lastColumn = col;
            } else {
                // Lifting the pen after the line means a run of undefined samples draws one
                // asymptote, at its first sample.
                LiteralAsymptote(surface, x, W, H, axisColumn, s);
                penDown = false;
            }
        };
        for (int32_t i = undefinedAtZero ? 1 : 0; i * samplingStep <= maxX; i++)
            sample(i * samplingStep);
        // Makes the leftward walk begin with a move, not with a line from the right end of the
        // curve.
        penDown = false;
        for (int32_t i = undefinedAtZero ? -1 : 0; i * samplingStep >= minX; i--)
            sample(i * samplingStep);
        // Both walks skipped 0 in this case, so its line is drawn once here, over the finished
        // curve.
        if (undefinedAtZero)
            LiteralAsymptote(surface, 0, W, H, axisColumn, s);
        surface.SelectObject(oldPen);
        surface.DeleteObject(pen);
    }

    // 10. Points stage.
    pen = surface.CreatePen(PenStyle::Solid, 1, C(s, ColorElement::PointSonar));
    oldPen = surface.SelectObject(pen);
    int32_t sh = (S + 1) / 2;
    // Reads the shared y, so it must directly follow a successful Eval at the same x.
    auto point = [&](double x) {
        int32_t cx = XToDevice(x, W, s);
        int32_t cy = YToDevice(y, H, s);
        surface.SetPixelV(cx, cy, C(s, ColorElement::Point));
        if (s.pointSonar != 0) {
            surface.MoveToEx(cx - sh, cy - sh, nullptr);
            surface.LineTo(cx + sh, cy - sh);
            surface.LineTo(cx + sh, cy + sh);
            surface.LineTo(cx - sh, cy + sh);
            // Returning to the first corner closes the square; with sh = 0 all four lines are
            // empty and only the point shows.
            surface.LineTo(cx - sh, cy - sh);
        }
    };
    for (int32_t u = 0; u * xTick <= maxX; u++) {
        if (Eval(s, u * xTick, y))
            point(u * xTick);
    }
    // Undefined positions get an asymptote line in this loop only; the loop from 0 rightwards
    // passes over them.
    for (int32_t u = -1; u * xTick >= minX; u--) {
        if (Eval(s, u * xTick, y))
            point(u * xTick);
        else
            LiteralAsymptote(surface, u * xTick, W, H, axisColumn, s);
    }
    surface.SelectObject(oldPen);
    surface.DeleteObject(pen);

    // 11. Restore.
    surface.SetViewportExtEx(oldExtent.cx, oldExtent.cy, nullptr);
    surface.SetBkColor(oldBk);
}
