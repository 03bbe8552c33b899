// curvello-bench: DrawGraph on the raster surface, scene by scene and size by
// size, against the cost of filling the same surface once; the same drawings
// recorded and played back band by band; writing the PNG file; and our sine and
// cosine against glibc's.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/GraphSettings.h"
#include "model/sine/SineCosine.h"
#include "render/BandPlayer.h"
#include "render/DisplayList.h"
#include "render/DrawingColors.h"
#include "render/GraphPainter.h"
#include "render/Png.h"
#include "render/RasterSurface.h"
#include "render/vector/PdfCanvas.h"
#include "render/vector/PostScriptCanvas.h"
#include "render/vector/SvgCanvas.h"
#include "render/vector/VectorPicture.h"
#include "tests/support/HardScenes.h"

namespace {

struct Size {
    int32_t width;
    int32_t height;
};

// A window, a full-HD screen, an A4 page at 600 dpi.
constexpr Size SIZES[] = {{640, 480}, {1920, 1080}, {4960, 7016}};

// The scenes timed at every size and in every way of drawing; the other hard
// scenes are timed once, at 640x480 or the area they were found at.
constexpr const char* EVERY_SIZE_SCENES[] = {
    "sine-connected", "tangent-connected", "sine-unconnected", "cotangent-none",
    "far-range",      "tiny-tick",         "wide-range",       "steep"};

bool TimedAtEverySize(const HardScene& scene)
{
    for (const char* name : EVERY_SIZE_SCENES) {
        if (std::string_view(scene.name) == name)
            return true;
    }
    return false;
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
void Draw(benchmark::State& state, const HardScene& scene, Size size)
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
void DrawInBands(benchmark::State& state, const HardScene& scene, Size size)
{
    RasterSurface surface(size.width, size.height);
    const GraphSettings settings = SceneSettings(scene);
    for (auto _ : state) {
        DisplayList list(size.width, size.height);
        DrawGraph(list, 0, 0, size.width, size.height, settings);
        PlayBackInBands(list, surface, CacheBandRows(size.width));
        benchmark::DoNotOptimize(surface.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

// Recorded, then played back on one band that moves down the picture, as
// curvello-render draws: the picture is never held whole.
void DrawBanded(benchmark::State& state, const HardScene& scene, Size size)
{
    const GraphSettings settings = SceneSettings(scene);
    const int32_t rows = CacheBandRows(size.width);
    RasterSurface band = RasterSurface::Band(size.width, size.height, rows);
    for (auto _ : state) {
        DisplayList list(size.width, size.height);
        DrawGraph(list, 0, 0, size.width, size.height, settings);
        PlayBands(list, band, BandPlayback{rows, BandStart::FilledUnlessCovered, 0}, [](const RasterSurface& done) {
            benchmark::DoNotOptimize(done.Row(done.BandTop()));
            benchmark::ClobberMemory();
            return true;
        });
    }
    state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

enum class VectorKind {
    Svg,
    Pdf,
    Eps
};

// The shapes of a recorded drawing written as SVG, PDF or EPS to `file`.
bool WriteVectorFile(std::FILE* file, const DisplayList& list, VectorKind kind)
{
    if (kind == VectorKind::Svg) {
        SvgCanvas canvas(file, list.Width(), list.Height(), 96);
        PaintDisplayList(list, canvas);
        return canvas.Finish();
    }
    if (kind == VectorKind::Pdf) {
        PdfCanvas canvas(file, list.Width(), list.Height(), 96, nullptr);
        PaintDisplayList(list, canvas);
        return canvas.Finish();
    }
    PostScriptCanvas canvas(file, list.Width(), list.Height(), 96, nullptr);
    PaintDisplayList(list, canvas);
    return canvas.Finish();
}

// Writes a file once to a temporary file for its size (the "bytes" counter),
// then times writing it to /dev/null; items are pixels.
template <typename Write>
void TimeWrites(benchmark::State& state, Size size, Write write)
{
    std::FILE* sized = std::tmpfile();
    if (sized == nullptr || !write(sized)) {
        state.SkipWithError("cannot write");
        return;
    }
    state.counters["bytes"] = static_cast<double>(std::ftell(sized));
    std::fclose(sized);
    std::FILE* null = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        std::rewind(null);
        benchmark::DoNotOptimize(write(null));
    }
    std::fclose(null);
    state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

// The vector file of a scene, recorded beforehand, written to /dev/null (as
// Png writes a drawn picture); the size of the file as a counter.
void WriteVector(benchmark::State& state, const HardScene& scene, Size size, VectorKind kind)
{
    const GraphSettings settings = SceneSettings(scene);
    DisplayList list(size.width, size.height);
    DrawGraph(list, 0, 0, size.width, size.height, settings);
    TimeWrites(state, size, [&](std::FILE* file) { return WriteVectorFile(file, list, kind); });
}

// Writes the rows of a drawn surface as PNG to `file`.
bool WriteSurface(std::FILE* file, const RasterSurface& surface, const std::vector<uint32_t>& colors,
                  const PngCompression& compression)
{
    PngFileWriter writer;
    const bool opened = writer.Open(file, nullptr, surface.Width(), surface.Height(), colors, compression);
    const bool rows = opened && writer.WriteRows(surface.Row(0), surface.Height());
    return writer.Close() && rows;
}

// The PNG of a scene, drawn beforehand, written to /dev/null; the size of the
// file as a counter.
void WritePngFile(benchmark::State& state, const HardScene& scene, Size size, PngCompression compression)
{
    const GraphSettings settings = SceneSettings(scene);
    RasterSurface surface(size.width, size.height);
    DisplayList list(size.width, size.height);
    DrawGraph(list, 0, 0, size.width, size.height, settings);
    PlayBackInBands(list, surface, CacheBandRows(size.width));
    const std::vector<uint32_t> colors = ColorsOfDrawing(list, 0);

    TimeWrites(state, size, [&](std::FILE* file) { return WriteSurface(file, surface, colors, compression); });
}

// The same 4,000 arguments for every sine, of random sign: |u| uniform below 1
// (where a curve's arguments mostly lie), up to 1e5, log-uniform from 1e5 to
// 1e15, uniform up to 1e300 (as the wide-range scene's).
struct SineRange {
    const char* name;
    double low;
    double high;
    bool logarithmic;
};
constexpr SineRange SINE_RANGES[] = {{"below-1", 0, 1, false},
                                     {"up-to-1e5", 0, 1e5, false},
                                     {"1e5-to-1e15", 1e5, 1e15, true},
                                     {"up-to-1e300", 0, 1e300, false}};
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

// glibc's sin and cos of one argument, as EvaluateGraph called them before:
// GCC merges the two calls into one of glibc's sincos.
void SineGlibcSincos(benchmark::State& state, const SineRange& range)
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

// glibc's sin and cos as two calls, which the function pointers keep apart.
void SineGlibcTwoCalls(benchmark::State& state, const SineRange& range)
{
    const std::vector<double> arguments = SineArguments(range);
    double (*volatile sine)(double) = std::sin;
    double (*volatile cosine)(double) = std::cos;
    for (auto _ : state) {
        for (double u : arguments) {
            benchmark::DoNotOptimize(sine(u));
            benchmark::DoNotOptimize(cosine(u));
        }
    }
    state.SetItemsProcessed(state.iterations() * SINE_ARGUMENTS);
}

std::string SizeName(Size size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The row filters, zlib strategies and levels tried for the PNG output.
struct Named {
    const char* name;
    int value;
};
constexpr Named FILTERS[] = {{"none", PNG_ROW_FILTER_NONE}, {"up", PNG_ROW_FILTER_UP}, {"all", PNG_ROW_FILTERS_ALL}};
constexpr Named STRATEGIES[] = {
    {"default", Z_DEFAULT_STRATEGY}, {"filtered", Z_FILTERED}, {"rle", Z_RLE}, {"huffman", Z_HUFFMAN_ONLY}};
constexpr int LEVELS[] = {1, 6, 9};
// The scenes the choice was measured on: the default, and the two that hold
// most lines.
constexpr const char* CHOICE_SCENES[] = {"sine-connected", "tiny-tick", "wide-range"};

}  // namespace

int main(int argc, char** argv)
{
    for (const Size& size : SIZES) {
        benchmark::RegisterBenchmark(("Fill/" + SizeName(size)).c_str(), Fill, size)->Unit(benchmark::kMillisecond);
        for (const char* sceneName : EVERY_SIZE_SCENES) {
            const HardScene& scene = HardSceneNamed(sceneName);
            const std::string name = std::string(scene.name) + "/" + SizeName(size);
            benchmark::RegisterBenchmark(("DrawGraph/" + name).c_str(), Draw, scene, size)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("InBands/" + name).c_str(), DrawInBands, scene, size)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Banded/" + name).c_str(), DrawBanded, scene, size)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("Png/" + SizeName(size)).c_str(), WritePngFile, HardSceneNamed("sine-connected"),
                                     size, PNG_COMPRESSION)
            ->Unit(benchmark::kMillisecond);
        for (const auto& [prefix, kind] : {std::pair{"Svg/", VectorKind::Svg}, std::pair{"Pdf/", VectorKind::Pdf},
                                           std::pair{"Eps/", VectorKind::Eps}}) {
            benchmark::RegisterBenchmark((prefix + SizeName(size)).c_str(), WriteVector,
                                         HardSceneNamed("sine-connected"), size, kind)
                ->Unit(benchmark::kMillisecond);
        }
    }
    // Png choices: PngChoice/FILTER-STRATEGY-LEVEL/SCENE/WxH, at zlib's
    // default memory level 8; PngMemory/LEVEL/SCENE/WxH for the chosen rest.
    for (const char* sceneName : CHOICE_SCENES) {
        const HardScene* scene = &HardSceneNamed(sceneName);
        for (int memoryLevel : {1, 2, 4, 8, 9}) {
            PngCompression compression = PNG_COMPRESSION;
            compression.memoryLevel = memoryLevel;
            benchmark::RegisterBenchmark(
                ("PngMemory/" + std::to_string(memoryLevel) + "/" + scene->name + "/" + SizeName(SIZES[1])).c_str(),
                WritePngFile, *scene, SIZES[1], compression)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const Size& size : {SIZES[1], SIZES[2]}) {
        for (const char* sceneName : CHOICE_SCENES) {
            const HardScene* scene = &HardSceneNamed(sceneName);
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
        benchmark::RegisterBenchmark((std::string("Sine/glibc-sincos/") + range.name).c_str(), SineGlibcSincos, range)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Sine/glibc-two-calls/") + range.name).c_str(), SineGlibcTwoCalls,
                                     range)
            ->Unit(benchmark::kMicrosecond);
    }
    // Hostile/: the other hard scenes, each meant to draw within about 50 ms.
    for (const HardScene& scene : HARD_SCENES) {
        if (TimedAtEverySize(scene))
            continue;
        const Size size = scene.area.width > 0 ? Size{scene.area.width, scene.area.height} : Size{640, 480};
        benchmark::RegisterBenchmark(("Hostile/" + std::string(scene.name) + "/" + SizeName(size)).c_str(), Draw, scene,
                                     size)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
