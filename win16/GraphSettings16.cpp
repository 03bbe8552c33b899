// The 16-bit record: widening, narrowing, and the common operations on it.
#include "win16/GraphSettings16.h"

#include <cstring>

#include "model/ValueTexts.h"
#include "render/GraphPainter.h"

namespace {

// The fields that both records share, in the same types.
template <class To, class From>
void CopyCommonFields(To& to, const From& from)
{
    // Each size is the destination's, and memcpy checks neither type nor source length, so these
    // arrays must stay identical in both records. The four integers are left out because their
    // widths differ.
    std::memcpy(to.functionName, from.functionName, sizeof to.functionName);
    std::memcpy(to.colors, from.colors, sizeof to.colors);
    std::memcpy(to.values, from.values, sizeof to.values);
    std::memcpy(to.valueTexts, from.valueTexts, sizeof to.valueTexts);
}

}  // namespace

// Numbers from -32768 to 32767 come back unchanged; others wrap: 40000 gives -25536 and 65536
// gives 0.
int16_t LowWord(int32_t v)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFFu));
}

GraphSettings Widened(const GraphSettings16& s)
{
    GraphSettings wide{};
    CopyCommonFields(wide, s);
    // Assignment extends the sign, so -1 stays -1 and narrowing again restores the same field.
    wide.gridLines = s.gridLines;
    wide.pointSonar = s.pointSonar;
    wide.connectMethod = s.connectMethod;
    wide.graphMethod = s.graphMethod;
    return wide;
}

GraphSettings16 Narrowed(const GraphSettings& s)
{
    GraphSettings16 narrow{};
    CopyCommonFields(narrow, s);
    narrow.gridLines = LowWord(s.gridLines);
    narrow.pointSonar = LowWord(s.pointSonar);
    narrow.connectMethod = LowWord(s.connectMethod);
    narrow.graphMethod = LowWord(s.graphMethod);
    return narrow;
}

// The whole record is replaced; nothing it held before survives.
void MakeDefaultSettings(GraphSettings16& s)
{
    GraphSettings wide;
    MakeDefaultSettings(wide, EDITION_16);
    s = Narrowed(wide);
}

// Only values and texts are copied back from the widened record, so the integers, colours and
// function name of `s` stay as they were.
void ParseValueTexts(GraphSettings16& s)
{
    GraphSettings wide = Widened(s);
    ParseValueTexts(wide);
    // Parsing may rewrite a text into its normal form.
    std::memcpy(s.values, wide.values, sizeof s.values);
    std::memcpy(s.valueTexts, wide.valueTexts, sizeof s.valueTexts);
}

void DrawGraph(DrawingSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
               const GraphSettings16& settings)
{
    // The widened argument selects the common record's overload; passing `settings` itself would
    // call this function again.
    DrawGraph(surface, left, top, right, bottom, Widened(settings), EDITION_16);
}
