// What the Graph menu's commands and the accelerator keys do, one row a
// command or key, each row starting where the row above ended: the Windows
// shell's tests send them to the real window, the web tests to the page
// (tests/web reads this table from here, so keep each row one braced record
// of literals and these names).
#pragma once

#include <windows.h>

#include <cstdint>

#include "model/CommandIds.h"

// What the graph is after a command or key: the record's codes and flags,
// which the check marks show, and the name the caption shows.
struct GraphState {
    int32_t graphMethod;
    int32_t connectMethod;
    int32_t gridLines;
    int32_t pointSonar;
    const char* functionName;
};

struct CommandCase {
    WPARAM wParam;  // the identifier in the low word
    GraphState after;
    bool redraws;                  // graphDirty set and the window invalidated
    const char* dialog = nullptr;  // a common dialog that the command opens, cancelled at once
};

// One run from the first-run state; each row starts where the row above ended.
// clang-format off
inline const CommandCase COMMAND_CASES[] = {
    {IDM_SINE, {IDM_SINE, 119, 1, 0, "Sine"}, true},   // already checked: drawn again
    {IDM_TANGENT, {IDM_TANGENT, 119, 1, 0, "Tangent"}, true},
    {MAKEWPARAM(IDM_COTANGENT, 1), {IDM_COTANGENT, 119, 1, 0, "Cotangent"}, true},   // as from an accelerator
    {IDM_SECANT, {IDM_SECANT, 119, 1, 0, "Secant"}, true},
    {IDM_COSECANT, {IDM_COSECANT, 119, 1, 0, "Cosecant"}, true},
    {IDM_COSINE, {IDM_COSINE, 119, 1, 0, "Cosine"}, true},
    {IDM_UNCONNECTED_DOTS, {IDM_COSINE, 121, 1, 0, "Cosine"}, true},
    {IDM_NO_POINT_CONNECTION, {IDM_COSINE, 120, 1, 0, "Cosine"}, true},
    {IDM_CONNECTED_DOTS, {IDM_COSINE, 119, 1, 0, "Cosine"}, true},
    {IDM_CONNECTED_DOTS, {IDM_COSINE, 119, 1, 0, "Cosine"}, true},
    {IDM_GRID_LINES, {IDM_COSINE, 119, 0, 0, "Cosine"}, true},
    {IDM_GRID_LINES, {IDM_COSINE, 119, 1, 0, "Cosine"}, true},
    {IDM_POINT_SONAR, {IDM_COSINE, 119, 1, 1, "Cosine"}, true},
    {IDM_POINT_SONAR, {IDM_COSINE, 119, 1, 0, "Cosine"}, true},
    {IDM_PAGE_SETUP, {IDM_COSINE, 119, 1, 0, "Cosine"}, false, "Print Setup"},
    {IDM_PRINT_GRAPH, {IDM_COSINE, 119, 1, 0, "Cosine"}, false, "Print"},   // on the print worker
    {115, {IDM_COSINE, 119, 1, 0, "Cosine"}, false},               // outside 116 to 131 (132, Copy Graph in curvello, leaves the graph too)
    {132, {IDM_COSINE, 119, 1, 0, "Cosine"}, false},
    {0, {IDM_COSINE, 119, 1, 0, "Cosine"}, false},
    {MAKEWPARAM(IDM_TANGENT, 0x1234), {IDM_TANGENT, 119, 1, 0, "Tangent"}, true},   // the high word is not looked at
    {MAKEWPARAM(132, IDM_SINE), {IDM_TANGENT, 119, 1, 0, "Tangent"}, false},
};
// clang-format on

struct KeyCase {
    WORD virtualKey;
    GraphState after;
};

// Each key as typed on the keyboard; rows follow on from each other.
// clang-format off
inline const KeyCase KEY_CASES[] = {
    {'3', {IDM_TANGENT, 119, 1, 0, "Tangent"}},
    {'4', {IDM_COTANGENT, 119, 1, 0, "Cotangent"}},
    {'5', {IDM_SECANT, 119, 1, 0, "Secant"}},
    {'6', {IDM_COSECANT, 119, 1, 0, "Cosecant"}},
    {'2', {IDM_COSINE, 119, 1, 0, "Cosine"}},
    {'1', {IDM_SINE, 119, 1, 0, "Sine"}},
    {VK_OEM_PERIOD, {IDM_SINE, 119, 1, 1, "Sine"}},
    {VK_SPACE, {IDM_SINE, 119, 0, 1, "Sine"}},
    {VK_SPACE, {IDM_SINE, 119, 1, 1, "Sine"}},
    {VK_OEM_PERIOD, {IDM_SINE, 119, 1, 0, "Sine"}},
};
// clang-format on
