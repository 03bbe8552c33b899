# Sourced: a display (Xvfb unless one answers) and a Wine prefix for the
# Windows build. CURVELLO_WINEPREFIX and DISPLAY may be set beforehand.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX=${CURVELLO_WINEPREFIX:-${WINEPREFIX:-$HOME/.local/share/curvello/wineprefix}}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}

if [ -z "${DISPLAY:-}" ] || ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  for n in $(seq 90 130); do
    [ -e "/tmp/.X$n-lock" ] && continue
    # The server keeps none of the caller's descriptors: a lock taken round
    # the caller (flock FILE tools/test.sh) would stay taken while it runs.
    (
      for fd in /proc/self/fd/*; do
        fd=${fd##*/}
        [ "$fd" -gt 2 ] && eval "exec $fd>&-"
      done 2>/dev/null
      exec Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1
    ) &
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

# Wine draws the caption buttons with its Marlett font, which it finds only in
# the prefix's font folder; without it the buttons show letters.
if [ -f /usr/share/wine/fonts/marlett.ttf ] && [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ]; then
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
fi
