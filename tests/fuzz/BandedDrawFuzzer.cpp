// Fuzz target: a graph (GraphInput.h) drawn at once on a raster surface, and
// recorded on a display list and played back as curvello-render does, on a
// band that moves down the picture, and on a whole surface band by band. The
// bands' heights are drawn at random, from a generator seeded by the input.
// Both playbacks must give the pixels of drawing at once, every colour of
// the picture must be in the PNG palette made for the list, and every pen
// and brush made must be deleted, none while selected.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "render/DisplayList.h"
#include "render/GraphPainter.h"
#include "render/DrawingColors.h"
#include "render/RasterSurface.h"
#include "tests/fuzz/GraphInput.h"
#include "tests/support/BandedDrawing.h"

namespace {

// FNV-1a: the same input always gives the same bands.
uint64_t HashOf(const uint8_t* data, size_t size)
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

// Mostly a few rows, now and then up to the whole picture.
int32_t BandHeight(std::mt19937_64& random, int32_t height)
{
    const int32_t most = random() % 4 == 0 ? height : std::min(height, 8);
    return 1 + static_cast<int32_t>(random() % static_cast<uint64_t>(most));
}

// As curvello-render plays it: a band room that moves down, filled with 0
// first unless the list covers the whole picture, in which case it keeps
// what the band before left there; here each band may have a height of its
// own.
std::vector<uint32_t> PlayOnMovingBands(const DisplayList& list, std::mt19937_64& random)
{
    const int32_t width = list.Width();
    const int32_t height = list.Height();
    const bool covered = list.CoversPicture();
    std::vector<uint32_t> picture;
    picture.reserve(static_cast<size_t>(width) * height);
    DisplayList::Bands bands(list);
    RasterSurface band = RasterSurface::Band(width, height, BandHeight(random, height));
    for (int32_t top = 0; top < height; top += band.BandRows()) {
        const int32_t rows = BandHeight(random, height);
        if (rows > band.BandRows() || random() % 2 == 0) {
            // A room of another height, its pixels 0 to start with.
            band = RasterSurface::Band(width, height, rows);
        }
        band.HoldRows(top, height);  // as many rows as the room holds
        if (!covered)
            band.Fill(0);
        band.PlayBack(list, bands.Next(top, top + band.BandRows()));
        const uint32_t* first = band.Row(top);
        picture.insert(picture.end(), first, first + static_cast<size_t>(width) * band.BandRows());
    }
    return picture;
}

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const GraphInput graph = ReadGraphInput(data, size);
    const int32_t w = graph.width;
    const int32_t h = graph.height;
    RasterSurface atOnce(w, h);
    DrawGraph(atOnce, 0, 0, w, h, graph.settings, *graph.edition);
    Check(atOnce.LiveObjectCount() == 0 && atOnce.DeletedWhileSelectedCount() == 0);

    DisplayList list(w, h);
    DrawGraph(list, 0, 0, w, h, graph.settings, *graph.edition);
    Check(list.LiveObjectCount() == 0 && list.DeletedWhileSelectedCount() == 0);

    std::mt19937_64 random(HashOf(data, size));
    Check(FirstDifference(atOnce.Pixels(), PlayOnMovingBands(list, random), w).empty());
    Check(FirstDifference(atOnce.Pixels(), PlayInBands(list, 0, BandHeight(random, h), false), w).empty());

    const std::vector<uint32_t> palette = ColorsOfDrawing(list, 0);
    for (uint32_t pixel : atOnce.Pixels())
        Check(std::find(palette.begin(), palette.end(), pixel) != palette.end());
    return 0;
}
