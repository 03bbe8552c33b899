#!/usr/bin/env bash
# Whole processes side by side: curvello-render drawing the default graph and
# gnuplot drawing sin(x) on the same ranges with a grid (gnuplot-sine.gp), in
# PNG (pngcairo), SVG (svg), PDF (pdfcairo) and EPS (epscairo) at 640x480,
# 1920x1080 and 8000x8000, timed by hyperfine in interleaved rounds
# (interleaved-medians.py); prints for each format and size both medians,
# their ratio curvello-render / gnuplot and both files' sizes.
#   tools/bench/compare-gnuplot.sh [BUILD_FOLDER] [RUNS] [FORMATS] [SIZES]
# RUNS (30 unless told) at the two smaller sizes, a tenth of them (at least
# three) at 8000x8000; FORMATS and SIZES as "png svg" and "640x480 1920x1080"
# to time fewer. The PDF and EPS pages are W/96 by H/96 inches in both, as
# curvello-render's at its default --dpi. gnuplot-nox and hyperfine are
# installed when missing (they are for measuring only). CURVELLO_RENDER names
# another curvello-render to time.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/native}
runs=${2:-30}
formats=${3:-png svg pdf eps}
sizes=${4:-640x480 1920x1080 8000x8000}
render=${CURVELLO_RENDER:-$build/tools/render/curvello-render}
[ -x "$render" ] || { echo "No $render: build the tree's curvello-render first." >&2; exit 2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
missing=()
for p in gnuplot-nox hyperfine; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get -o DPkg::Lock::Timeout=900 update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}" \
    </dev/null >/dev/null
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$root"
printf '%-6s %-10s %12s %12s %7s %14s %14s\n' format size curvello gnuplot ratio "curvello file" "gnuplot file"
for size in $sizes; do
  width=${size%x*} height=${size#*x}
  size_runs=$runs rounds=5 warmup=3
  if [ $((width * height)) -gt 10000000 ]; then
    size_runs=$((runs / 10 < 3 ? 3 : runs / 10)) rounds=$size_runs warmup=1
  fi
  for format in $formats; do
    case $format in
      png) terminal=pngcairo page="$width,$height" ;;
      svg) terminal=svg page="$width,$height" ;;
      pdf) terminal=pdfcairo page="$(awk "BEGIN { print $width / 96 }")in,$(awk "BEGIN { print $height / 96 }")in" ;;
      eps) terminal=epscairo page="$(awk "BEGIN { print $width / 96 }")in,$(awk "BEGIN { print $height / 96 }")in" ;;
      *) echo "unknown format $format (png, svg, pdf, eps)" >&2; exit 2 ;;
    esac
    ours=$out/curvello-$size.$format theirs=$out/gnuplot-$size.$format
    gnuplot_command="gnuplot -e \"term='$terminal'; size='$page'; output='$theirs'; samples=$width\" tools/bench/gnuplot-sine.gp"
    mapfile -t medians < <(tools/bench/interleaved-medians.py --rounds "$rounds" --warmup "$warmup" "$size_runs" \
      "$render --size $size -o $ours" "$gnuplot_command")
    printf '%-6s %-10s %9.2f ms %9.2f ms %7.3f %12d B %12d B\n' "$format" "$size" "${medians[0]}" "${medians[1]}" \
      "$(awk "BEGIN { print ${medians[0]} / ${medians[1]} }")" "$(stat -c %s "$ours")" "$(stat -c %s "$theirs")"
  done
done
