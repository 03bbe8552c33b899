// Error bound of the accurate stage, |result - true| <= |result| * 2^-95 + 2^-109.
// With s and c the table's sine and cosine of the steps (2^-106 of themselves) and
// R the result, R >= |s| / 2, |c| |b| <= R (1 + 2^-16) unless s is 0 (see
// SineCosine.cpp), and each double-double product within 2^-102 of itself and
// each sum within 2^-105 (|x| + |y|) of its terms:
// - z = b^2 within 2^-101 of itself; q = (sin b - b) / b, at most 2^-19.3, within
//   2^-120 (its leading terms in double-double, from z^3/7! on in doubles, z^5/11!
//   left out, below 2^-108 of q's scale times z); cos b - 1 likewise within 2^-118.
// - The products and sums of the sine: s * (cos b - 1) and c * b (sin b - b) below
//   2^-17.6 R, c * b below R, s below 2 R: their errors and the table's keep the
//   sine within 2^-99 R. The reduction adds 2^-101 R and 2^-110.
// The cosine's terms are the same with s and c exchanged.
#include "model/AccurateSineCosine.h"

#include "model/DoubleDouble.h"
#include "model/RoundingTest.h"
#include "model/SineCosineTables.h"
#include "model/TurnSteps.h"

namespace {

// The evaluation's 2^-99 and the reduction's relative error, with room; the
// reduction's absolute error, twice.
constexpr double ACCURATE_RELATIVE_ERROR = 0x1p-95;
constexpr double ACCURATE_ABSOLUTE_ERROR = 2 * ACCURATE_REDUCTION_ERROR;
static_assert(0x1p-99 + ACCURATE_PAYNE_HANEK_RELATIVE_ERROR < ACCURATE_RELATIVE_ERROR / 8);

DoubleDouble Negate(DoubleDouble a)
{
    return {-a.hi, -a.lo};
}

DoubleDouble PlusDouble(DoubleDouble a, double b)
{
    return Add(a, {b, 0});
}

}  // namespace

SineCosine AccurateSineAndCosine(double u, bool& sineDecided, bool& cosineDecided)
{
    const TurnSteps reduced = AccurateTurnSteps(u);
    const DoubleDouble b = reduced.b;
    const DoubleDouble s = {TURN_TABLE[reduced.step].hi, TURN_TABLE[reduced.step].lo};
    const TurnTableRow& cosineRow = TURN_TABLE[CosineStep(reduced.step)];
    const DoubleDouble c = {cosineRow.hi, cosineRow.lo};

    const DoubleDouble z = Multiply(b, b);
    // (sin b - b) / b = z (-1/3! + z (1/5! + z (-1/7! + z / 9!))).
    const DoubleDouble q = Multiply(
        z, Add({SINE_3, SINE_3_LO}, Multiply(z, PlusDouble({SINE_5, SINE_5_LO}, z.hi * (SINE_7 + z.hi * SINE_9)))));
    // cos b - 1 = z (-1/2 + z (1/4! + z (-1/6! + z (1/8! - z / 10!)))).
    const DoubleDouble cosineRest =
        Multiply(z, Add({-0.5, 0}, Multiply(z, PlusDouble({COSINE_4, COSINE_4_LO},
                                                          z.hi * (COSINE_6 + z.hi * (COSINE_8 + z.hi * COSINE_10))))));
    const DoubleDouble sineRest = Multiply(b, q);

    // sin = s + (c b + (s (cos b - 1) + c (sin b - b))),
    // cos = c - (s b + (s (sin b - b) - c (cos b - 1))).
    const DoubleDouble sine = Add(s, Add(Multiply(c, b), Add(Multiply(s, cosineRest), Multiply(c, sineRest))));
    const DoubleDouble cosine =
        Add(c, Negate(Add(Multiply(s, b), Add(Multiply(s, sineRest), Negate(Multiply(c, cosineRest))))));
    sineDecided = RoundingDecided(sine, ACCURATE_RELATIVE_ERROR, ACCURATE_ABSOLUTE_ERROR);
    cosineDecided = RoundingDecided(cosine, ACCURATE_RELATIVE_ERROR, ACCURATE_ABSOLUTE_ERROR);
    return {sine.hi, cosine.hi};
}
