#!/usr/bin/python3
"""Writes SineReference.bin: arguments and the doubles nearest their sine and cosine.

    /usr/bin/python3 tests/model/sine/make-sine-reference.py > tests/model/sine/SineReference.bin

and its worst cases, the list it reads (worst-cases.txt), found again with

    /usr/bin/python3 tests/model/sine/make-sine-reference.py --worst-cases > tests/model/sine/worst-cases.txt

Each row is three little-endian 64-bit words: the bits of the argument x, of the
double nearest sin x and of the double nearest cos x (a quiet NaN,
0x7FF8000000000000, for an infinite or NaN x). mpmath (python3-mpmath) computes
each value at 1100 bits plus the argument's binary exponent, so that the
reduction of a huge argument modulo pi/2 keeps 1100 bits; the rounding to a
double, subnormals included, is done here on the exact integer scale.

The rows:
- random doubles in every binade from the smallest subnormal to the largest
  double, RANDOM_PER_BINADE each, of either sign;
- the worst cases (worst-cases.txt), doubles within a few ulp of k * pi/2, k
  up to the largest double: for every binary exponent e, the last convergents
  m/k (m < 2^53) of the continued fraction of 2^e * 2/pi give x = m * 2^e next
  to k * pi/2; each of random sign, with its neighbours two ulp either side;
- the hardest known case for reduction, 6381956970095103 * 2^797, and its
  neighbours; the halves between the points of i/256, the table of the sine's
  first form, and the doubles either side of them; zeros, the smallest and
  largest doubles, infinities and NaN;
- the arguments that the wide-range scene evaluates (wide-range-arguments.txt).
"""
import math
import os
import random
import struct
import sys

import mpmath
from mpmath import mp, mpf

RANDOM_PER_BINADE = 42
CONVERGENTS_PER_EXPONENT = 3
NAN_BITS = 0x7FF8000000000000


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def nearest_double(v):
    """The double nearest the mpf v (ties to even), subnormals included."""
    if v == 0:
        return 0.0
    sign = -1.0 if v < 0 else 1.0
    v = abs(v)
    _, exponent = mpmath.frexp(v)  # v = mantissa * 2^exponent, mantissa in [1/2, 1)
    unit = max(int(exponent) - 53, -1074)
    scaled = mpmath.ldexp(v, -unit)
    whole = int(mpmath.floor(scaled))
    rest = scaled - whole
    if rest > mpf(1) / 2 or (rest == mpf(1) / 2 and whole % 2 == 1):
        whole += 1
    return sign * math.ldexp(whole, unit)


def reference(x):
    if math.isinf(x) or math.isnan(x):
        return NAN_BITS, NAN_BITS
    if x == 0:  # mpmath has no signed zero; sin(-0) is -0 (IEEE 754, as in C)
        return bits(x), bits(1.0)
    exponent = math.frexp(x)[1]
    mp.prec = 1100 + max(0, exponent)
    s = nearest_double(mpmath.sin(mpf(x)))
    c = nearest_double(mpmath.cos(mpf(x)))
    return bits(s), bits(c)


def random_arguments(generator):
    out = []
    # Subnormal binades: the leading bit at 2^-1074 .. 2^-1023.
    for top in range(52):
        for _ in range(RANDOM_PER_BINADE):
            mantissa = (1 << top) | generator.getrandbits(top) if top else 1
            out.append(generator.choice((1, -1)) * from_bits(mantissa))
    # Normal binades: every exponent field 1 .. 2046.
    for field in range(1, 2047):
        for _ in range(RANDOM_PER_BINADE):
            b = (field << 52) | generator.getrandbits(52)
            out.append(generator.choice((1, -1)) * from_bits(b))
    return out


