// The sine's second stage, the accurate one, for the values whose rounding the
// quick stage leaves open: the same steps of pi/512, reduced and evaluated in
// double-double.
#pragma once

#include "model/sine/SineCosine.h"

// For finite u with |u| >= 2^-27: sets sineDecided and cosineDecided to say which
// results its rounding test vouches for (the others are left as guesses).
SineCosine AccurateSineAndCosine(double u, bool& sineDecided, bool& cosineDecided);
