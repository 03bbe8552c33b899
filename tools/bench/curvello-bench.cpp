// curvello-bench: DrawGraph on the raster surface, scene by scene and size by
// size, against the cost of filling the same surface once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "model/CommandIds.h"
#include "model/GraphSettings.h"
#include "render/GraphPainter.h"
#include "render/RasterSurface.h"

namespace {

struct Size {
    int32_t width;
    int32_t height;
};

// A window, a full-HD screen, an A4 page at 600 dpi.
constexpr Size SIZES[] = {{640, 480}, {1920, 1080}, {4960, 7016}};

struct ValueChange {
    ValueIndex index;
    double value;
};

struct Scene {
    const char* name;
    int32_t function;
    int32_t connect;
    ValueChange changes[2];
    int32_t changeCount;
};

constexpr Scene SCENES[] = {
    {"sine-connected", IDM_SINE, IDM_CONNECTED_DOTS, {}, 0},
    {"tangent-connected", IDM_TANGENT, IDM_CONNECTED_DOTS, {}, 0},
    {"sine-unconnected", IDM_SINE, IDM_UNCONNECTED_DOTS, {}, 0},
    {"cotangent-none", IDM_COTANGENT, IDM_NO_POINT_CONNECTION, {}, 0},
    {"far-range", IDM_SINE, IDM_CONNECTED_DOTS, {{ValueIndex::MinimumX, 1e6}, {ValueIndex::MaximumX, 1000001}}, 2},
    {"tiny-tick", IDM_SINE, IDM_CONNECTED_DOTS,
     {{ValueIndex::XTickMarkFrequency, 1e-12}, {ValueIndex::YTickMarkFrequency, 1e-12}}, 2},
    {"wide-range", IDM_SINE, IDM_CONNECTED_DOTS, {{ValueIndex::MaximumX, 1e300}, {ValueIndex::XTickMarkFrequency, 1}}, 2},
    {"steep", IDM_TANGENT, IDM_CONNECTED_DOTS, {{ValueIndex::A, 1e6}}, 1},
};

GraphSettings SceneSettings(const Scene& scene)
{
    GraphSettings settings{};
    MakeDefaultSettings(settings);
    settings.graphMethod = scene.function;
    settings.connectMethod = scene.connect;
    for (int32_t i = 0; i < scene.changeCount; ++i)
        Value(settings, scene.changes[i].index) = scene.changes[i].value;
    return settings;
}

// The memory floor: one Rectangle over the whole surface, pen and brush of one colour.
void Fill(benchmark::State& state, Size size)
{
    RasterSurface surface(size.width, size.height);
    const SurfaceObject brush = surface.CreateSolidBrush(0x00FFFFFF);
    const SurfaceObject pen = surface.CreatePen(PenStyle::Solid, 1, 0x00FFFFFF);
    const SurfaceObject oldBrush = surface.SelectObject(brush);
    const SurfaceObject oldPen = surface.SelectObject(pen);
    for (auto _ : state) {
        surface.Rectangle(0, 0, size.width, size.height);
        benchmark::DoNotOptimize(surface.Pixels().data());
        benchmark::ClobberMemory();
    }
    surface.SelectObject(oldBrush);
    surface.SelectObject(oldPen);
    surface.DeleteObject(pen);
    surface.DeleteObject(brush);
    state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

void Draw(benchmark::State& state, const Scene& scene, Size size)
{
    RasterSurface surface(size.width, size.height);
    const GraphSettings settings = SceneSettings(scene);
    for (auto _ : state) {
        DrawGraph(surface, 0, 0, size.width, size.height, settings);
        benchmark::DoNotOptimize(surface.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

std::string SizeName(Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace

int main(int argc, char** argv)
{
    for (const Size& size : SIZES) {
        benchmark::RegisterBenchmark(("Fill/" + SizeName(size)).c_str(), Fill, size)->Unit(benchmark::kMillisecond);
        for (const Scene& scene : SCENES) {
            benchmark::RegisterBenchmark(("DrawGraph/" + std::string(scene.name) + "/" + SizeName(size)).c_str(),
                                         Draw, scene, size)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
