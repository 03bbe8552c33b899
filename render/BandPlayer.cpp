/*
 * Each pass holds a band, fills it if asked, plays the entries that can touch it and hands it to
 * the callback; PlayBackInBands runs the same loop with neither fill nor callback.
 */
#include "render/BandPlayer.h"

#include <algorithm>

bool PlayBands(const DisplayList& list, RasterSurface& surface, const BandPlayback& playback, const BandDone& bandDone)
{
    const int32_t height = surface.Height();
    const int32_t bandRows = std::max(playback.bandRows, 1);
    const bool fill = playback.start == BandStart::Filled ||
                      (playback.start == BandStart::FilledUnlessCovered && !list.CoversPicture());
    DisplayList::Bands bands(list);
    bool played = true;
    for (int32_t top = 0; top < height; top += surface.BandRows()) {
        surface.HoldRows(top, bandRows);
        // The loop steps by the rows held, so zero would leave top unmoved and never end.
        if (surface.BandRows() == 0)
            break;  // a band without room
        if (fill)
            surface.Fill(playback.fill);
        surface.PlayBack(list, bands.Next(top, top + surface.BandRows()));
        if (bandDone && !bandDone(surface)) {
            played = false;
            break;
        }
    }
    // Reached after a refused band too, so a whole-picture surface holds all its rows again either
    // way.
    if (!surface.IsBand())
        surface.HoldRows(0, height);
    return played;
}

void PlayBackInBands(const DisplayList& list, RasterSurface& whole, int32_t bandRows)
{
    PlayBands(list, whole, BandPlayback{bandRows, BandStart::AsHeld, 0}, nullptr);
}
