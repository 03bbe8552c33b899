#!/usr/bin/env bash
# The program's window and the renderer draw one curve at far x ranges:
# far_range_run (under Wine) leaves each scene's client area and the renderer
# options of the same graph; curvello-render draws each at the client size,
# and the two pictures must agree in every pixel.
# Arguments: the emulator (wine), far_range_run.exe, curvello-render, a work folder.
set -euo pipefail
source "$(dirname "$0")/ComparePictures.sh"
emulator=$1 run=$2 render=$3 folder=$4

rm -rf "$folder"
mkdir -p "$folder"
"$emulator" "$run" "$folder"
read -r width height <"$folder/size.txt"
status=0
while read -r scene; do
  mapfile -t options <"$folder/$scene.options"
  compare_with_window "$scene" "$render" "${options[@]}"
done <"$folder/scenes.txt"
exit $status
