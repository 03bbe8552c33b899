#!/usr/bin/env bash
# curvello.exe at each screen scale of dpi_run's table draws in device pixels:
# dpi_run (under Wine) leaves the client area at each scale, having checked the
# Grid Properties dialog there; curvello-render draws the same graph at each
# client size, and the two pictures must agree in every pixel.
# Arguments: the emulator (wine), dpi_run.exe, curvello-render, a work folder.
set -euo pipefail
source "$(dirname "$0")/ComparePictures.sh"
emulator=$1 run=$2 render=$3 folder=$4

rm -rf "$folder"
mkdir -p "$folder"
status=0
"$emulator" "$run" "$folder" || status=1
mapfile -t options <"$folder/options.txt"
while read -r scene; do
  read -r width height <"$folder/$scene.size"
  compare_with_window "$scene" "$render" "${options[@]}"
done <"$folder/scenes.txt"
exit $status
