#!/usr/bin/env bash
# curvello-render's PNG files against their floors, whole processes side by
# side (interleaved-medians.py): the default graph at 16x16 against
# png-floor-libpng writing the same rows with libpng, and at 1920x1080
# against png-floor-zlib deflating them with zlib alone, both floors with the
# renderer's settings and as safely (temporary file, fsync, rename). Checks
# first that each floor writes the renderer's bytes.
#   tools/bench/compare-png-floor.sh [BUILD_FOLDER] [RUNS]
# CURVELLO_RENDER names another curvello-render to time against the floors.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/native}
runs=${2:-200}
render=${CURVELLO_RENDER:-$build/tools/render/curvello-render}
libpng_floor=$build/tools/bench/png-floor-libpng
zlib_floor=$build/tools/bench/png-floor-zlib
[ -x "$libpng_floor" ] || { echo "No $libpng_floor: build the tree with libpng found." >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt-get install hyperfine)." >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

compare() {  # SIZE FLOOR
  local size=$1 floor=$2 name
  name=$(basename "$floor")
  "$render" --size "$size" -o "$out/curvello-$size.png"
  "$libpng_floor" --unpack "$out/curvello-$size.png" "$out/rows-$size"
  "$floor" "$out/rows-$size" "$out/floor-$size.png"
  cmp -s "$out/curvello-$size.png" "$out/floor-$size.png" ||
    { echo "$name does not write curvello-render's bytes at $size" >&2; exit 1; }
  mapfile -t medians < <("$root/tools/bench/interleaved-medians.py" "$runs" \
    "$render --size $size -o $out/curvello-$size.png" "$floor $out/rows-$size $out/floor-$size.png")
  printf '%-10s curvello-render %7.3f ms  %-16s %7.3f ms  ratio %.2f\n' "$size" "${medians[0]}" "$name" \
    "${medians[1]}" "$(awk "BEGIN { print ${medians[0]} / ${medians[1]} }")"
}
compare 16x16 "$libpng_floor"
compare 1920x1080 "$zlib_floor"
