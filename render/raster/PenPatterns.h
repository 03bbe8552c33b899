// Cosmetic pen patterns as GDI draws them, counted in pixels along a line's
// major axis: `onLength` pixels in the pen colour, then the rest of `period`
// in the background colour.
#pragma once

#include <cstdint>

#include "render/DrawingSurface.h"

struct PenPattern {
    PenStyle style;
    uint32_t onLength;
    uint32_t period;
};

inline constexpr PenPattern PEN_PATTERNS[] = {
    {PenStyle::Solid, 1, 1},
    {PenStyle::Dash, 18, 24},
    {PenStyle::Dot, 3, 6},
};

// The pattern of a style the surfaces make (the solid one for any other).
inline const PenPattern& PatternOf(PenStyle style)
{
    for (const PenPattern& pattern : PEN_PATTERNS) {
        if (pattern.style == style)
            return pattern;
    }
    return PEN_PATTERNS[0];
}

// Where the pattern stands `steps` pixels after `position`.
inline uint32_t PatternAfter(const PenPattern& pattern, uint32_t position, uint64_t steps)
{
    // A solid pen's pattern is one pixel long: its position is always 0.
    if (pattern.period == 1)
        return 0;
    return static_cast<uint32_t>((position + steps % pattern.period) % pattern.period);
}
