// Fuzz target: the graph of any record (read from the input as GraphInput.h
// describes) drawn into a display list of 1x1 to 300x300 and written as PDF
// and as EPS by our own writers to /dev/null; both must finish.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "render/DisplayList.h"
#include "render/GraphPainter.h"
#include "render/vector/PdfCanvas.h"
#include "render/vector/PostScriptCanvas.h"
#include "tests/fuzz/GraphInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::FILE* const sink = std::fopen("/dev/null", "wb");
    const GraphInput graph = ReadGraphInput(data, size);
    DisplayList list(graph.width, graph.height);
    DrawGraph(list, 0, 0, graph.width, graph.height, graph.settings, *graph.edition);
    PdfCanvas pdf(sink, list.Width(), list.Height(), 96, nullptr);
    PaintDisplayList(list, pdf);
    PostScriptCanvas eps(sink, list.Width(), list.Height(), 300, "1700000000");
    PaintDisplayList(list, eps);
    if (!pdf.Finish() || !eps.Finish())
        __builtin_trap();
    return 0;
}
