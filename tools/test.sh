#!/usr/bin/env bash
# Builds everything and runs every test: the native core, the same core with
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets, and the
# Windows programs under Wine, 32-bit and 64-bit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CURVELLO_BUILD:-$root/build}
jobs=${CURVELLO_JOBS:-$(nproc)}   # CURVELLO_JOBS caps the parallel builds and tests

"$root/tools/setup.sh"
# The print tests print for real, on the PDF printer of CUPS.
export CURVELLO_PRINTER=${CURVELLO_PRINTER:-CurvelloPDF}
"$root/tools/spooler.sh"

run_tree() {  # name, ctest options, cmake options...
  local name=$1 ctest_options=$2
  shift 2
  cmake -S "$root" -B "$build/$name" "$@"
  cmake --build "$build/$name" -j "$jobs"
  ctest --test-dir "$build/$name" --output-on-failure $ctest_options
}

run_tree native "-j $jobs"
# The web edition, built with emscripten and tested in headless Chromium
# against the native renderer (Debian's emscripten finds acorn in NODE_PATH).
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S "$root/web" -B "$build/web" \
  -DCURVELLO_NATIVE_RENDER="$build/native/tools/render/curvello-render"
cmake --build "$build/web" -j "$jobs"
ctest --test-dir "$build/web" --output-on-failure
run_tree sanitize "-j $jobs" -DCMAKE_BUILD_TYPE=Debug -DCURVELLO_SANITIZE=ON
# The libFuzzer targets, with clang, each run for half a minute over its corpus.
CC=clang CXX=clang++ run_tree fuzz "-j $jobs" -DCURVELLO_FUZZ=ON

# The Windows tests share one registry and one display: one at a time. They get
# a Wine prefix of their own, so that the user's settings stay untouched, in
# which Wine does not wait for a window manager that Xvfb does not have.
export CURVELLO_WINEPREFIX=${CURVELLO_WINEPREFIX:-$build/wineprefix}
source "$root/tools/wine-env.sh"
trap curvello_end_wine_env EXIT
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
# The PDF printer is the prefix's default printer, whatever CUPS's default is.
wine reg add 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Windows' /v Device /t REG_SZ \
  /d "$CURVELLO_PRINTER,wineps.drv,CUPS:$CURVELLO_PRINTER" /f >/dev/null 2>&1
run_tree win32 "" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCURVELLO_NATIVE_RENDER="$build/native/tools/render/curvello-render" -DCURVELLO_WEB_SITE="$build/web/site"
# The same program for x86-64, under Wine's 64-bit loader in the same (64-bit)
# prefix: one test per behaviour, and its release packages beside the 32-bit ones.
run_tree win64 "" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCURVELLO_LEAN_TESTS=ON -DCURVELLO_NATIVE_RENDER="$build/native/tools/render/curvello-render" \
  -DCURVELLO_X86_PACKAGES="$build/win32/packages"
echo "All tests passed."
