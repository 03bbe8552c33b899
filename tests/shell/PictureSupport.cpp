// The raster surface's rendering, which the window's pixels are held against.
#include "ShellTestSupport.h"

#include "render/GraphPainter.h"
#include "render/RasterSurface.h"

std::vector<uint32_t> RenderWithRasterSurface(int32_t width, int32_t height, const ProgramRecord& settings)
{
    // A new bitmap from CreateBitmap is black, as is a new raster surface.
    RasterSurface surface(width, height, 0x00000000);
    DrawGraph(surface, 0, 0, width, height, settings);
    return surface.Pixels();
}
