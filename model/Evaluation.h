// One point of y = A * f(B * x + C) + D, or the report that x lies on an asymptote.
#pragma once

#include <cstdint>

// x rounded half-up (towards plus infinity) to n decimal places.
double RoundToPlaces(double x, int32_t n);

// True with y set when the curve is defined at x; false, y untouched, on an
// asymptote. modifiers points to A, B, C, D. An unknown graphMethod gives true
// and leaves y alone, so callers set y beforehand.
bool EvaluateGraph(double x, double& y, int32_t graphMethod, const double* modifiers);
