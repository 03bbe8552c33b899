# Sourced: a display (Xvfb unless one answers) and a Wine prefix for the
# Windows build. CURVELLO_WINEPREFIX and DISPLAY may be set beforehand.
# curvello_end_wine_env ends the Xvfb and the prefix's wineserver that were
# started here, and leaves alone a display or a server that was there before.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX=${CURVELLO_WINEPREFIX:-${WINEPREFIX:-$HOME/.local/share/curvello/wineprefix}}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}

# The prefix's wineserver listens on a socket in a folder named after the
# prefix folder's device and inode, under /tmp/.wine-UID (or, in Debian's
# Wine, a /tmp/wine-XXXXXX of its own); the socket goes when the server ends.
curvello_wineserver_running() {
  local ids name socket
  ids=$(stat -c '%d %i' "$WINEPREFIX" 2>/dev/null) || return 1
  # shellcheck disable=SC2086
  name=$(printf 'server-%x-%x' $ids)
  for socket in "/tmp/.wine-$(id -u)/$name/socket" /tmp/wine-*/"$name/socket"; do
    [ -S "$socket" ] && return 0
  done
  return 1
}

curvello_started_xvfb=
curvello_had_wineserver=
curvello_wineserver_running && curvello_had_wineserver=yes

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
    curvello_started_xvfb=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      xdotool getdisplaygeometry >/dev/null 2>&1 && break
      sleep 0.1
    done
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    # Another one took the display first: this one has ended or is ended now.
    kill "$curvello_started_xvfb" 2>/dev/null || true
    wait "$curvello_started_xvfb" 2>/dev/null || true
    curvello_started_xvfb=
  done
fi

curvello_end_wine_env() {
  if [ -z "$curvello_had_wineserver" ]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  if [ -n "$curvello_started_xvfb" ]; then
    kill "$curvello_started_xvfb" 2>/dev/null || true
    wait "$curvello_started_xvfb" 2>/dev/null || true
    curvello_started_xvfb=
  fi
}

# A 64-bit prefix, which runs the 32-bit programs too (WoW64) and the 64-bit ones.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  WINEARCH=win64 wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
fi

# Wine draws the caption buttons with its Marlett font, which it finds only in
# the prefix's font folder; without it the buttons show letters.
if [ -f /usr/share/wine/fonts/marlett.ttf ] && [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ]; then
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
fi
