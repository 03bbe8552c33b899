#!/usr/bin/env bash
# Builds the web edition with emscripten and serves it on 127.0.0.1, printing
# its address; `--build DIR` only builds the static site into DIR, which any
# static host serves as it is. `--port N` chooses the port (default 8016).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CURVELLO_BUILD:-$root/build}
jobs=${CURVELLO_JOBS:-$(nproc)}
port=8016
into=

while [ $# -gt 0 ]; do
  case $1 in
    --build) into=${2:?--build needs a folder}; shift 2 ;;
    --port) port=${2:?--port needs a number}; shift 2 ;;
    *) echo "usage: tools/web.sh [--build DIR] [--port N]" >&2; exit 2 ;;
  esac
done

# Debian's emscripten finds acorn there under this Node.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S "$root/web" -B "$build/web" >/dev/null
cmake --build "$build/web" -j "$jobs" >/dev/null
site=$build/web/site

if [ -n "$into" ]; then
  mkdir -p "$into"
  cp "$site"/* "$into"/
  echo "Built the site into $into"
  exit 0
fi
echo "Curvello in the browser: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
