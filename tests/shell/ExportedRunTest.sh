#!/usr/bin/env bash
# The renderer draws a real run's exported key as the program's window shows
# it: exported_run (under Wine) leaves two exports and the client area at each
# moment; curvello-render --settings draws each export at the client size,
# and the two pictures must agree in every pixel.
# Arguments: the emulator (wine), exported_run.exe, curvello-render, a work folder.
set -euo pipefail
emulator=$1 run=$2 render=$3 folder=$4

rm -rf "$folder"
mkdir -p "$folder"
"$emulator" "$run" "$folder"
read -r width height <"$folder/size.txt"
status=0
for moment in first second; do
  "$render" --size "${width}x${height}" --settings "$folder/$moment.reg" -o "$folder/$moment.png"
  # compare writes the number of differing pixels on stderr, and ends with 1 when there are any.
  differing=$(compare -metric AE "$folder/$moment.png" "$folder/$moment.ppm" "$folder/$moment-difference.png" 2>&1 || true)
  echo "$moment: ${width}x${height}, $differing pixels differ"
  [ "$differing" = 0 ] || status=1
done
exit $status
