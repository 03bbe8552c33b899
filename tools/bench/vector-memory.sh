#!/usr/bin/env bash
# Peak memory (maximum resident set, /usr/bin/time -v) of curvello-render
# writing every hard scene of tests/support/HardScenes.h as PNG, SVG, PDF and
# EPS at one size, as a Markdown table in MiB. The files go to /dev/null.
# Usage: tools/bench/vector-memory.sh BUILD [SIZE]   (SIZE default 32767x32767)
set -euo pipefail
build=$1 size=${2:-32767x32767}
here=$(cd "$(dirname "$0")" && pwd)
program=$build/tools/render/curvello-render
# Each scene as curvello-render's options, from the fuzz seeds' reading of the table.
scenes=$(python3 - "$here/../../tests/fuzz" <<'PY'
import math, sys
sys.path.insert(0, sys.argv[1])
import seeds
functions = {124: "sine", 126: "cotangent", 127: "cosecant", 128: "secant", 129: "tangent", 130: "cosine"}
connects = {119: "connected", 120: "none", 121: "unconnected"}
names = {"A": "A Modifier", "B": "B Modifier", "C": "C Modifier", "D": "D Modifier",
         "TickMarkSize": "Tick Mark Size", "SonarWidth": "Sonar Width", "MinimumX": "Minimum X",
         "MaximumX": "Maximum X", "XTick": "X Tick Mark Frequency", "MinimumY": "Minimum Y",
         "MaximumY": "Maximum Y", "YTick": "Y Tick Mark Frequency"}
def text(value):
    if math.isnan(value):
        return "nan"
    if math.isinf(value):
        return "-1e999" if value < 0 else "1e999"
    return repr(value)
for name, function, connect, sonar, values, area in seeds.hard_scenes():
    options = ["--function", functions[function], "--connect", connects[connect], "--sonar", "on" if sonar else "off"]
    for key, value in values.items():
        options += ["--value", names[key] + "=" + text(value)]
    print(name + "\t" + "\t".join(options))
PY
)
echo "| scene ($size) | PNG | SVG | PDF | EPS |"
echo "|---|---|---|---|---|"
while IFS=$'\t' read -r -a fields; do
  name=${fields[0]}
  options=("${fields[@]:1}")
  row="| $name |"
  for format in png svg pdf eps; do
    kib=$(/usr/bin/time -f '%M' "$program" --size "$size" --format "$format" "${options[@]}" -o /dev/null 2>&1 >/dev/null | tail -1)
    row+=" $(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }') |"
  done
  echo "$row"
done <<<"$scenes"
