// The colour census of a recorded drawing: every colour its playback can
// leave, so that a picture can be written with a palette before any of its
// rows is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "render/DisplayList.h"

// The colours a playback of `list` can leave, `fill` (what the rows held
// before) among them, each once. More than 256 of them means RGB.
std::vector<uint32_t> ColorsOfDrawing(const DisplayList& list, uint32_t fill);
