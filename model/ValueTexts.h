// Value texts: numbers held as the user typed them, with a trailing p meaning times pi.
#pragma once

#include <string_view>

#include "model/GraphSettings.h"

// The double nearest to pi.
constexpr double PI_VALUE = 3.141592653589793115997963468544185161590576171875;

// The decimal number at the start of `text`; the rest is ignored. White space
// first, a sign, INF or NAN only after a sign, at most 19 significant digits;
// results beyond the double range become the largest double, below it zero.
double ConvertNumber(std::string_view text);

// Sets every value of `s` from its text, in order. A text that is only a minus
// sign and p (or P) is rewritten as "-1p"; no other text is changed.
void ParseValueTexts(GraphSettings& s);
