// Costs of the raster surface's inner loops: a line that runs far off the
// surface must cost what its visible part costs, and filling a page is a
// memory-bandwidth operation.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "render/RasterSurface.h"

namespace {

constexpr int32_t FAR_OFF = 67108864;  // 2^26

void DrawLines(benchmark::State& state, int32_t size, SurfacePoint from, SurfacePoint to)
{
    RasterSurface surface(size, size, 0x00FFFFFF);
    SurfaceObject pen = surface.CreatePen(PenStyle::Solid, 1, 0x000000FF);
    surface.SelectObject(pen);
    for (auto _ : state) {
        surface.MoveToEx(from.x, from.y, nullptr);
        surface.LineTo(to.x, to.y);
        benchmark::DoNotOptimize(surface.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * size);
}

// The same 1000 pixels of the diagonal, from a line that starts and ends on
// the surface and from one that runs from -2^26 to 2^26.
void BM_DiagonalOnTheSurface(benchmark::State& state)
{
    DrawLines(state, 1000, {0, 0}, {1000, 1000});
}
void BM_DiagonalFromFarOff(benchmark::State& state)
{
    DrawLines(state, 1000, {-FAR_OFF, -FAR_OFF}, {FAR_OFF, FAR_OFF});
}
// A shallow line: its 1000 visible pixels out of 2^27.
void BM_ShallowFromFarOff(benchmark::State& state)
{
    DrawLines(state, 1000, {-FAR_OFF, 300}, {FAR_OFF, 700});
}
void BM_ShallowOnTheSurface(benchmark::State& state)
{
    DrawLines(state, 1000, {0, 500}, {1000, 500});
}
// A far line that misses the surface costs next to nothing.
void BM_FarOffMissing(benchmark::State& state)
{
    DrawLines(state, 1000, {-FAR_OFF, -FAR_OFF + 5}, {FAR_OFF, -FAR_OFF});
}

// A page of A4 at 600 dpi, filled by Rectangle.
void BM_FillA4At600Dpi(benchmark::State& state)
{
    constexpr int32_t width = 4960;
    constexpr int32_t height = 7016;
    RasterSurface surface(width, height);
    SurfaceObject brush = surface.CreateSolidBrush(0x00FFFFFF);
    SurfaceObject pen = surface.CreatePen(PenStyle::Solid, 1, 0x00FFFFFF);
    surface.SelectObject(brush);
    surface.SelectObject(pen);
    for (auto _ : state) {
        surface.Rectangle(0, 0, width, height);
        benchmark::DoNotOptimize(surface.Pixels().data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t{width} * height * 4);
}

BENCHMARK(BM_DiagonalOnTheSurface);
BENCHMARK(BM_DiagonalFromFarOff);
BENCHMARK(BM_ShallowOnTheSurface);
BENCHMARK(BM_ShallowFromFarOff);
BENCHMARK(BM_FarOffMissing);
BENCHMARK(BM_FillA4At600Dpi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
