// The sine and cosine of one argument, each the double nearest the true value,
// computed together from one reduction; the same bits in every build.
#pragma once

struct SineCosine {
    double sine;
    double cosine;
};

// sin u and cos u rounded to nearest for every finite u (the sign of a zero
// kept in the sine); a quiet NaN for both when u is infinite or not a number.
SineCosine SineAndCosine(double u);

// SineAndCosine's steps up to the quick stage, for tests: sets sineDecided and
// cosineDecided to say which results they vouch for (the others are left as
// guesses, for the later stages).
SineCosine SineAndCosineUpToQuickStage(double u, bool& sineDecided, bool& cosineDecided);
