// DrawGraph, the one painter, as its stages in their order: background,
// validity (or the error line), axes, grid lines, tick marks, the curve in its
// connection method (the Connected Dots walk in CurveWalk.cpp) and the points
// (PointMarks.cpp); and DrawAsymptote, the dashed line both of these draw.
// Each loop is bounded by the pixels it can reach rather than by the range or
// the spacing: the grid and the ticks draw once per visible column or row
// (ForEachVisiblePosition), Unconnected Dots once per column, W + 1 in all.
#include "render/GraphPainter.h"

#include <cmath>
#include <vector>

#include "model/Mapping.h"
#include "model/ValueTexts.h"
#include "render/AsymptoteZones.h"
#include "render/ClampedSurface.h"
#include "render/ColumnMemo.h"
#include "render/MultipleSearch.h"
#include "render/PainterStages.h"

namespace {

using namespace painter;

// The side of a square covering `percent` per cent of the W x H pixels, in
// the edition's arithmetic. Held within the device range, so that a huge
// percentage cannot overflow the integer or the coordinates derived from it.
int32_t SideForPercent(int32_t w, int32_t h, double percent, const Edition& edition)
{
    const double part = edition.areaProduct == AreaProduct::Real
                            ? static_cast<double>(w) * static_cast<double>(h) * percent / 100
                            : static_cast<double>(static_cast<int64_t>(w) * h) * (0.01 * percent);
    if (!(part > 0))
        return 0;
    return DeviceCoordinate(edition, std::sqrt(part));
}

void DrawBackground(DrawingSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
                    const GraphSettings& settings)
{
    const uint32_t background = Color(settings, ColorElement::Background);
    const SurfaceObject brush = surface.CreateSolidBrush(background);
    const SurfaceObject pen = OnePixelPen(surface, PenStyle::Solid, background);
    // Both previous objects go back, then the pen and the brush are deleted.
    const Selection brushAndPen(surface, brush, pen);
    surface.Rectangle(left, top, right, bottom);
}

Frame MakeFrame(int32_t right, int32_t bottom, const GraphSettings& settings, const Edition& edition)
{
    Frame frame{};
    frame.xExtent = DeviceCoordinate(edition, static_cast<double>(right) - 1);
    frame.yExtent = DeviceCoordinate(edition, static_cast<double>(bottom) - 1);
    frame.tickLength = SideForPercent(frame.xExtent, frame.yExtent, Value(settings, ValueIndex::TickMarkSize), edition);
    frame.sonarSize = SideForPercent(frame.xExtent, frame.yExtent, Value(settings, ValueIndex::SonarWidth), edition);
    frame.tickHalf = HalfOf(edition, frame.tickLength);
    frame.sonarHalf = HalfOf(edition, frame.sonarSize);
    frame.axisColumn = DeviceCoordinate(edition, XToDevice(0, frame.xExtent, settings));
    frame.axisRow = DeviceCoordinate(edition, YToDevice(0, frame.yExtent, settings));
    return frame;
}

void DrawAxes(DrawingSurface& surface, int32_t left, int32_t top, const Frame& frame, const GraphSettings& settings)
{
    const Selection pen(surface, OnePixelPen(surface, PenStyle::Solid, Color(settings, ColorElement::Axis)));
    surface.MoveToEx(frame.axisColumn, top, nullptr);
    surface.LineTo(frame.axisColumn, frame.yExtent);
    surface.MoveToEx(left, frame.axisRow, nullptr);
    surface.LineTo(frame.xExtent, frame.axisRow);
}

// The four loops of the grid and the ticks, in their order: x multiples
// rightwards and leftwards, then y multiples upwards and downwards. Every
// multiple counts from graph 0; u = 0 is left out (the axis is there).
enum class Axis {
    X,
    Y
};

struct TickLoop {
    Axis axis;
    int32_t step;
};

constexpr TickLoop TICK_LOOPS[] = {{Axis::X, 1}, {Axis::X, -1}, {Axis::Y, 1}, {Axis::Y, -1}};

// The visible positions of one loop, handed to `draw` with the loop's axis.
template <class Draw>
void ForEachLoopPosition(const TickLoop& loop, const Frame& frame, const GraphSettings& settings, const Draw& draw)
{
    auto column = [&](double x) { return XToDevice(x, frame.xExtent, settings); };
    auto row = [&](double y) { return YToDevice(y, frame.yExtent, settings); };
    auto columnX = [&](double v) { return XOfDevice(v, frame.xExtent, settings); };
    auto rowY = [&](double v) { return YOfDevice(v, frame.yExtent, settings); };
    const bool isX = loop.axis == Axis::X;
    MultipleRun run{};
    run.start = loop.step;
    run.step = loop.step;
    run.spacing = Value(settings, isX ? ValueIndex::XTickMarkFrequency : ValueIndex::YTickMarkFrequency);
    const ValueIndex bound = isX ? (loop.step > 0 ? ValueIndex::MaximumX : ValueIndex::MinimumX)
                                 : (loop.step > 0 ? ValueIndex::MaximumY : ValueIndex::MinimumY);
    run.bound = Value(settings, bound);
    run.low = 0;
    run.high = isX ? frame.xExtent : frame.yExtent;
    // Columns grow with x, rows shrink with y.
    run.progress = isX ? loop.step : -loop.step;
    const double minimum = Value(settings, isX ? ValueIndex::MinimumX : ValueIndex::MinimumY);
    const double maximum = Value(settings, isX ? ValueIndex::MaximumX : ValueIndex::MaximumY);
    const double scale = (isX ? frame.xExtent : frame.yExtent) / (maximum - minimum);
    if (isX)
        ForEachVisiblePosition(run, scale, column, columnX, [&](int32_t c) { draw(Axis::X, c); });
    else
        ForEachVisiblePosition(run, scale, row, rowY, [&](int32_t r) { draw(Axis::Y, r); });
}

// The positions of all four loops, in their order.
template <class Draw>
void ForEachTickPosition(const Frame& frame, const GraphSettings& settings, Draw draw)
{
    for (const TickLoop& loop : TICK_LOOPS)
        ForEachLoopPosition(loop, frame, settings, draw);
}

// True when horizontal grid lines fall on every row 0 ... H - 1. Drawn after
// the vertical ones, with their gaps in the background colour, they then
// cover every pixel of the vertical lines short of column W.
bool GridFillsEveryRow(const Frame& frame, const GraphSettings& settings)
{
    // Rows lie within the device limit, so a taller area is never filled.
    if (frame.yExtent <= 0 || frame.yExtent > DEVICE_LIMIT)
        return false;
    std::vector<bool> covered(static_cast<size_t>(frame.yExtent), false);
    int32_t rows = 0;
    const auto cover = [&](Axis, int32_t row) {
        if (row >= 0 && row < frame.yExtent && !covered[static_cast<size_t>(row)]) {
            covered[static_cast<size_t>(row)] = true;
            ++rows;
        }
    };
    // The rows of the horizontal lines: the y loops alone.
    for (const TickLoop& loop : TICK_LOOPS) {
        if (loop.axis == Axis::Y)
            ForEachLoopPosition(loop, frame, settings, cover);
    }
    return rows == frame.yExtent;
}

void DrawGridLines(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings)
{
    // Bound: one line per visible column and row (ForEachTickPosition).
    const Selection pen(surface, OnePixelPen(surface, PenStyle::Dot, Color(settings, ColorElement::GridLine)));
    const bool verticalLinesHidden = GridFillsEveryRow(frame, settings);
    ForEachTickPosition(frame, settings, [&](Axis axis, int32_t position) {
        if (axis == Axis::X) {
            if (verticalLinesHidden && position < frame.xExtent)
                return;
            surface.MoveToEx(position, 0, nullptr);
            surface.LineTo(position, frame.yExtent);
        } else {
            surface.MoveToEx(0, position, nullptr);
            surface.LineTo(frame.xExtent, position);
        }
    });
}

void DrawTickMarks(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings)
{
    const Selection pen(surface, OnePixelPen(surface, PenStyle::Solid, Color(settings, ColorElement::TickMark)));
    const int32_t h = frame.tickHalf;
    // Bound: one mark per visible column and row (ForEachTickPosition).
    ForEachTickPosition(frame, settings, [&](Axis axis, int32_t position) {
        if (axis == Axis::X) {
            surface.MoveToEx(position, frame.axisRow - h, nullptr);
            surface.LineTo(position, frame.axisRow + h + 1);
        } else {
            surface.MoveToEx(frame.axisColumn - h, position, nullptr);
            surface.LineTo(frame.axisColumn + h + 1, position);
        }
    });
}

void DrawUnconnectedDots(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings)
{
    const uint32_t color = Color(settings, ColorElement::PointConnection);
    // Bound: W + 1 columns.
    for (int32_t column = 0; column <= frame.xExtent; ++column) {
        double y;
        if (Evaluate(settings, DeviceToX(column, frame.xExtent, settings), y))
            surface.SetPixelV(column, YToDevice(y, frame.yExtent, settings), color);
    }
}

// The curve in its connection method, and what it leaves the points stage.
ColumnMemo DrawCurve(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings)
{
    switch (settings.connectMethod) {
    case IDM_UNCONNECTED_DOTS:
        DrawUnconnectedDots(surface, frame, settings);
        break;
    case IDM_CONNECTED_DOTS:
        return DrawConnectedDots(surface, frame, settings);
    default:
        break;
    }
    return ColumnMemo(frame.xExtent, false);
}

}  // namespace

