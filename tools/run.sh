#!/usr/bin/env bash
# Builds the Windows program and starts it: under Wine on Linux, directly on Windows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CURVELLO_BUILD:-$root/build}

case "$(uname -s)" in
  MINGW*|MSYS*|CYGWIN*)
    cmake -S "$root" -B "$build/windows"
    cmake --build "$build/windows" --target curvello -j
    exec "$build/windows/shell/curvello.exe" ;;
esac

"$root/tools/setup.sh"
cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build/win32" --target curvello -j "$(nproc)"
if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY: starting the program on a virtual screen (Xvfb)."
fi
source "$root/tools/wine-env.sh"
exec wine "$build/win32/shell/curvello.exe"
