// A drawing recorded on a display list and played back a band of rows at a
// time, in the two ways the program does it: on a surface that holds one band
// and moves down the picture, and on a surface of the whole picture filled
// band after band. Both must give the pixels of drawing at once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/BandPlayer.h"
#include "render/DisplayList.h"
#include "render/RasterSurface.h"

// Band heights from one row to the whole picture: every height for a short
// picture, else a spread of them.
inline std::vector<int32_t> BandHeights(int32_t height)
{
    std::vector<int32_t> heights;
    if (height <= 48) {
        for (int32_t rows = 1; rows <= height; ++rows)
            heights.push_back(rows);
        return heights;
    }
    for (int32_t rows : {1, 2, 3, 5, 8, 16, 31, 64, height / 3, height / 2, height - 1, height}) {
        if (rows >= 1 && rows <= height && std::find(heights.begin(), heights.end(), rows) == heights.end())
            heights.push_back(rows);
    }
    return heights;
}

// The picture from bands of `bandRows` on a moving band surface
// (`movingBand`), or on a whole surface played back band by band.
inline std::vector<uint32_t> PlayInBands(const DisplayList& list, uint32_t fill, int32_t bandRows, bool movingBand)
{
    const int32_t width = list.Width();
    const int32_t height = list.Height();
    if (!movingBand) {
        RasterSurface whole(width, height, fill);
        PlayBackInBands(list, whole, bandRows);
        return whole.Pixels();
    }
    std::vector<uint32_t> picture;
    RasterSurface band = RasterSurface::Band(width, height, bandRows, fill);
    PlayBands(list, band, BandPlayback{bandRows, BandStart::Filled, fill}, [&](const RasterSurface& done) {
        const uint32_t* first = done.Row(done.BandTop());
        picture.insert(picture.end(), first, first + static_cast<size_t>(width) * done.BandRows());
        return true;
    });
    return picture;
}

// The first pixel where two pictures of one width differ, as text, or "".
inline std::string FirstDifference(const std::vector<uint32_t>& expected, const std::vector<uint32_t>& actual,
                                   int32_t width)
{
    if (expected.size() != actual.size())
        return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != actual[i]) {
            return "pixel (" + std::to_string(i % static_cast<size_t>(width)) + ", " +
                   std::to_string(i / static_cast<size_t>(width)) + ")";
        }
    }
    return "";
}

// Records `draw` on a display list of width x height; for each band height,
// both ways of playing it back; calls `check` (pixels, description) on each.
// `heights` replaces BandHeights (height) where given.
inline void ForEachBandedPicture(int32_t width, int32_t height, uint32_t fill,
                                 const std::function<void(DrawingSurface&)>& draw,
                                 const std::function<void(const std::vector<uint32_t>&, const std::string&)>& check,
                                 const std::vector<int32_t>& heights = {})
{
    DisplayList list(width, height);
    draw(list);
    if (width <= 0 || height <= 0)
        return;
    for (int32_t rows : heights.empty() ? BandHeights(height) : heights) {
        for (bool moving : {true, false}) {
            check(PlayInBands(list, fill, rows, moving),
                  std::string(moving ? "bands" : "whole surface in bands") + " of " + std::to_string(rows) + " rows");
        }
    }
}
