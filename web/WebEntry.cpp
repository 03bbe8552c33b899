// What the page calls in the module: the page's three records (the graph
// shown, and the Grid Properties dialog's working copy and backup), reading
// and writing their fields, parsing their value texts, drawing one into an
// RGBA buffer, the graph in words, the code page's character for a UTF-16
// unit, and the settings key as a registry export file both ways.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "model/GraphSettings.h"
#include "model/ValueTexts.h"
#include "render/BandPlayer.h"
#include "render/DisplayList.h"
#include "render/GraphPainter.h"
#include "render/RasterSurface.h"
#include "app/GraphDescription.h"
#include "app/RegistryExportLines.h"
#include "app/RegistryExportSettings.h"
#include "web/RegistryText.h"

namespace {

// 0: graphSettings, 1: editSettings, 2: backupSettings.
GraphSettings records[3];
// The last picture drawn, as the RGBA bytes a canvas takes, kept for the
// next redraw of its size; none when the last size asked did not fit.
std::optional<RasterSurface> picture;
std::string description;
std::string exportText;
std::string errorText;
std::string warningText;

GraphSettings& Record(int32_t which)
{
    return records[which >= 0 && which < 3 ? which : 0];
}

// The record's whole-number fields by their number, which FIELD in
// web/site/commands.js gives by name (the web tests hold the two alike).
int32_t GraphSettings::*const INT_FIELDS[] = {&GraphSettings::gridLines, &GraphSettings::connectMethod,
                                              &GraphSettings::graphMethod, &GraphSettings::pointSonar};

int32_t* IntField(GraphSettings& s, int32_t field)
{
    return &(s.*INT_FIELDS[field >= 0 && field < std::ssize(INT_FIELDS) ? field : 0]);
}

void Defaults(GraphSettings& s)
{
    s = GraphSettings{};
    MakeDefaultSettings(s);
    ParseValueTexts(s);
}

struct Start {
    Start()
    {
        for (GraphSettings& s : records)
            Defaults(s);
    }
} start;

// Room the drawing of a picture takes beside its pixels (the display list
// and the painter's tables), and more.
constexpr size_t DRAWING_ROOM = size_t{4} << 20;

// A picture of width x height, the one kept when of that size already;
// false, none kept, when it does not fit in the module's memory. The room is
// tried with malloc first, since the surface's own allocation would abort.
bool KeepPicture(int32_t width, int32_t height)
{
    if (picture && picture->Width() == width && picture->Height() == height)
        return true;
    picture.reset();
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (bytes > SIZE_MAX - DRAWING_ROOM)
        return false;
    void* room = std::malloc(bytes + DRAWING_ROOM);
    if (room == nullptr)
        return false;
    std::free(room);
    picture.emplace(width, height);
    picture->WriteOpaqueRgba();
    return true;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void CurvelloDefaults(int32_t which)
{
    Defaults(Record(which));
}
EMSCRIPTEN_KEEPALIVE void CurvelloCopy(int32_t from, int32_t to)
{
    Record(to) = Record(from);
}

// field: the number of one of INT_FIELDS.
EMSCRIPTEN_KEEPALIVE int32_t CurvelloGetField(int32_t which, int32_t field)
{
    return *IntField(Record(which), field);
}
EMSCRIPTEN_KEEPALIVE void CurvelloSetField(int32_t which, int32_t field, int32_t value)
{
    *IntField(Record(which), field) = value;
}
// A function code with its name in functionName; another code leaves the name.
EMSCRIPTEN_KEEPALIVE void CurvelloSetGraphMethod(int32_t which, int32_t code)
{
    GraphSettings& s = Record(which);
    if (const char* name = FunctionName(code))
        std::snprintf(s.functionName, sizeof s.functionName, "%s", name);
    s.graphMethod = code;
}
EMSCRIPTEN_KEEPALIVE const char* CurvelloFunctionName(int32_t which)
{
    return Record(which).functionName;
}

EMSCRIPTEN_KEEPALIVE uint32_t CurvelloGetColor(int32_t which, int32_t element)
{
    return Record(which).colors[element & 7];
}
EMSCRIPTEN_KEEPALIVE void CurvelloSetColor(int32_t which, int32_t element, uint32_t color)
{
    Record(which).colors[element & 7] = color;
}

EMSCRIPTEN_KEEPALIVE const char* CurvelloGetText(int32_t which, int32_t index)
{
    return Record(which).valueTexts[index >= 0 && index < VALUE_COUNT ? index : 0];
}
// At most 49 characters are kept, as the dialog's boxes take.
EMSCRIPTEN_KEEPALIVE void CurvelloSetText(int32_t which, int32_t index, const char* text)
{
    if (index < 0 || index >= VALUE_COUNT)
        return;
    std::snprintf(Record(which).valueTexts[index], VALUE_TEXT_SIZE, "%s", text);
}
// The registry's names of the values and colours, which curvello-render's
// --value and --color and the page's links take (null past the last).
EMSCRIPTEN_KEEPALIVE const char* CurvelloValueName(int32_t index)
{
    return index >= 0 && index < VALUE_COUNT ? LookUpString(VALUE_NAME_STRING + index) : nullptr;
}
EMSCRIPTEN_KEEPALIVE const char* CurvelloColorName(int32_t index)
{
    return index >= 0 && index < COLOR_ELEMENT_COUNT ? LookUpString(COLOR_NAME_STRING + index) : nullptr;
}
EMSCRIPTEN_KEEPALIVE double CurvelloGetValue(int32_t which, int32_t index)
{
    return Record(which).values[index >= 0 && index < VALUE_COUNT ? index : 0];
}
EMSCRIPTEN_KEEPALIVE void CurvelloSetValue(int32_t which, int32_t index, double value)
{
    if (index >= 0 && index < VALUE_COUNT)
        Record(which).values[index] = value;
}
EMSCRIPTEN_KEEPALIVE void CurvelloParseValueTexts(int32_t which)
{
    ParseValueTexts(Record(which));
}

// The record drawn by the painter on a width x height raster, as RGBA bytes
// row by row from the top; null when the size is none or the picture does
// not fit in the module's memory. The drawing is played back a band of rows
// at a time, as the renderer writes its PNG, each band in place in the
// picture. The picture is kept for the next redraw and made anew only when
// the size changes: the page hands the canvas a view of it.
EMSCRIPTEN_KEEPALIVE const uint32_t* CurvelloDraw(int32_t which, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0 || static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > SIZE_MAX / 4)
        return nullptr;
    if (!KeepPicture(width, height))
        return nullptr;
    DisplayList list(width, height);
    DrawGraph(list, 0, 0, width, height, Record(which));
    // Bands twice the renderer's, which stay in the cache while drawn here
    // too and clip each line that crosses them half as often (the quickest
    // of one to eight times in tests/web/bench.js, with the background's
    // fill the browser's memory.fill).
    PlayBands(list, *picture, BandPlayback{CacheBandRows(width) * 2, BandStart::FilledUnlessCovered, 0}, nullptr);
    return picture->Pixels().data();
}

// The graph in words, as the program gives it to a screen reader.
EMSCRIPTEN_KEEPALIVE const char* CurvelloDescription(int32_t which)
{
    description = DescribeGraph(Record(which));
    return description.c_str();
}

// The code page 1252 byte that the registry's ANSI calls make of a UTF-16
// code unit: its own, its best fit, or '?'.
EMSCRIPTEN_KEEPALIVE int32_t CurvelloAnsiOfUnit(int32_t unit)
{
    bool exact = false;
    return static_cast<unsigned char>(AnsiOfUnit(static_cast<char16_t>(unit), exact));
}

// The record as an export file of the settings key, with the window placement given.
EMSCRIPTEN_KEEPALIVE const char* CurvelloExport(int32_t which, int32_t x, int32_t y, int32_t width, int32_t height)
{
    StoredSettings stored{{x, y, width, height}, Record(which)};
    exportText = RegistryExportText(stored);
    return exportText.c_str();
}

// Reads an export file's bytes into the record as the program loads its key:
// the defaults, each value of the right name, type and size over them, the
// value texts parsed. 0 with CurvelloError's message, the record unchanged,
// when the file cannot be read or holds no key of the program; the lines that
// regedit skips are skipped, one line each in CurvelloWarnings.
EMSCRIPTEN_KEEPALIVE int32_t CurvelloImport(int32_t which, const char* name, const char* bytes, int32_t length)
{
    GraphSettings loaded{};
    std::vector<std::string> skipped;
    warningText.clear();
    if (!LoadExportedSettings(name, std::string(bytes, static_cast<size_t>(length)), loaded, errorText, skipped))
        return 0;
    for (const std::string& line : skipped)
        warningText += (warningText.empty() ? "" : "\n") + line;
    ParseValueTexts(loaded);
    Record(which) = loaded;
    return 1;
}
EMSCRIPTEN_KEEPALIVE const char* CurvelloError()
{
    return errorText.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* CurvelloWarnings()
{
    return warningText.c_str();
}

}  // extern "C"
