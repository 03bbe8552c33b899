// The hard scenes: settings under which the painter once ran for seconds or
// without end, and others made to work its searches hardest, with the
// everyday scenes beside them. The bench times them, the painter's tests draw
// each with their work bounded by the pixels, and tests/fuzz/seeds.py reads
// this table to write the fuzz seeds: keep every row a braced record as
// below, its values literals or expressions of PI_VALUE, INFINITY and NAN.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/CommandIds.h"
#include "model/Edition.h"
#include "model/GraphSettings.h"
#include "model/ValueTexts.h"

struct SceneValue {
    ValueIndex index;
    double value;
};

// The drawing area a scene was found at; 0 x 0 where any area shows it.
struct SceneArea {
    int32_t width;
    int32_t height;
};

// The default record but for these fields.
struct HardScene {
    const char* name;
    int32_t function;
    int32_t connect;
    int32_t sonar;
    std::vector<SceneValue> values;
    SceneArea area{0, 0};
};

// clang-format off
inline const HardScene HARD_SCENES[] = {
    // Everyday scenes, and the first hard ones: the bench times these at
    // every size and in every way of drawing.
    {"sine-connected", IDM_SINE, IDM_CONNECTED_DOTS, 0, {}},
    {"tangent-connected", IDM_TANGENT, IDM_CONNECTED_DOTS, 0, {}},
    {"sine-unconnected", IDM_SINE, IDM_UNCONNECTED_DOTS, 0, {}},
    {"cotangent-none", IDM_COTANGENT, IDM_NO_POINT_CONNECTION, 0, {}},
    {"far-range", IDM_SINE, IDM_CONNECTED_DOTS, 0, {{ValueIndex::MinimumX, 1e6}, {ValueIndex::MaximumX, 1000001}}},
    {"tiny-tick", IDM_SINE, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::XTickMarkFrequency, 1e-12}, {ValueIndex::YTickMarkFrequency, 1e-12}}},
    {"wide-range", IDM_SINE, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MaximumX, 1e300}, {ValueIndex::XTickMarkFrequency, 1}}},
    {"steep", IDM_TANGENT, IDM_CONNECTED_DOTS, 0, {{ValueIndex::A, 1e6}}},

    // The literal loops never end on the range at 1e22 and the tick of 1e-19
    // (the last column holds only the last multiple, and the next search
    // started past the end) and take from seconds to minutes on the rows
    // that follow them.
    {"range-at-1e22", IDM_SINE, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MinimumX, 1e22}, {ValueIndex::MaximumX, 1.0000000000000002e22}}},
    {"range-at-1e22-none", IDM_SINE, IDM_NO_POINT_CONNECTION, 0,
     {{ValueIndex::MinimumX, 1e22}, {ValueIndex::MaximumX, 1.0000000000000002e22}}},
    {"tick-1e-19-connected", IDM_SINE, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MinimumX, 1}, {ValueIndex::MaximumX, 1.0000000000000002}, {ValueIndex::XTickMarkFrequency, 1e-19}}},
    {"tick-1e-19", IDM_SINE, IDM_NO_POINT_CONNECTION, 0,
     {{ValueIndex::MinimumX, 1}, {ValueIndex::MaximumX, 1.0000000000000002}, {ValueIndex::XTickMarkFrequency, 1e-19}}},
    // The point budget grew with Sonar Width although sonar is off.
    {"wide-sonar-off-1e9", IDM_COTANGENT, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MaximumX, 1e9}, {ValueIndex::SonarWidth, 1e12}}},
    {"wide-sonar-off-1e11", IDM_COTANGENT, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MaximumX, 1e11}, {ValueIndex::SonarWidth, 1e12}}},
    // The limit of literal points grew with the sonar reach.
    {"wide-sonar-on-1e7", IDM_SINE, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::MaximumX, 1e7}, {ValueIndex::SonarWidth, 1e12}}},
    {"wide-sonar-on-1e8", IDM_SINE, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::MaximumX, 1e8}, {ValueIndex::SonarWidth, 1e12}}},
    {"wide-sonar-far-right", IDM_TANGENT, IDM_NO_POINT_CONNECTION, 1,
     {{ValueIndex::MinimumX, 1e7}, {ValueIndex::MaximumX, 1e7 + 1}, {ValueIndex::SonarWidth, 1e12},
      {ValueIndex::A, 1e6}}},
    {"wide-sonar-far-right-sine", IDM_SINE, IDM_NO_POINT_CONNECTION, 1,
     {{ValueIndex::MinimumX, 1e7}, {ValueIndex::MaximumX, 1e7 + 1}, {ValueIndex::SonarWidth, 1e12}}},
    // Samples alternate between asymptote and curve, so that the pen goes
    // down again in every other sample of each column.
    {"alternating-cosecant", IDM_COSECANT, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MinimumX, -1e8}, {ValueIndex::XTickMarkFrequency, PI_VALUE / 2}}},
    {"alternating-cotangent-b90", IDM_COTANGENT, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::B, 90}, {ValueIndex::MaximumX, 1e7}}},
    {"alternating-far-left", IDM_COSECANT, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MinimumX, -2.294996179192018e89}, {ValueIndex::MaximumX, 9.1},
      {ValueIndex::XTickMarkFrequency, PI_VALUE / 2}}},
    // Samples 20 pi apart near 1e12 lie within a few ulps of the asymptotes,
    // defined or not by rounding alone, in no regular order.
    {"cotangent-20p-to-1e12", IDM_COTANGENT, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MaximumX, 1e12}, {ValueIndex::XTickMarkFrequency, 20 * PI_VALUE}}},
    // Many asymptotes per column, and arguments that are slow to reduce.
    {"tangent-b1e4-points", IDM_TANGENT, IDM_NO_POINT_CONNECTION, 0,
     {{ValueIndex::B, 1e4}, {ValueIndex::XTickMarkFrequency, 1e-4}}},
    {"tangent-b1e9-tick-1e-9", IDM_TANGENT, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::B, 1e9}, {ValueIndex::XTickMarkFrequency, 1e-9}}},
    {"secant-b1e5-far", IDM_SECANT, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::B, 1e5}, {ValueIndex::MinimumX, -1e9}, {ValueIndex::MaximumX, -1e9 + 100},
      {ValueIndex::XTickMarkFrequency, 1e-5}}},
    {"cosecant-slow-arguments", IDM_COSECANT, IDM_NO_POINT_CONNECTION, 1,
     {{ValueIndex::B, 3e7}, {ValueIndex::MinimumX, -1e6}, {ValueIndex::XTickMarkFrequency, 1e-3}}},
    {"steep-tiny-tick-sonar", IDM_TANGENT, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::A, 1e6}, {ValueIndex::XTickMarkFrequency, 1e-12}, {ValueIndex::SonarWidth, 50}}},

    // With sonar on: ranges far from 0 or far wider than their spacings, and
    // multiples beyond the whole numbers of a double, where the literal loops
    // would make some 10^13 drawing operations or never stop.
    {"far-range-sonar", IDM_SINE, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::MinimumX, 1e6}, {ValueIndex::MaximumX, 1000001}}},
    {"far-left-range", IDM_TANGENT, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::MinimumX, -1e9 - 1}, {ValueIndex::MaximumX, -1e9}, {ValueIndex::XTickMarkFrequency, 1e-3}}},
    {"tiny-tick-sonar", IDM_SINE, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::XTickMarkFrequency, 1e-12}, {ValueIndex::YTickMarkFrequency, 1e-12}}},
    {"tiny-tick-tangent", IDM_TANGENT, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::XTickMarkFrequency, 1e-12}, {ValueIndex::YTickMarkFrequency, 1e-12}}},
    {"tiny-tick-cosecant", IDM_COSECANT, IDM_NO_POINT_CONNECTION, 1,
     {{ValueIndex::XTickMarkFrequency, 1e-12}, {ValueIndex::B, 1e3}}},
    {"wide-range-sonar", IDM_SINE, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::MaximumX, 1e300}, {ValueIndex::XTickMarkFrequency, 1}}},
    {"wide-range-secant", IDM_SECANT, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::MaximumX, 1e300}, {ValueIndex::XTickMarkFrequency, 1}}},
    {"steep-sonar", IDM_TANGENT, IDM_CONNECTED_DOTS, 1, {{ValueIndex::A, 1e6}}},
    {"multiples-beyond-2-to-the-53", IDM_COSECANT, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::MinimumX, 1e17}, {ValueIndex::MaximumX, 1.00000000001e17}, {ValueIndex::XTickMarkFrequency, 1}}},

    // Values at the ends of the doubles, which only stored settings hold.
    {"infinite-ranges", IDM_COTANGENT, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MinimumX, -INFINITY}, {ValueIndex::MaximumX, INFINITY}, {ValueIndex::MaximumY, INFINITY}}},
    {"infinite-ranges-sonar", IDM_COTANGENT, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::MinimumX, -INFINITY}, {ValueIndex::MaximumX, INFINITY}, {ValueIndex::MaximumY, INFINITY}}},
    {"infinite-tick", IDM_SINE, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::XTickMarkFrequency, INFINITY}, {ValueIndex::YTickMarkFrequency, INFINITY}}},
    {"huge-tick-mark-and-sonar", IDM_SINE, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::TickMarkSize, 1e300}, {ValueIndex::SonarWidth, INFINITY}}},
    {"widest-range", IDM_COSINE, IDM_UNCONNECTED_DOTS, 0,
     {{ValueIndex::MinimumX, -1e308}, {ValueIndex::MaximumX, 1e308}, {ValueIndex::XTickMarkFrequency, 1e-300}}},
    {"widest-range-sonar", IDM_COSINE, IDM_UNCONNECTED_DOTS, 1,
     {{ValueIndex::MinimumX, -1e308}, {ValueIndex::MaximumX, 1e308}, {ValueIndex::XTickMarkFrequency, 1e-300}}},
    {"subnormal-tick", IDM_SINE, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::XTickMarkFrequency, 5e-324}, {ValueIndex::YTickMarkFrequency, 5e-324}}},
    {"not-a-number", IDM_TANGENT, IDM_UNCONNECTED_DOTS, 0, {{ValueIndex::B, NAN}, {ValueIndex::C, NAN}}},

    // Areas of one column or one row.
    // One column holds all 9800 samples of the walk and 94 asymptotes, and
    // one sample far from the column's end lies in an asymptote's zone.
    {"one-column-secant", IDM_SECANT, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::B, 1.20436}, {ValueIndex::MinimumX, -0.599602}, {ValueIndex::MaximumX, 246.466},
      {ValueIndex::XTickMarkFrequency, 0.0250824}},
     {1, 175}},
    {"one-row", IDM_TANGENT, IDM_CONNECTED_DOTS, 1, {}, {300, 1}},
    {"one-pixel", IDM_COSECANT, IDM_CONNECTED_DOTS, 1, {}, {1, 1}},
};
// clang-format on

// The scene's record over the defaults of the edition that draws it.
inline GraphSettings SceneSettings(const HardScene& scene, const Edition& edition = EDITION_32)
{
    GraphSettings settings{};
    MakeDefaultSettings(settings, edition);
    settings.graphMethod = scene.function;
    settings.connectMethod = scene.connect;
    settings.pointSonar = scene.sonar;
    for (const SceneValue& change : scene.values)
        Value(settings, change.index) = change.value;
    return settings;
}

// The scene of that name; a name the table lacks is a mistake of the caller.
inline const HardScene& HardSceneNamed(std::string_view name)
{
    for (const HardScene& scene : HARD_SCENES) {
        if (scene.name == name)
            return scene;
    }
    std::abort();
}

// The scene's name as an identifier, for the names of parameterised tests.
inline std::string SceneIdentifier(const HardScene& scene)
{
    std::string identifier = scene.name;
    for (char& c : identifier) {
        if (c == '-')
            c = '_';
    }
    return identifier;
}
