#!/usr/bin/env bash
# Copy Graph against the window and the renderer: copy_graph_run (under Wine)
# leaves the client area, the clipboard's DIB and its metafile played back at
# the client size; curvello-render draws the exported key at that size, and
# all three must agree with it in every pixel.
# Arguments: the emulator (wine), copy_graph_run.exe, curvello-render, a work folder.
set -euo pipefail
source "$(dirname "$0")/ComparePictures.sh"
emulator=$1 run=$2 render=$3 folder=$4

rm -rf "$folder"
mkdir -p "$folder"
"$emulator" "$run" "$folder"
read -r width height <"$folder/size.txt"
status=0
for name in window dib metafile; do
  compare_with_window "$name" "$render" --settings "$folder/settings.reg"
done
exit $status
