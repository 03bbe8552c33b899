// Fuzz target: DrawGraph on a raster surface of 1x1 to 300x300 with any
// record. The input overlays, in this order and little-endian, on the default
// record: width - 1 and height - 1 (16 bits each, taken modulo 300), the four
// codes and flags (gridLines, connectMethod, graphMethod, pointSonar; 32 bits
// each), the eight colours (32 bits each) and the twelve values (doubles).
// A shorter input leaves the rest as the defaults are.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/GraphSettings.h"
#include "render/GraphPainter.h"
#include "render/RasterSurface.h"

namespace {

struct Input {
    const uint8_t* data;
    size_t size;

    template <class T>
    void Take(T& field)
    {
        if (size < sizeof field)
            return;
        std::memcpy(&field, data, sizeof field);
        data += sizeof field;
        size -= sizeof field;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input{data, size};
    uint16_t width = 299;
    uint16_t height = 299;
    input.Take(width);
    input.Take(height);
    GraphSettings settings{};
    MakeDefaultSettings(settings);
    input.Take(settings.gridLines);
    input.Take(settings.connectMethod);
    input.Take(settings.graphMethod);
    input.Take(settings.pointSonar);
    for (uint32_t& color : settings.colors)
        input.Take(color);
    for (double& value : settings.values)
        input.Take(value);
    const int32_t w = width % 300 + 1;
    const int32_t h = height % 300 + 1;
    RasterSurface surface(w, h);
    DrawGraph(surface, 0, 0, w, h, settings);
    if (surface.LiveObjectCount() != 0 || surface.DeletedWhileSelectedCount() != 0)
        __builtin_trap();
    return 0;
}
