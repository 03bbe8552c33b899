#include "model/Evaluation.h"

#include <cmath>

#include "model/CommandIds.h"
#include "model/PowersOfTen.h"
#include "model/sine/SineCosine.h"

double RoundToPlaces(double x, int32_t n)
{
    const double scale = PowerOfTen(n);
    double v = scale * x;
    if (v - std::floor(v) >= 0.5)
        v = v + 1;
    return std::floor(v) / scale;
}

namespace {

// The zone around each true asymptote in which the curve counts as undefined;
// a divisor that is not a number counts too.
bool IsAsymptote(double divisor)
{
    return std::isnan(divisor) || RoundToPlaces(divisor, 4) == 0;
}

// y = (numerator / divisor) * A + D, unless the divisor lies on an asymptote;
// the test comes first, so that no division by zero is made.
bool Quotient(double numerator, double divisor, double a, double d, double& y)
{
    if (IsAsymptote(divisor))
        return false;
    y = (numerator / divisor) * a + d;
    return true;
}

}  // namespace

bool EvaluateGraph(double x, double& y, int32_t graphMethod, const double* modifiers)
{
    const double a = modifiers[0];
    const double b = modifiers[1];
    const double c = modifiers[2];
    const double d = modifiers[3];
    const double u = b * x + c;
    const SineCosine both = SineAndCosine(u);
    const double sine = both.sine;
    const double cosine = both.cosine;

    switch (graphMethod) {
    case IDM_SINE:
        y = a * sine + d;
        return true;
    case IDM_COSINE:
        y = a * cosine + d;
        return true;
    case IDM_TANGENT:
        return Quotient(sine, cosine, a, d, y);
    case IDM_SECANT:
        return Quotient(1, cosine, a, d, y);
    case IDM_COTANGENT:
        return Quotient(cosine, sine, a, d, y);
    case IDM_COSECANT:
        return Quotient(1, sine, a, d, y);
    default:
        return true;
    }
}
