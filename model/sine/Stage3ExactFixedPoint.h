// The sine's third stage, the exact one, for the values whose rounding the
// accurate stage leaves open: fixed point of 256 bits, slow and exact enough.
#pragma once

// sin u, or cos u when cosine is true, for a finite u with |u| >= 2^-27, rounded
// to nearest. The error before the rounding is below 2^-182 relative (see the
// .cpp), far below the distance of any double's sine or cosine from a midpoint
// of two doubles.
double ExactSineOrCosine(double u, bool cosine);
