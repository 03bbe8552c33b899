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
    ValueChange changes[4];
    int32_t changeCount;
    int32_t sonar;
};

constexpr Scene SCENES[] = {
    {"sine-connected", IDM_SINE, IDM_CONNECTED_DOTS, {}, 0, 0},
    {"tangent-connected", IDM_TANGENT, IDM_CONNECTED_DOTS, {}, 0, 0},
    {"sine-unconnected", IDM_SINE, IDM_UNCONNECTED_DOTS, {}, 0, 0},
    {"cotangent-none", IDM_COTANGENT, IDM_NO_POINT_CONNECTION, {}, 0, 0},
    {"far-range", IDM_SINE, IDM_CONNECTED_DOTS, {{ValueIndex::MinimumX, 1e6}, {ValueIndex::MaximumX, 1000001}}, 2, 0},
    {"tiny-tick", IDM_SINE, IDM_CONNECTED_DOTS,
     {{ValueIndex::XTickMarkFrequency, 1e-12}, {ValueIndex::YTickMarkFrequency, 1e-12}}, 2, 0},
    {"wide-range", IDM_SINE, IDM_CONNECTED_DOTS, {{ValueIndex::MaximumX, 1e300}, {ValueIndex::XTickMarkFrequency, 1}}, 2, 0},
    {"steep", IDM_TANGENT, IDM_CONNECTED_DOTS, {{ValueIndex::A, 1e6}}, 1, 0},
};

// Settings that once made the painter run for seconds or without end, and
// others built to make each of its searches work hardest: timed at 640x480,
// where any record is meant to draw within about 50 ms.
constexpr double PI = 3.141592653589793;
constexpr Scene HOSTILE_SCENES[] = {
    {"range-at-1e22", IDM_SINE, IDM_CONNECTED_DOTS, {{ValueIndex::MinimumX, 1e22}, {ValueIndex::MaximumX, 1.0000000000000002e22}}, 2, 0},
    {"tick-1e-19", IDM_SINE, IDM_NO_POINT_CONNECTION,
     {{ValueIndex::MinimumX, 1}, {ValueIndex::MaximumX, 1.0000000000000002}, {ValueIndex::XTickMarkFrequency, 1e-19}}, 3, 0},
    {"wide-sonar-off-1e9", IDM_COTANGENT, IDM_CONNECTED_DOTS, {{ValueIndex::MaximumX, 1e9}, {ValueIndex::SonarWidth, 1e12}}, 2, 0},
    {"wide-sonar-off-1e11", IDM_COTANGENT, IDM_CONNECTED_DOTS, {{ValueIndex::MaximumX, 1e11}, {ValueIndex::SonarWidth, 1e12}}, 2, 0},
    {"wide-sonar-on-1e7", IDM_SINE, IDM_CONNECTED_DOTS, {{ValueIndex::MaximumX, 1e7}, {ValueIndex::SonarWidth, 1e12}}, 2, 1},
    {"wide-sonar-on-1e8", IDM_SINE, IDM_CONNECTED_DOTS, {{ValueIndex::MaximumX, 1e8}, {ValueIndex::SonarWidth, 1e12}}, 2, 1},
    {"wide-sonar-far-right", IDM_TANGENT, IDM_NO_POINT_CONNECTION,
     {{ValueIndex::MinimumX, 1e7}, {ValueIndex::MaximumX, 1e7 + 1}, {ValueIndex::SonarWidth, 1e12}, {ValueIndex::A, 1e6}}, 4, 1},
    {"alternating-cosecant", IDM_COSECANT, IDM_CONNECTED_DOTS,
     {{ValueIndex::MinimumX, -1e8}, {ValueIndex::XTickMarkFrequency, PI / 2}}, 2, 0},
    {"alternating-cotangent-b90", IDM_COTANGENT, IDM_CONNECTED_DOTS, {{ValueIndex::B, 90}, {ValueIndex::MaximumX, 1e7}}, 2, 0},
    {"alternating-far-left", IDM_COSECANT, IDM_CONNECTED_DOTS,
     {{ValueIndex::MinimumX, -2.294996179192018e89}, {ValueIndex::MaximumX, 9.1}, {ValueIndex::XTickMarkFrequency, PI / 2}}, 3, 0},
    {"tangent-b1e4-points", IDM_TANGENT, IDM_NO_POINT_CONNECTION,
     {{ValueIndex::B, 1e4}, {ValueIndex::XTickMarkFrequency, 1e-4}}, 2, 0},
    {"tangent-b1e9-tick-1e-9", IDM_TANGENT, IDM_CONNECTED_DOTS, {{ValueIndex::B, 1e9}, {ValueIndex::XTickMarkFrequency, 1e-9}}, 2, 1},
    {"secant-b1e5-far", IDM_SECANT, IDM_CONNECTED_DOTS,
     {{ValueIndex::B, 1e5}, {ValueIndex::MinimumX, -1e9}, {ValueIndex::MaximumX, -1e9 + 100}, {ValueIndex::XTickMarkFrequency, 1e-5}}, 4, 1},
    {"cosecant-slow-arguments", IDM_COSECANT, IDM_NO_POINT_CONNECTION,
     {{ValueIndex::B, 3e7}, {ValueIndex::MinimumX, -1e6}, {ValueIndex::XTickMarkFrequency, 1e-3}}, 3, 1},
    {"steep-tiny-tick-sonar", IDM_TANGENT, IDM_CONNECTED_DOTS,
     {{ValueIndex::A, 1e6}, {ValueIndex::XTickMarkFrequency, 1e-12}, {ValueIndex::SonarWidth, 50}}, 3, 1},
};

GraphSettings SceneSettings(const Scene& scene)
{
    GraphSettings settings{};
    MakeDefaultSettings(settings);
    settings.graphMethod = scene.function;
    settings.connectMethod = scene.connect;
    settings.pointSonar = scene.sonar;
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
    for (const Scene& scene : HOSTILE_SCENES) {
        benchmark::RegisterBenchmark(("Hostile/" + std::string(scene.name) + "/640x480").c_str(), Draw, scene,
                                     Size{640, 480})
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
