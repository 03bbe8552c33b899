// The painter's algorithm transcribed step by step, with its unbounded loops
// and 32-bit counters: the reference that the bounded painter must match
// wherever these loops finish.
#pragma once

#include <cstdint>

#include "model/GraphSettings.h"
#include "render/DrawingSurface.h"

void LiteralDrawGraph(DrawingSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      const GraphSettings& settings);
