// The one painter of the program: a whole graph into a rectangle of a surface.
#pragma once

#include <cstdint>

#include "model/Edition.h"
#include "model/GraphSettings.h"
#include "render/DrawingSurface.h"

// The line shown instead of a graph whose ranges or tick spacings make none.
constexpr char GRAPH_ERROR_TEXT[] = "Error in Graph.  Check the Grid Properties by pressing [Alt]+[Enter].";
// False when the ranges or tick spacings make no graph: DrawGraph shows the line above.
bool CanBeDrawn(const GraphSettings& settings);

void DrawGraph(DrawingSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
               const GraphSettings& settings);
// The same as the program of `edition` draws it (the one above is the 32-bit edition's).
void DrawGraph(DrawingSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
               const GraphSettings& settings, const Edition& edition);
