// Error-free sums and products of doubles (Knuth's TwoSum, Dekker's split and
// product), the building blocks of the sine's double-double arithmetic. They
// are exact only with every operation rounded once to a double: the sine's
// files are compiled without contraction into fma and without fast-math.
#pragma once

struct DoubleDouble {
    double hi;
    double lo;
};

// hi + lo == a + b exactly, hi the double nearest a + b.
inline DoubleDouble TwoSum(double a, double b)
{
    const double s = a + b;
    const double bPart = s - a;
    const double aPart = s - bPart;
    return {s, (a - aPart) + (b - bPart)};
}

// As TwoSum, for |a| >= |b| (or a == 0).
inline DoubleDouble FastTwoSum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

// a = hi + lo with hi and lo of at most 26 significant bits each (|a| < 2^995).
inline DoubleDouble Split(double a)
{
    const double scaled = 134217729.0 * a;  // 2^27 + 1
    const double hi = scaled - (scaled - a);
    return {hi, a - hi};
}

// hi + lo == a * b exactly, hi the double nearest a * b (no underflow, no overflow).
inline DoubleDouble TwoProduct(double a, double b)
{
    const double p = a * b;
    const DoubleDouble as = Split(a);
    const DoubleDouble bs = Split(b);
    const double error = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
    return {p, error};
}

// (a.hi + a.lo) * (b.hi + b.lo), relative error below 2^-102 when both are normalised
// (|lo| <= 2^-53 |hi|): the left-out a.lo * b.lo and the roundings of the cross terms.
inline DoubleDouble Multiply(DoubleDouble a, DoubleDouble b)
{
    DoubleDouble p = TwoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return FastTwoSum(p.hi, p.lo);
}

// a + b, relative error below 2^-102 when there is no cancellation (a and b of the
// same sign, or |b| <= |a| / 2): the roundings of the low parts' sum.
inline DoubleDouble Add(DoubleDouble a, DoubleDouble b)
{
    DoubleDouble s = TwoSum(a.hi, b.hi);
    s.lo += a.lo + b.lo;
    return FastTwoSum(s.hi, s.lo);
}
