// The slow, exact-enough sine or cosine, for the arguments whose rounding the
// fast double-double evaluation cannot decide.
#pragma once

// sin u, or cos u when cosine is true, for a finite u with |u| >= 2^-27, rounded
// to nearest. The error before the rounding is below 2^-180 relative (see the
// .cpp), far below the distance of any double's sine or cosine from a midpoint
// of two doubles.
double PreciseSineOrCosine(double u, bool cosine);
