#!/usr/bin/env bash
# Saves a picture of the running program as PNG: curvello.exe in a Wine virtual
# desktop on a screen of its own, with the first-run graph.
#
#     tools/screenshot.sh [OUTPUT.png [KEY...]]
#
# OUTPUT.png defaults to docs/screenshot.png. Any KEYs (xdotool names such as
# 3, space, period) are typed into the program before the picture is taken; a
# -- among them waits until the picture has settled before the keys after it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CURVELLO_BUILD:-$root/build}
output=${1:-$root/docs/screenshot.png}
keys=("${@:2}")
width=800
height=600

"$root/tools/setup.sh"
cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/win32" --target curvello -j "$(nproc)" >/dev/null

# A screen exactly the size of the desktop, so the root window is the picture.
for n in $(seq 140 180); do
  [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$n"
for _ in $(seq 50); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
# A prefix of its own, so that neither the user's settings nor the picture's change.
export CURVELLO_WINEPREFIX=${CURVELLO_SCREENSHOT_PREFIX:-$build/screenshot-wine}
source "$root/tools/wine-env.sh"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# The first-run graph, in a window placed inside the desktop.
wine reg delete 'HKCU\Software\Ferrowind\Curvello' /f >/dev/null 2>&1 || true
for value in "Window X Placement=40" "Window Y Placement=30" "Window Width=720" "Window Height=540"; do
  wine reg add 'HKCU\Software\Ferrowind\Curvello' /v "${value%=*}" /t REG_DWORD /d "${value#*=}" /f >/dev/null
done

wine explorer "/desktop=Curvello,${width}x${height}" "$build/win32/shell/curvello.exe" >/dev/null 2>&1 &

# Ready when two pictures in a row agree and the blue curve is on them.
mkdir -p "$(dirname "$output")"
frame=$(mktemp --suffix=.png)
previous=$(mktemp --suffix=.png)
settled() {  # [picture that must differ]
  : >"$previous"
  for _ in $(seq 120); do
    sleep 0.5
    import -window root "$frame" 2>/dev/null || continue
    blue=$(convert "$frame" -fill black +opaque '#0000FF' -fill white -opaque '#0000FF' -format '%[fx:mean*w*h]' info:)
    if [ "${blue%.*}" -gt 100 ] && [ -s "$previous" ] &&
       [ "$(compare -metric AE "$frame" "$previous" null: 2>&1 || true)" = "0" ] &&
       { [ -z "${1:-}" ] || [ "$(compare -metric AE "$frame" "$1" null: 2>&1 || true)" != "0" ]; }; then
      return 0
    fi
    cp "$frame" "$previous"
  done
  return 1
}

if ! settled; then
  echo "The program's window did not show up." >&2
  exit 1
fi
# Each group of keys (groups are parted by --) is typed once the picture has
# settled after the one before: a dialog that opens on a key then has the keys
# after the next --.
before=$(mktemp --suffix=.png)
group=()
for key in "${keys[@]}" --; do
  if [ "$key" != "--" ]; then
    group+=("$key")
    continue
  fi
  [ ${#group[@]} -gt 0 ] || continue
  cp "$frame" "$before"
  xdotool key --delay 200 "${group[@]}"
  if ! settled "$before"; then
    echo "The keys ${group[*]} changed nothing." >&2
    exit 1
  fi
  group=()
done
rm -f "$before"
cp "$frame" "$output"
rm -f "$frame" "$previous"
echo "Saved $output"
