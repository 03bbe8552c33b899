// The record of the 16-bit edition: its four integers are 16 bits wide and
// stand in their own order. The model and the painter read the common record,
// into which this one widens without loss; the 16-bit program holds this one.
#pragma once

#include <cstdint>
#include <type_traits>

#include "model/GraphSettings.h"
#include "render/DrawingSurface.h"

struct GraphSettings16 {
    char functionName[FUNCTION_NAME_SIZE];
    int16_t gridLines;
    int16_t pointSonar;
    int16_t connectMethod;
    int16_t graphMethod;
    uint32_t colors[COLOR_ELEMENT_COUNT];  // COLORREF, 0x00BBGGRR
    double values[VALUE_COUNT];
    char valueTexts[VALUE_COUNT][VALUE_TEXT_SIZE];
};

static_assert(std::is_trivially_copyable_v<GraphSettings16>);
static_assert(std::is_standard_layout_v<GraphSettings16>);

static_assert(GraphRecord<GraphSettings16>);  // Value, ValueText and Color of model/GraphSettings.h

// A 32-bit number as a field of this record holds it: its low 16 bits.
int16_t LowWord(int32_t v);

GraphSettings Widened(const GraphSettings16& s);
// The integers keep their low 16 bits; everything else is copied as it is.
GraphSettings16 Narrowed(const GraphSettings& s);

// The operations of the common record, for this one, with the 16-bit
// edition's defaults and drawing rules.
void MakeDefaultSettings(GraphSettings16& s);
void ParseValueTexts(GraphSettings16& s);
void DrawGraph(DrawingSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
               const GraphSettings16& settings);
