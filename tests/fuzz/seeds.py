#!/usr/bin/env python3
# Writes the seed corpora of the fuzz targets: for fuzz_sine_cosine arguments
# at the edges of the sine's ranges; for fuzz_draw_graph the hard scenes of
# tests/support/HardScenes.h (settings that once hung the painter or lost its
# asymptote lines, and others made to work it hardest), each as a
# whole record in the target's input layout; for fuzz_value_texts texts of
# those settings and a few odd ones. The draw targets (fuzz_draw_graph and
# fuzz_banded_draw) share one corpus: binary records (*.bin) and the text
# form (*.txt, lines of NAME=TEXT after '#'). Run it from anywhere; it rewrites
# corpus/fuzz_draw_graph/*.bin and *.txt and corpus/fuzz_value_texts/*.txt;
# inputs the fuzzer found (found-*) are kept as they were found.
import math
import os
import re
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.dirname(os.path.dirname(HERE))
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


def source(path):
    with open(os.path.join(SOURCES, path)) as f:
        return re.sub(r"//[^\n]*|/\*.*?\*/", "", f.read(), flags=re.S)


def hard_scenes():
    """The rows of HARD_SCENES as (name, function, connect, sonar, values,
    area), the values a dict by the names of NAMES, the area (0, 0) where
    the row gives none: the table's braces read as Python lists."""
    commands = dict((name, int(code)) for name, code in
                    re.findall(r"#define (IDM_\w+) (\d+)", source("model/CommandIds.h")))
    enum = re.search(r"enum class ValueIndex[^{]*\{([^}]*)\}", source("model/GraphSettings.h")).group(1)
    indices = [name.strip() for name in enum.split(",") if name.strip()]
    body = re.search(r"HARD_SCENES\[\] = (\{.*?\n\});", source("tests/support/HardScenes.h"), re.S).group(1)
    body = re.sub(r"ValueIndex::(\w+)", lambda m: str(indices.index(m.group(1))), body)
    pi = float(re.search(r"PI_VALUE = ([0-9.]+)", source("model/ValueTexts.h")).group(1))
    names = dict(commands, PI_VALUE=pi, INFINITY=math.inf, NAN=math.nan)
    rows = eval(body.replace("{", "[").replace("}", "]"), {"__builtins__": {}}, names)
    for name, function, connect, sonar, values, *area in rows:
        yield (name, function, connect, sonar, {NAMES[index]: value for index, value in values},
               tuple(area[0]) if area else (0, 0))


def scene_record(name, function, connect, sonar, values, area):
    width, height = area if area[0] > 0 else (300, 300)
    return record(name, width, height, function, connect, sonar, **values)


DRAW_GRAPH = [scene_record(*scene) for scene in hard_scenes()]


def text_record(name, *lines):
    return name, ("#" + "\n".join(lines)).encode()


# Value texts as the user types them: cot and csc on samples at multiples of
# pi with X near 1e12 once never finished.
DRAW_GRAPH_TEXTS = [
    text_record("text-default", "size=300x300"),
    text_record("text-cotangent-20p-1e12", "size=10x10", "function=cotangent", "connect=connected",
                "Maximum X=1e12", "X Tick Mark Frequency=20p"),
    text_record("text-cosecant-7p-left-1e13", "size=10x10", "function=cosecant", "connect=connected",
                "Minimum X=-1e13", "X Tick Mark Frequency=7p", "edition=16"),
    text_record("text-tangent-sonar-tiny-tick", "size=300x200", "function=tangent", "sonar=1",
                "Sonar Width=2", "X Tick Mark Frequency=1e-12"),
    text_record("text-wide-range", "size=300x300", "function=sine", "Minimum X=-1e300", "Maximum X=1e300",
                "X Tick Mark Frequency=1e-5p"),
]

# Every value as its text, so that a mutation of a digit, a dictionary entry
# such as "e12" put into "3p" or a "1p" made "7p" moves one value at a time.
ALL_VALUE_LINES = ["A Modifier=1", "B Modifier=1", "C Modifier=0", "D Modifier=0", "Tick Mark Size=.01",
                   "Sonar Width=.006", "Minimum X=-2p", "Maximum X=3p", "X Tick Mark Frequency=1p",
                   "Minimum Y=-4", "Maximum Y=4", "Y Tick Mark Frequency=1"]
for function in ["sine", "cosine", "tangent", "cotangent", "secant", "cosecant"]:
    DRAW_GRAPH_TEXTS.append(text_record("text-%s-every-value" % function, "size=10x10", "function=" + function,
                                        "connect=connected", *ALL_VALUE_LINES))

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
    for name, data in DRAW_GRAPH_TEXTS:
        with open(os.path.join(draw, name + ".txt"), "wb") as f:
            f.write(data)
    for name, text in VALUE_TEXTS.items():
        # Each text in all twelve slots of 50 bytes, so that ParseValueTexts reads it too.
        slot = text.encode()[:49].ljust(50, b"\0") if "\n" not in text else None
        data = slot * 12 if slot else b"".join(t.encode().ljust(50, b"\0") for t in text.split("\n"))
        with open(os.path.join(texts, name + ".txt"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
