// Value texts: numbers held as the user typed them, with a trailing p meaning times pi.
#pragma once

#include "model/GraphSettings.h"

// The double nearest to pi.
constexpr double PI_VALUE = 3.141592653589793115997963468544185161590576171875;

// The number at the start of `text`, by the program's own decimal rules
// (sign, INF and NAN only after a sign, 19 significant digits, clamps).
double ConvertNumber(const char* text);

// The value of one text, after the "-p" text has been normalised to "-1p".
double ValueOfText(const char* text);

// Sets every value of `s` from its text; rewrites a text only when it is "-p" or "-P".
void ParseValueTexts(GraphSettings& s);
