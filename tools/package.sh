#!/usr/bin/env bash
# Builds the Windows release packages: the portable ZIP and the installer,
# with a SHA-256 file beside each, in build/win32/packages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CURVELLO_BUILD:-$root/build}

"$root/tools/setup.sh"
cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build/win32" --target package -j "$(nproc)"
ls -l "$build/win32/packages"/Curvello-*
