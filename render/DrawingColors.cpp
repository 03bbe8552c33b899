/*
 * Lists the distinct colours a recorded drawing may use, starting with the fill, in one pass over
 * its entries; a colour counts even if later drawing hides it.
 */
#include "render/DrawingColors.h"

#include <algorithm>

#include "render/RasterFont.h"

std::vector<uint32_t> ColorsOfDrawing(const DisplayList& list, uint32_t fill)
{
    std::vector<uint32_t> colors{fill};
    auto add = [&](uint32_t color) {
        // Growth stops at 257 colours, which tells the caller there are more than 256 and keeps
        // this linear search short.
        if (colors.size() <= 256 && std::find(colors.begin(), colors.end(), color) == colors.end())
            colors.push_back(color);
    };
    for (const DisplayEntry& entry : list.Entries()) {
        switch (entry.kind) {
        case DisplayEntry::Kind::Rectangle:
            add(entry.rectangle.brush);
            [[fallthrough]];
        case DisplayEntry::Kind::Line:
        case DisplayEntry::Kind::Columns:
            add(entry.color);
            if (entry.style != PenStyle::Solid)
                add(entry.background);
            break;
        case DisplayEntry::Kind::Pixel:
            add(entry.color);
            break;
        case DisplayEntry::Kind::Text:
            add(entry.background);
            add(RASTER_TEXT_COLOR);
            break;
        }
    }
    return colors;
}
