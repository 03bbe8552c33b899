#!/usr/bin/env python3
# Writes the seed corpora of the fuzz targets: for fuzz_sine_cosine arguments
# at the edges of the sine's ranges; for fuzz_draw_graph the
# settings that once hung the painter or lost its asymptote lines, each as a
# whole record in the target's input layout; for fuzz_value_texts texts of
# those settings and a few odd ones. Run it from anywhere; it rewrites
# corpus/fuzz_draw_graph/*.bin and corpus/fuzz_value_texts/*.txt; inputs the
# fuzzer found (found-*.bin) are kept as they were found.
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
PI = math.pi
SINE, COTANGENT, COSECANT, SECANT, TANGENT, COSINE = 124, 126, 127, 128, 129, 130
CONNECTED, NONE, UNCONNECTED = 119, 120, 121
NAMES = ["A", "B", "C", "D", "TickMarkSize", "SonarWidth", "MinimumX", "MaximumX",
         "XTick", "MinimumY", "MaximumY", "YTick"]
DEFAULTS = [1, 1, 0, 0, 0.01, 0.006, -2 * PI, 3 * PI, 0.0833333333333333 * PI, -4, 4, 1]
COLORS = [0x0000FF, 0x000000, 0xFFFFFF, 0x808080, 0x0000C0, 0xFF0000, 0x00C000, 0xC000C0]


def record(name, width, height, function, connect, sonar=0, grid=1, **values):
    v = list(DEFAULTS)
    for key, value in values.items():
        v[NAMES.index(key)] = value
    data = struct.pack("<HH4i8I12d", width - 1, height - 1, grid, connect, function, sonar, *COLORS, *v)
    return name, data


DRAW_GRAPH = [
    record("default", 300, 300, SINE, CONNECTED),
    record("range-1e22-connected", 300, 300, SINE, CONNECTED, MinimumX=1e22, MaximumX=1.0000000000000002e22),
    record("range-1e22-none", 300, 300, SINE, NONE, MinimumX=1e22, MaximumX=1.0000000000000002e22),
    record("tick-1e-19-connected", 300, 300, SINE, CONNECTED, MinimumX=1, MaximumX=1.0000000000000002, XTick=1e-19),
    record("tick-1e-19-none", 300, 300, SINE, NONE, MinimumX=1, MaximumX=1.0000000000000002, XTick=1e-19),
    record("sonar-width-off-1e9", 300, 300, COTANGENT, CONNECTED, MaximumX=1e9, SonarWidth=1e12),
    record("sonar-width-off-1e11", 300, 300, COTANGENT, CONNECTED, MaximumX=1e11, SonarWidth=1e12),
    record("sonar-reach-1e7", 300, 300, SINE, CONNECTED, sonar=1, MaximumX=1e7, SonarWidth=1e12),
    record("sonar-reach-1e8", 300, 300, SINE, CONNECTED, sonar=1, MaximumX=1e8, SonarWidth=1e12),
    record("cosecant-alternating", 300, 300, COSECANT, CONNECTED, XTick=0.5 * PI, MinimumX=-1e8),
    record("cotangent-b90-alternating", 300, 300, COTANGENT, CONNECTED, B=90, MaximumX=1e7),
    record("one-column-secant", 1, 175, SECANT, CONNECTED, B=1.20436, MinimumX=-0.599602, MaximumX=246.466,
           XTick=0.0250824),
    record("tangent-b1e4-points", 300, 300, TANGENT, NONE, B=10000, XTick=0.0001),
    record("infinite-ranges", 300, 300, COTANGENT, CONNECTED, MinimumX=-math.inf, MaximumX=math.inf,
           MaximumY=math.inf),
    record("not-a-number", 300, 300, TANGENT, UNCONNECTED, B=math.nan, C=math.nan),
    record("widest-range", 300, 300, COSINE, UNCONNECTED, MinimumX=-1e308, MaximumX=1e308, XTick=1e-300),
    record("subnormal-tick", 300, 300, SINE, CONNECTED, XTick=5e-324, YTick=5e-324),
    record("one-row", 300, 1, TANGENT, CONNECTED, sonar=1),
    record("one-pixel", 1, 1, COSECANT, CONNECTED, sonar=1),
]

VALUE_TEXTS = {
    "defaults": "1\n1\n0\n0\n.01\n.006\n-2p\n3p\n.0833333333333333p\n-4\n4\n1",
    "far-range": "1e22",
    "one-ulp-above": "1.0000000000000002e22",
    "tiny-tick": "1e-19",
    "half-pi": ".5p",
    "minus-pi": "-p",
    "wide-sonar": "1e12",
    "infinity": "-INF",
    "not-a-number": "+NAN",
    "beyond-the-range": "1e99999",
    "below-the-range": "1e-99999",
    "many-digits": "123456789012345678901234567890123456789012345678p",
}

# fuzz_sine_cosine: arguments (little-endian doubles) at the edges of the
# sine's ranges and its hardest cases.
SINE_ARGUMENTS = {
    "hardest-reduction": struct.pack("<d", math.ldexp(6381956970095103, 797)),
    "ten-to-22": struct.pack("<d", 1e22),
    "ten-to-300": struct.pack("<d", 1e300),
    "largest": struct.pack("<d", 1.7976931348623157e308),
    "one": struct.pack("<d", 1.0),
    "near-pi": struct.pack("<d", PI),
    "near-half-pi": struct.pack("<d", PI / 2),
    "tiny-edge": struct.pack("<d", 2.0 ** -27),
    "subnormal": struct.pack("<d", 5e-324),
    "negative-zero": struct.pack("<d", -0.0),
    "cody-waite-edge": struct.pack("<d", 2.0 ** 19),
    "infinity": struct.pack("<d", math.inf),
    "signalling-nan": struct.pack("<Q", 0x7FF0000000000001),
}


def main():
    sines = os.path.join(HERE, "corpus", "fuzz_sine_cosine")
    os.makedirs(sines, exist_ok=True)
    for name, data in SINE_ARGUMENTS.items():
        with open(os.path.join(sines, name + ".bin"), "wb") as f:
            f.write(data)
    draw = os.path.join(HERE, "corpus", "fuzz_draw_graph")
    texts = os.path.join(HERE, "corpus", "fuzz_value_texts")
    os.makedirs(draw, exist_ok=True)
    os.makedirs(texts, exist_ok=True)
    for name, data in DRAW_GRAPH:
        with open(os.path.join(draw, name + ".bin"), "wb") as f:
            f.write(data)
    for name, text in VALUE_TEXTS.items():
        # Each text in all twelve slots of 50 bytes, so that ParseValueTexts reads it too.
        slot = text.encode()[:49].ljust(50, b"\0") if "\n" not in text else None
        data = slot * 12 if slot else b"".join(t.encode().ljust(50, b"\0") for t in text.split("\n"))
        with open(os.path.join(texts, name + ".txt"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
