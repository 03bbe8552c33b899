// Fuzz target: DrawGraph on a raster surface of 1x1 to 300x300 with any
// record, read from the input as GraphInput.h describes; every pen and brush
// it makes must be deleted, none while selected.
#include <cstddef>
#include <cstdint>

#include "render/GraphPainter.h"
#include "render/RasterSurface.h"
#include "tests/fuzz/GraphInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const GraphInput graph = ReadGraphInput(data, size);
    RasterSurface surface(graph.width, graph.height);
    DrawGraph(surface, 0, 0, graph.width, graph.height, graph.settings, *graph.edition);
    if (surface.LiveObjectCount() != 0 || surface.DeletedWhileSelectedCount() != 0)
        __builtin_trap();
    return 0;
}