namespace painter {

void DrawAsymptote(DrawingSurface& surface, double x, int32_t xExtent, int32_t yExtent, int32_t axisColumn,
                   const GraphSettings& settings)
{
    const Selection pen(surface, OnePixelPen(surface, PenStyle::Dash, Color(settings, ColorElement::Asymptote)));
    const int32_t column = XToDevice(x, xExtent, settings);
    // On the y axis the gaps show the axis colour, so that the axis stays unbroken.
    const bool onAxis = column == axisColumn;
    uint32_t oldBackground = 0;
    if (onAxis)
        oldBackground = surface.SetBkColor(Color(settings, ColorElement::Axis));
    SurfacePoint oldPosition{};
    surface.MoveToEx(column, 0, &oldPosition);
    surface.LineTo(column, yExtent);
    surface.MoveToEx(oldPosition.x, oldPosition.y, nullptr);
    if (onAxis)
        surface.SetBkColor(oldBackground);
}

}  // namespace painter

bool CanBeDrawn(const GraphSettings& settings)
{
    return Value(settings, ValueIndex::MinimumX) < Value(settings, ValueIndex::MaximumX) &&
           Value(settings, ValueIndex::MinimumY) < Value(settings, ValueIndex::MaximumY) &&
           Value(settings, ValueIndex::XTickMarkFrequency) > 0 && Value(settings, ValueIndex::YTickMarkFrequency) > 0;
}