def worst_cases():
    """The doubles nearest a multiple of pi/2: for every binary exponent e, x =
    m * 2^e for the last CONVERGENTS_PER_EXPONENT convergents k/m (m < 2^53) of
    2^e * 2/pi, each with its distance |x - k pi/2|."""
    out = []
    mp.prec = 1300
    two_over_pi = 2 / mp.pi
    for e in range(-60, 972):
        beta = mpmath.ldexp(two_over_pi, e)
        # Convergents k/m of beta: m * 2^e * 2/pi is close to the whole number k.
        h0, h1 = 1, int(mpmath.floor(beta))
        m0, m1 = 0, 1
        rest = beta - h1
        found = []
        while rest != 0:
            rest = 1 / rest
            a = int(mpmath.floor(rest))
            rest -= a
            h0, h1 = h1, a * h1 + h0
            m0, m1 = m1, a * m1 + m0
            if m1 >= 1 << 53:
                break
            found.append((m1, h1))
        for m, k in found[-CONVERGENTS_PER_EXPONENT:]:
            out.append((math.ldexp(m, e), abs(mpmath.ldexp(mpf(m), e) - k * mp.pi / 2)))
    return out


def write_worst_cases():
    print("# The sine's worst cases: the doubles nearest a multiple of pi/2, where the")
    print("# reduction cancels the most and the results are the smallest. Every argument")
    print("# of the reference table that the accurate stage leaves to the exact stage is")
    print("# one of them, a neighbour of one, or a neighbour of the hardest known case,")
    print("# 6381956970095103 * 2^797 (0x1.6ac5b262ca1ffp+849).")
    print("# For every binary exponent e from -60 to 971, x = m * 2^e for the last %d" % CONVERGENTS_PER_EXPONENT)
    print("# convergents k/m (m < 2^53) of the continued fraction of 2^e * 2/pi, as found")
    print("# by make-sine-reference.py --worst-cases, which reads them back for the table")
    print("# (each of random sign, with its neighbours two ulp either side). A double that")
    print("# comes from several exponents (m even) is listed as often.")
    print("# One argument a line, a hexadecimal double; after '#', its distance from k pi/2.")
    for x, distance in worst_cases():
        print("%s  # 2^%.1f" % (float.hex(x), float(mpmath.log(distance, 2))))


def near_multiples(generator):
    out = []
    for x in read_arguments("worst-cases.txt"):
        sign = generator.choice((1, -1))
        for step in range(-2, 3):
            y = x
            for _ in range(abs(step)):
                y = math.nextafter(y, math.inf if step > 0 else 0.0)
            out.append(sign * y)
    return out


def special_arguments():
    hardest = math.ldexp(6381956970095103, 797)
    out = [0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, sys.float_info.max, -sys.float_info.max,
           math.inf, -math.inf, math.nan, 1e22, -1e22, 1e300, 2.0 ** -27, -(2.0 ** -27),
           math.nextafter(2.0 ** -27, 0.0), 0.78539816339744828, 1.5707963267948966, 3.1415926535897931]
    # The sine's first form took sin and cos of i/256 from a table: the arguments at
    # the halves between its points, and the doubles either side of them.
    for i in range(204):
        middle = (i + 0.5) / 256
        out += [middle, math.nextafter(middle, 0.0), math.nextafter(middle, 1.0)]
    y = hardest
    for _ in range(3):
        y = math.nextafter(y, 0.0)
    for _ in range(7):
        out += [y, -y]
        y = math.nextafter(y, math.inf)
    return out


def read_arguments(name):
    """The hexadecimal doubles of a list beside this script, one a line, '#' starting a comment."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path) as f:
        return [float.fromhex(line.split("#")[0]) for line in f if line.split("#")[0].strip()]


def main():
    generator = random.Random(20261225)
    arguments = (special_arguments() + near_multiples(generator) + read_arguments("wide-range-arguments.txt") +
                 random_arguments(generator))
    out = sys.stdout.buffer
    for x in arguments:
        s, c = reference(x)
        out.write(struct.pack("<QQQ", bits(x), s, c))


if sys.argv[1:] == ["--worst-cases"]:
    write_worst_cases()
else:
    main()
