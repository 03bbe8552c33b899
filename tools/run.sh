#!/usr/bin/env bash
# Builds the Windows program and starts it: under Wine on Linux, directly on Windows.
#   tools/run.sh               curvello.exe, the 32-bit program (version 1.6)
#   tools/run.sh --edition 16  curvello16.exe, the Windows 3.1 program (version 1.8)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CURVELLO_BUILD:-$root/build}

case "${1:-}" in
  "") edition=32 ;;
  --edition=*) edition=${1#--edition=} ;;
  --edition) edition=${2:-} ;;
  *) edition= ;;
esac
case "$edition" in
  32) target=curvello folder=shell ;;
  16) target=curvello16 folder=win16 ;;
  *) echo "usage: tools/run.sh [--edition 32|16]" >&2; exit 2 ;;
esac

case "$(uname -s)" in
  MINGW*|MSYS*|CYGWIN*)
    cmake -S "$root" -B "$build/windows"
    cmake --build "$build/windows" --target "$target" -j
    exec "$build/windows/$folder/$target.exe" ;;
esac

"$root/tools/setup.sh"
cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build/win32" --target "$target" -j "$(nproc)"
if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY: starting the program on a virtual screen (Xvfb)."
fi
source "$root/tools/wine-env.sh"
# Not exec: the virtual screen and the wineserver started for the program end
# with it. It runs in the background, so that an interrupt of this script
# reaches it at once rather than after the program has ended.
trap curvello_end_wine_env EXIT
wine "$build/win32/$folder/$target.exe" &
program=$!
trap 'kill "$program" 2>/dev/null; exit 130' INT
trap 'kill "$program" 2>/dev/null; exit 143' TERM
status=0
wait "$program" || status=$?
exit $status