void DrawGraph(DrawingSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
               const GraphSettings& settings)
{
    DrawGraph(surface, left, top, right, bottom, settings, EDITION_32);
}

void DrawGraph(DrawingSurface& target, int32_t left, int32_t top, int32_t right, int32_t bottom,
               const GraphSettings& settings, const Edition& edition)
{
    // Where the edition's device range is narrower than the mappings', every
    // coordinate, sums such as a tick's ends included, is clamped on its way.
    ClampedSurface clamped(target, edition.deviceMinimum, edition.deviceMaximum);
    const bool narrower = edition.deviceMinimum > -DEVICE_LIMIT || edition.deviceMaximum < DEVICE_LIMIT;
    DrawingSurface& surface = narrower ? static_cast<DrawingSurface&>(clamped) : target;
    DrawBackground(surface, left, top, right, bottom, settings);
    if (!CanBeDrawn(settings)) {
        surface.TextOutA(0, 0, GRAPH_ERROR_TEXT, static_cast<int32_t>(sizeof GRAPH_ERROR_TEXT - 1));
        return;
    }
    const Frame frame = MakeFrame(right, bottom, settings, edition);
    const uint32_t oldBackground = surface.SetBkColor(Color(settings, ColorElement::Background));
    SurfaceSize oldExtent{};
    surface.SetViewportExtEx(frame.xExtent, frame.yExtent, &oldExtent);

    DrawAxes(surface, left, top, frame, settings);
    if (settings.gridLines != 0)
        DrawGridLines(surface, frame, settings);
    DrawTickMarks(surface, frame, settings);
    const ColumnMemo memo = DrawCurve(surface, frame, settings);
    DrawPoints(surface, frame, settings, memo);

    surface.SetViewportExtEx(oldExtent.cx, oldExtent.cy, nullptr);
    surface.SetBkColor(oldBackground);
}
