// curvello-bench: DrawGraph on the raster surface, scene by scene and size by
// size, against the cost of filling the same surface once; the same drawings
// recorded and played back band by band; writing the PNG file; and our sine and
// cosine against glibc's.
#include <benchmark/benchmark.h>

#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "model/CommandIds.h"
#include "model/GraphSettings.h"
#include "model/SineCosine.h"
#include "render/DisplayList.h"
#include "render/GraphPainter.h"
#include "render/Png.h"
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

// Drawn at once on the whole surface.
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

// Recorded, then played back on the whole surface a band at a time.
void DrawInBands(benchmark::State& state, const Scene& scene, Size size)
{
    RasterSurface surface(size.width, size.height);
    const GraphSettings settings = SceneSettings(scene);
    for (auto _ : state) {
        DisplayList list(size.width, size.height);
        DrawGraph(list, 0, 0, size.width, size.height, settings);
        surface.PlayBackInBands(list, CacheBandRows(size.width));
        benchmark::DoNotOptimize(surface.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

// Recorded, then played back on one band that moves down the picture, as
// curvello-render draws: the picture is never held whole.
void DrawBanded(benchmark::State& state, const Scene& scene, Size size)
{
    const GraphSettings settings = SceneSettings(scene);
    const int32_t rows = CacheBandRows(size.width);
    RasterSurface band = RasterSurface::Band(size.width, size.height, rows);
    for (auto _ : state) {
        DisplayList list(size.width, size.height);
        DrawGraph(list, 0, 0, size.width, size.height, settings);
        DisplayList::Bands bands(list);
        const bool covered = list.CoversPicture();
        for (int32_t top = 0; top < size.height; top += rows) {
            band.MoveBand(top);
            if (!covered)
                band.Fill(0);
            band.PlayBack(list, bands.Next(top, top + band.BandRows()));
            benchmark::DoNotOptimize(band.Row(top));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

// Writes the rows of a drawn surface as PNG to `file`.
bool WriteSurface(std::FILE* file, const RasterSurface& surface, const std::vector<uint32_t>& colors,
                  const PngCompression& compression)
{
    PngRowWriter writer;
    const bool opened = writer.Open(file, nullptr, surface.Width(), surface.Height(), colors, compression);
    const bool rows = opened && writer.WriteRows(surface.Row(0), surface.Height());
    return writer.Close() && rows;
}

// The PNG of a scene, drawn beforehand, written to /dev/null; the size of the
// file as a counter.
void WritePngFile(benchmark::State& state, const Scene& scene, Size size, PngCompression compression)
{
    const GraphSettings settings = SceneSettings(scene);
    RasterSurface surface(size.width, size.height);
    DisplayList list(size.width, size.height);
    DrawGraph(list, 0, 0, size.width, size.height, settings);
    surface.PlayBackInBands(list, CacheBandRows(size.width));
    const std::vector<uint32_t> colors = ColorsOfDrawing(list, 0);

    std::FILE* sized = std::tmpfile();
    if (sized == nullptr || !WriteSurface(sized, surface, colors, compression)) {
        state.SkipWithError("cannot write");
        return;
    }
    state.counters["bytes"] = static_cast<double>(std::ftell(sized));
    std::fclose(sized);
    std::FILE* null = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        std::rewind(null);
        benchmark::DoNotOptimize(WriteSurface(null, surface, colors, compression));
    }
    std::fclose(null);
    state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

// The same 4,000 arguments for both sines, of random sign: |u| uniform up to 1e5,
// log-uniform from 1e5 to 1e15, uniform up to 1e300 (as the wide-range scene's).
struct SineRange {
    const char* name;
    double low;
    double high;
    bool logarithmic;
};
constexpr SineRange SINE_RANGES[] = {
    {"up-to-1e5", 0, 1e5, false}, {"1e5-to-1e15", 1e5, 1e15, true}, {"up-to-1e300", 0, 1e300, false}};
constexpr int SINE_ARGUMENTS = 4000;

std::vector<double> SineArguments(const SineRange& range)
{
    std::mt19937_64 generator(20261225);
    std::vector<double> arguments;
    for (int i = 0; i < SINE_ARGUMENTS; ++i) {
        const double t = static_cast<double>(generator() >> 11) * 0x1p-53;
        const double magnitude = range.logarithmic
                                     ? std::pow(10.0, std::log10(range.low) + t * std::log10(range.high / range.low))
                                     : range.low + t * (range.high - range.low);
        arguments.push_back((generator() & 1) != 0 ? -magnitude : magnitude);
    }
    return arguments;
}

// Ours: both from one call. Items are arguments.
void SineOurs(benchmark::State& state, const SineRange& range)
{
    const std::vector<double> arguments = SineArguments(range);
    for (auto _ : state) {
        for (double u : arguments) {
            const SineCosine both = SineAndCosine(u);
            benchmark::DoNotOptimize(both.sine);
            benchmark::DoNotOptimize(both.cosine);
        }
    }
    state.SetItemsProcessed(state.iterations() * SINE_ARGUMENTS);
}

// glibc's sin plus cos, as EvaluateGraph called them before.
void SineGlibc(benchmark::State& state, const SineRange& range)
{
    const std::vector<double> arguments = SineArguments(range);
    for (auto _ : state) {
        for (double u : arguments) {
            benchmark::DoNotOptimize(std::sin(u));
            benchmark::DoNotOptimize(std::cos(u));
        }
    }
    state.SetItemsProcessed(state.iterations() * SINE_ARGUMENTS);
}

std::string SizeName(Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

// The row filters, zlib strategies and levels tried for the PNG output.
struct Named {
    const char* name;
    int value;
};
constexpr Named FILTERS[] = {{"none", PNG_FILTER_NONE}, {"up", PNG_FILTER_UP}, {"all", PNG_ALL_FILTERS}};
constexpr Named STRATEGIES[] = {
    {"default", Z_DEFAULT_STRATEGY}, {"filtered", Z_FILTERED}, {"rle", Z_RLE}, {"huffman", Z_HUFFMAN_ONLY}};
constexpr int LEVELS[] = {1, 6, 9};
// The scenes the choice was measured on: the default, and the two that hold
// most lines.
constexpr const Scene* CHOICE_SCENES[] = {&SCENES[0], &SCENES[5], &SCENES[6]};

}  // namespace

int main(int argc, char** argv)
{
    for (const Size& size : SIZES) {
        benchmark::RegisterBenchmark(("Fill/" + SizeName(size)).c_str(), Fill, size)->Unit(benchmark::kMillisecond);
        for (const Scene& scene : SCENES) {
            const std::string name = std::string(scene.name) + "/" + SizeName(size);
            benchmark::RegisterBenchmark(("DrawGraph/" + name).c_str(), Draw, scene, size)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("InBands/" + name).c_str(), DrawInBands, scene, size)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Banded/" + name).c_str(), DrawBanded, scene, size)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("Png/" + SizeName(size)).c_str(), WritePngFile, SCENES[0], size,
                                     PNG_COMPRESSION)
            ->Unit(benchmark::kMillisecond);
    }
    // Png choices: PngChoice/FILTER-STRATEGY-LEVEL/SCENE/WxH, at zlib's
    // default memory level 8; PngMemory/LEVEL/SCENE/WxH for the chosen rest.
    for (const Scene* scene : CHOICE_SCENES) {
        for (int memoryLevel : {1, 2, 4, 8, 9}) {
            PngCompression compression = PNG_COMPRESSION;
            compression.memoryLevel = memoryLevel;
            benchmark::RegisterBenchmark(("PngMemory/" + std::to_string(memoryLevel) + "/" + scene->name + "/" +
                                          SizeName(SIZES[1]))
                                             .c_str(),
                                         WritePngFile, *scene, SIZES[1], compression)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const Size& size : {SIZES[1], SIZES[2]}) {
        for (const Scene* scene : CHOICE_SCENES) {
            for (const Named& filter : FILTERS) {
                for (const Named& strategy : STRATEGIES) {
                    for (int level : LEVELS) {
                        const std::string name = std::string("PngChoice/") + filter.name + "-" + strategy.name + "-" +
                                                 std::to_string(level) + "/" + scene->name + "/" + SizeName(size);
                        benchmark::RegisterBenchmark(name.c_str(), WritePngFile, *scene, size,
                                                     PngCompression{filter.value, strategy.value, level, 8})
                            ->Unit(benchmark::kMillisecond);
                    }
                }
            }
        }
    }
    for (const SineRange& range : SINE_RANGES) {
        benchmark::RegisterBenchmark((std::string("Sine/ours/") + range.name).c_str(), SineOurs, range)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Sine/glibc/") + range.name).c_str(), SineGlibc, range)
            ->Unit(benchmark::kMicrosecond);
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
