// The graph in words, for a screen reader: what the window's accessible
// object and the web page give as the picture's description.
#pragma once

#include <string>

#include "model/GraphSettings.h"

// "y = A f(Bx + C) + D; x from <Minimum X> to <Maximum X>, y from <Minimum Y>
// to <Maximum Y>; grid lines on|off; <connection method>[; sonar squares]",
// each value as its text holds it ("3p" is 3 pi) and f the function's short
// name (sin, cos, tan, cot, sec, csc). A graph that cannot be drawn shows
// only the painter's error line, and that line is its description.
std::string DescribeGraph(const GraphSettings& settings);
