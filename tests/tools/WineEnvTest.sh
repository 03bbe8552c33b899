#!/usr/bin/env bash
# tools/wine-env.sh ends what it started and nothing else: sourced without a
# display and without a wineserver for its prefix, curvello_end_wine_env ends
# the Xvfb and the server; sourced with both already there, it leaves both.
# Argument: a work folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$1
rm -rf "$folder"
mkdir -p "$folder/prefix"
# A prefix that wineserver takes: the three registry files, without the rest of wineboot.
for hive in system user userdef; do
  printf 'WINE REGISTRY Version 2\n' >"$folder/prefix/$hive.reg"
done
export CURVELLO_WINEPREFIX=$folder/prefix
status=0
fail() { echo "FAILED: $*"; status=1; }

# Nothing there before: what is started is ended.
(
  unset DISPLAY
  source "$root/tools/wine-env.sh"
  xvfb=$curvello_started_xvfb
  [ -n "$xvfb" ] && kill -0 "$xvfb" || { echo "FAILED: no Xvfb started"; exit 1; }
  wineserver -p
  curvello_wineserver_running || { echo "FAILED: no wineserver seen"; exit 1; }
  curvello_end_wine_env
  for _ in $(seq 50); do kill -0 "$xvfb" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$xvfb" 2>/dev/null && { echo "FAILED: the Xvfb started is still running"; exit 1; }
  curvello_wineserver_running && { echo "FAILED: the wineserver started is still running"; exit 1; }
  echo "ended the Xvfb and the wineserver it started"
) || status=1

# A display and a server already there: both stay.
for n in $(seq 131 170); do
  [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 320x200x24 -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
for _ in $(seq 50); do DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
WINEPREFIX=$CURVELLO_WINEPREFIX wineserver -p
(
  export DISPLAY=":$n"
  source "$root/tools/wine-env.sh"
  [ -z "$curvello_started_xvfb" ] || { echo "FAILED: an Xvfb started beside a display that answers"; exit 1; }
  [ "$DISPLAY" = ":$n" ] || { echo "FAILED: DISPLAY changed to $DISPLAY"; exit 1; }
  curvello_end_wine_env
  sleep 0.5
  kill -0 "$display_pid" || { echo "FAILED: the display that was there has ended"; exit 1; }
  curvello_wineserver_running || { echo "FAILED: the wineserver that was there has ended"; exit 1; }
  echo "left the display and the wineserver that were there"
) || status=1
WINEPREFIX=$CURVELLO_WINEPREFIX wineserver -k || true
kill "$display_pid"
wait "$display_pid" 2>/dev/null || true
exit $status
