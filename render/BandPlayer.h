// Plays a display list back on a raster surface a band of rows at a time,
// from the top down, each band getting only the entries that can touch it:
// the one loop behind the renderer's output, the bench and the tests. On a
// band surface (RasterSurface::Band) the band moves down the picture through
// the same room; on a surface of the whole picture each band is held in
// place, and the whole picture is held again at the end.
#pragma once

#include <cstdint>
#include <functional>

#include "render/DisplayList.h"
#include "render/RasterSurface.h"

// What a band's rows hold before its entries are played.
enum class BandStart : uint8_t {
    AsHeld,               // whatever the surface held there
    Filled,               // the fill colour
    FilledUnlessCovered,  // the fill colour, unless the list's first entry covers every pixel
};

struct BandPlayback {
    int32_t bandRows;  // at most a band surface's room
    BandStart start;
    uint32_t fill;
};

// Called after each band with the surface holding the band's rows; false stops
// the playback.
using BandDone = std::function<bool(const RasterSurface&)>;

// True when every band was played and `bandDone` (where given) took each.
bool PlayBands(const DisplayList& list, RasterSurface& surface, const BandPlayback& playback, const BandDone& bandDone);

// Plays the whole list back on `whole`, a surface holding the whole picture,
// `bandRows` rows at a time.
void PlayBackInBands(const DisplayList& list, RasterSurface& whole, int32_t bandRows);
