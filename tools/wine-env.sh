# Sourced: a display (Xvfb unless one answers) and a Wine prefix for the
# Windows build. CURVELLO_WINEPREFIX and DISPLAY may be set beforehand.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX=${CURVELLO_WINEPREFIX:-${WINEPREFIX:-$HOME/.local/share/curvello/wineprefix}}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}

if [ -z "${DISPLAY:-}" ] || ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  for n in $(seq 90 130); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      xdotool getdisplaygeometry >/dev/null 2>&1 && break
      sleep 0.1
    done
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
  done
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
fi
