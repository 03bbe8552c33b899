#!/usr/bin/env bash
# Peak memory (maximum resident set, /usr/bin/time -v) of curvello-render
# writing every hard scene of tests/support/HardScenes.h as PNG, SVG, PDF and
# EPS at one size, as a Markdown table in MiB. The files go to /dev/null.
# Usage: tools/bench/vector-memory.sh BUILD [SIZE]   (SIZE default 32767x32767)
set -euo pipefail
build=$1 size=${2:-32767x32767}
here=$(cd "$(dirname "$0")" && pwd)
program=$build/tools/render/curvello-render
scenes=$(mktemp -d)
trap 'rm -rf "$scenes"' EXIT
# Each scene as a registry export, as the web tests set them up.
python3 "$here/../../tests/web/scenes.py" "$scenes"
echo "| scene ($size) | PNG | SVG | PDF | EPS |"
echo "|---|---|---|---|---|"
python3 -c 'import json, sys
for scene in json.load(open(sys.argv[1])): print(scene["name"] + "\t" + scene["reg"])' "$scenes/scenes.json" |
while IFS=$'\t' read -r name reg; do
  row="| $name |"
  for format in png svg pdf eps; do
    kib=$(/usr/bin/time -f '%M' "$program" --size "$size" --format "$format" --settings "$reg" -o /dev/null 2>&1 >/dev/null | tail -1)
    row+=" $(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }') |"
  done
  echo "$row"
done
