// The accurate stage: the reduction to steps of pi/512 again, to 2^-110, and the
// series and the sums in double-double, so that its rounding test leaves open
// only values within about 2^-95 of a midpoint and tiny results.
//
// Compiled as the sine's other files, with every operation rounded once to a
// double (see model/CMakeLists.txt).
#include "model/sine/Stage2AccurateDoubleDouble.h"

#include <cmath>

#include "model/sine/CodyWaitePiOver512.h"
#include "model/sine/DoubleDouble.h"
#include "model/sine/PayneHanekPiOver512.h"
#include "model/sine/RoundingTest.h"
#include "model/sine/SineTables.h"
#include "model/sine/StepsOfPiOver512.h"

namespace {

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
    // b within 2^-113 below 2^19 (Cody-Waite) and 2^-110.3 + 2^-101.9 |b| above
    // (Payne-Hanek), as worked out beside each: the reduction adds at most 2^-101 R
    // and 2^-110 to a result R.
    constexpr double REDUCTION_ERROR = 0x1p-110;
    constexpr double PAYNE_HANEK_RELATIVE_ERROR = 0x1p-101;
    const StepsOfPiOver512 reduced =
        std::fabs(u) < CODY_WAITE_LIMIT ? CodyWaitePiOver512Accurate(u) : PayneHanekPiOver512Accurate(u);
    const DoubleDouble b = reduced.b;
    // The table's sine and cosine of the steps, within 2^-106 of themselves.
    const DoubleDouble s = {TURN_TABLE[reduced.step].hi, TURN_TABLE[reduced.step].lo};
    const TurnTableRow& cosineRow = TURN_TABLE[CosineStep(reduced.step)];
    const DoubleDouble c = {cosineRow.hi, cosineRow.lo};

    // Each double-double product is within 2^-102 of itself and each sum within
    // 2^-105 (|x| + |y|) of its terms. z = b^2 within 2^-101 of itself.
    const DoubleDouble z = Multiply(b, b);
    // (sin b - b) / b = z (-1/3! + z (1/5! + z (-1/7! + z / 9!))): q, at most
    // 2^-19.3, within 2^-120 (its leading terms in double-double, from z^3/7! on in
    // doubles, z^5/11! left out, below 2^-108 of q's scale times z).
    const DoubleDouble q = Multiply(
        z, Add({SINE_3, SINE_3_LO}, Multiply(z, PlusDouble({SINE_5, SINE_5_LO}, z.hi * (SINE_7 + z.hi * SINE_9)))));
    // cos b - 1 = z (-1/2 + z (1/4! + z (-1/6! + z (1/8! - z / 10!)))), likewise
    // within 2^-118.
    const DoubleDouble cosineRest =
        Multiply(z, Add({-0.5, 0}, Multiply(z, PlusDouble({COSINE_4, COSINE_4_LO},
                                                          z.hi * (COSINE_6 + z.hi * (COSINE_8 + z.hi * COSINE_10))))));
    const DoubleDouble sineRest = Multiply(b, q);

    // sin = s + (c b + (s (cos b - 1) + c (sin b - b))),
    // cos = c - (s b + (s (sin b - b) - c (cos b - 1))).
    // With R the result, R >= |s| / 2, |c| |b| <= R (1 + 2^-16) unless s is 0
    // (see Stage1QuickDouble.cpp): s * (cos b - 1) and c * b (sin b - b) below
    // 2^-17.6 R, c * b below R, s below 2 R; their errors and the table's keep the
    // sine within 2^-99 R. The cosine's terms are the same with s and c exchanged.
    const DoubleDouble sine = Add(s, Add(Multiply(c, b), Add(Multiply(s, cosineRest), Multiply(c, sineRest))));
    const DoubleDouble cosine =
        Add(c, Negate(Add(Multiply(s, b), Add(Multiply(s, sineRest), Negate(Multiply(c, cosineRest))))));

    // The evaluation's 2^-99 and the reduction's relative error, with room; the
    // reduction's absolute error, twice: |result - true| <= |result| 2^-95 + 2^-109.
    constexpr double RELATIVE_ERROR = 0x1p-95;
    constexpr double ABSOLUTE_ERROR = 2 * REDUCTION_ERROR;
    static_assert(0x1p-99 + PAYNE_HANEK_RELATIVE_ERROR < RELATIVE_ERROR / 8);
    sineDecided = RoundingDecided(sine, RELATIVE_ERROR, ABSOLUTE_ERROR);
    cosineDecided = RoundingDecided(cosine, RELATIVE_ERROR, ABSOLUTE_ERROR);
    return {sine.hi, cosine.hi};
}
