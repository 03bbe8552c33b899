#!/usr/bin/env python3
# Writes each row of the hard scenes (tests/support/HardScenes.h, read as the
# fuzz seeds read it) as a registry export of the program's key into the
# folder given, and scenes.json listing them with their areas: the same file
# then sets up the page (through its Import) and curvello-render --settings.
# A value is written as the shortest text that reads back as that double.
import importlib.util
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
loader = importlib.util.spec_from_file_location("seeds", os.path.join(HERE, "..", "fuzz", "seeds.py"))
seeds = importlib.util.module_from_spec(loader)
loader.loader.exec_module(seeds)

REGISTRY_NAMES = {"A": "A Modifier", "B": "B Modifier", "C": "C Modifier", "D": "D Modifier",
                  "TickMarkSize": "Tick Mark Size", "SonarWidth": "Sonar Width", "MinimumX": "Minimum X",
                  "MaximumX": "Maximum X", "XTick": "X Tick Mark Frequency", "MinimumY": "Minimum Y",
                  "MaximumY": "Maximum Y", "YTick": "Y Tick Mark Frequency"}


def value_text(value):
    if math.isnan(value):
        return "+NAN"
    if math.isinf(value):
        return "+INF" if value > 0 else "-INF"
    return repr(float(value))


def export(function, connect, sonar, values):
    lines = ["REGEDIT4", "", "[HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello]",
             '"Sonar"=hex:%02x,00,00,00' % sonar, '"Connect Method"=dword:%08x' % connect,
             '"Graph Method"=dword:%08x' % function]
    lines += ['"%s"="%s"' % (REGISTRY_NAMES[name], value_text(value)) for name, value in values.items()]
    return "\r\n".join(lines) + "\r\n\r\n"


def main(folder):
    os.makedirs(folder, exist_ok=True)
    listing = []
    for name, function, connect, sonar, values, area in seeds.hard_scenes():
        path = os.path.join(folder, name + ".reg")
        with open(path, "w", newline="") as f:
            f.write(export(function, connect, sonar, values))
        listing.append({"name": name, "reg": path, "area": list(area)})
    with open(os.path.join(folder, "scenes.json"), "w") as f:
        json.dump(listing, f, indent=1)


if __name__ == "__main__":
    main(sys.argv[1])
