#!/usr/bin/env bash
# Runs a command in the Wine prefix of the install tests, beside the prefix of
# the other tests (its name with "-install"), so that installing and removing
# the program never touches their registry.
#
#     in-install-prefix.sh [--fresh] [COMMAND...]
#
# --fresh starts from a new prefix, in which nothing has been installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
base=${WINEPREFIX:-${CURVELLO_WINEPREFIX:-$HOME/.local/share/curvello/wineprefix}}
export CURVELLO_WINEPREFIX="${base%-install}-install"
if [ "${1:-}" = "--fresh" ]; then
  shift
  WINEPREFIX=$CURVELLO_WINEPREFIX wineserver -k >/dev/null 2>&1 || true
  rm -rf "$CURVELLO_WINEPREFIX"
fi
# The tests' display: one of its own per command would outlive it.
if [ -z "${DISPLAY:-}" ] || ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "No X display: run the tests through tools/test.sh, or source tools/wine-env.sh first." >&2
  exit 1
fi
# No Linux menu entries for the shortcuts that the installer makes.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=};winemenubuilder.exe=d"
source "$root/tools/wine-env.sh"
# Xvfb has no window manager for Wine to wait for.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
[ $# -eq 0 ] || exec "$@"
