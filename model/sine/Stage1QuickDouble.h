// The sine's first stage, the quick one: steps of pi/512 from a table over the
// whole turn, short series of the remainder in doubles, and a rounding test.
#pragma once

#include "model/sine/SineCosine.h"

// For finite u with |u| >= 2^-27: sets sineDecided and cosineDecided to say which
// of its results its rounding test vouches for (the others are left as guesses).
SineCosine QuickSineAndCosine(double u, bool& sineDecided, bool& cosineDecided);
