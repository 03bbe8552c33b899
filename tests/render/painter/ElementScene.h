// Colours that tell every element of the picture apart, and the default
// record drawn in them with the grid and the curve off, so that a test finds
// one element's pixels by their colour.
#pragma once

#include <cstdint>
#include <cstring>

#include "model/CommandIds.h"
#include "model/GraphSettings.h"

constexpr uint32_t ASYMPTOTE = 0x000000FE;
constexpr uint32_t AXIS = 0x00101010;
constexpr uint32_t BACKGROUND = 0x00FFFFFF;
constexpr uint32_t GRID_LINE = 0x00808000;
constexpr uint32_t POINT = 0x000000C0;
constexpr uint32_t POINT_CONNECTION = 0x00FF0000;
constexpr uint32_t POINT_SONAR = 0x0000C000;
constexpr uint32_t TICK_MARK = 0x00C000C0;

inline GraphSettings ElementScene()
{
    GraphSettings s{};
    MakeDefaultSettings(s);
    const uint32_t colors[COLOR_ELEMENT_COUNT] = {ASYMPTOTE,        AXIS,        BACKGROUND, GRID_LINE, POINT,
                                                  POINT_CONNECTION, POINT_SONAR, TICK_MARK};
    std::memcpy(s.colors, colors, sizeof colors);
    s.gridLines = 0;
    s.connectMethod = IDM_NO_POINT_CONNECTION;
    return s;
}
