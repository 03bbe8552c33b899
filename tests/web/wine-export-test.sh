#!/usr/bin/env bash
# A real run's exported key opens in the page with the program's picture:
# exported_run (under Wine) leaves two exports and the client area at each
# moment, and tests/web/wine-export.test.js imports each into the page.
# Arguments: the emulator (wine), exported_run.exe, the web site, a work folder.
set -euo pipefail
emulator=$1 run=$2 site=$3 folder=$4

rm -rf "$folder"
mkdir -p "$folder"
"$emulator" "$run" "$folder"
CURVELLO_SITE=$site exec node "$(dirname "$0")/wine-export.test.js" "$folder"
