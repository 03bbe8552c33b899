// What the painter's stages share across their files: the frame derived once
// per call, the one-pixel pens, the dashed asymptote line, the walk's sampling
// step, and the two stages drawn in files of their own.
#pragma once

#include <cstdint>

#include "model/GraphSettings.h"
#include "render/ColumnMemo.h"
#include "render/DrawingSurface.h"

namespace painter {

// Derived once per call and shared by the stages.
struct Frame {
    int32_t xExtent;
    int32_t yExtent;
    int32_t axisColumn;
    int32_t axisRow;
    int32_t tickLength;
    int32_t sonarSize;
    int32_t tickHalf;  // half of each, by the edition's rule
    int32_t sonarHalf;
};

inline SurfaceObject OnePixelPen(DrawingSurface& surface, PenStyle style, uint32_t color)
{
    return surface.CreatePen(style, 1, color);
}

// The dashed vertical line at graph x (GraphPainter.cpp); leaves pen,
// background colour and current position as it found them.
void DrawAsymptote(DrawingSurface& surface, double x, int32_t xExtent, int32_t yExtent, int32_t axisColumn,
                   const GraphSettings& settings);

// The sampling step of the Connected Dots walk (CurveWalk.cpp): the X tick
// spacing halved until a further halving no longer moves its column on an x
// extent of `xExtent`.
double SamplingStep(int32_t xExtent, const GraphSettings& settings);

// Beyond this many visible tick positions per column the points stage marks,
// per column, only the points whose rows differ.
constexpr int32_t LITERAL_POINTS_PER_COLUMN = 64;

// The Connected Dots walk (CurveWalk.cpp); what it found, column by column,
// for the points stage.
ColumnMemo DrawConnectedDots(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings);

// The points at the x tick positions, with their sonar squares (PointMarks.cpp).
void DrawPoints(DrawingSurface& surface, const Frame& frame, const GraphSettings& settings, const ColumnMemo& memo);

}  // namespace painter
