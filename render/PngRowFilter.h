// The row filters of PNG: which of them a writer may use, as bits that
// combine, and the filtering of one row, choosing among several the one whose
// bytes sum smallest when read as signed (as libpng chooses).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The bits of the filters a row may take, libpng's values (PNG_FILTER_NONE ...),
// so that the choices measured with libpng keep their meaning.
constexpr int PNG_ROW_FILTER_NONE = 0x08;
constexpr int PNG_ROW_FILTER_SUB = 0x10;
constexpr int PNG_ROW_FILTER_UP = 0x20;
constexpr int PNG_ROW_FILTER_AVERAGE = 0x40;
constexpr int PNG_ROW_FILTER_PAETH = 0x80;
constexpr int PNG_ROW_FILTERS_ALL = 0xF8;

// The filters of an image and what filtering its rows needs between them.
struct PngRowFilter {
    int filters = PNG_ROW_FILTER_NONE;  // the bits, as StartRowFilter left them
    size_t rowBytes = 0;
    size_t pixelBytes = 1;       // the distance to the byte on the left: 1 below 8 bits a pixel
    std::vector<uint8_t> above;  // the row above, unfiltered; zeros above the first
    std::vector<uint8_t> trial;  // a filtered row being tried, its type byte first
    std::vector<uint8_t> best;   // the best filtered row so far
};

// Sets up `filter` for an image, a palette's or RGB: `filters` is a set of
// the bits above, as libpng took it (0 for its default); false for the
// values it refused. One row or one column leaves out the filters that
// would look beyond it.
bool StartRowFilter(PngRowFilter& filter, int filters, bool palette, size_t rowBytes, size_t pixelBytes, int32_t width,
                    int32_t height);

// Filters the row at `row` + 1 (rowBytes long; row[0] is 0, the type of no
// filter) and returns the type byte and filtered bytes to compress: `row`
// itself when unfiltered. The row becomes the one above the next.
const uint8_t* FilterRow(PngRowFilter& filter, const uint8_t* row);
