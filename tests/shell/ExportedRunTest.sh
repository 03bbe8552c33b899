#!/usr/bin/env bash
# The renderer draws a real run's exported key as the program's window shows
# it: exported_run (under Wine) leaves two exports and the client area at each
# moment; curvello-render --settings draws each export at the client size,
# and the two pictures must agree in every pixel.
# Arguments: the emulator (wine), exported_run.exe, curvello-render, a work folder.
set -euo pipefail
source "$(dirname "$0")/ComparePictures.sh"
emulator=$1 run=$2 render=$3 folder=$4

rm -rf "$folder"
mkdir -p "$folder"
"$emulator" "$run" "$folder"
read -r width height <"$folder/size.txt"
status=0
for moment in first second; do
  compare_with_window "$moment" "$render" --settings "$folder/$moment.reg"
done
exit $status
