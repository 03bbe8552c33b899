#!/usr/bin/env bash
# Whole processes side by side: curvello-render drawing the default graph and
# gnuplot drawing sin(x) on the same ranges with a grid (gnuplot-sine.gp),
# both as 1920x1080 PNG files, timed by hyperfine; prints the medians.
#   tools/bench/compare-gnuplot.sh [BUILD_FOLDER] [RUNS]
# gnuplot and hyperfine are for measuring only (apt-get install gnuplot-nox hyperfine).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/native}
runs=${2:-50}
render=$build/tools/render/curvello-render
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$root"
hyperfine -N --warmup 10 --runs "$runs" --export-json "$out/times.json" \
  "gnuplot tools/bench/gnuplot-sine.gp" \
  "$render --size 1920x1080 -o $out/curvello-sine.png" >/dev/null
python3 - "$out/times.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
medians = [r["median"] * 1000 for r in results]
for r, m in zip(results, medians):
    print(f"{m:8.2f} ms  {r['command'].split()[0].split('/')[-1]}")
print(f"curvello-render / gnuplot: {medians[1] / medians[0]:.3f}")
PY
