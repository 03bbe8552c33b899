#!/usr/bin/env bash
# Builds the Windows release packages: the portable ZIP and the installer,
# with a SHA-256 file beside each and the manifests for winget and Scoop in
# manifests/, in build/win32/packages (under CURVELLO_BUILD when set).
#
#     package.sh [--sign FILE.pfx] [--timestamp URL]
#
# --sign signs both programs, the uninstaller and the installer with the
# Authenticode certificate in FILE.pfx, whose password is taken from the
# environment variable CURVELLO_SIGN_PASSWORD only. --timestamp URL, or the
# variable CURVELLO_TIMESTAMP_URL, adds a time stamp from that RFC 3161 server.
# Without --sign the packages are unsigned. Their times are SOURCE_DATE_EPOCH,
# or else the commit's time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CURVELLO_BUILD:-$root/build}
usage="usage: tools/package.sh [--sign FILE.pfx] [--timestamp URL]"

certificate=""
timestamp=${CURVELLO_TIMESTAMP_URL:-}
while [ $# -gt 0 ]; do
  case $1 in
    --sign) [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }; certificate=$2; shift 2 ;;
    --timestamp) [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }; timestamp=$2; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done

# tools/sign.sh, run while packing, signs when it finds a certificate here.
unset CURVELLO_SIGN_CERTIFICATE CURVELLO_TIMESTAMP_URL
if [ -n "$certificate" ]; then
  if [ ! -f "$certificate" ]; then
    echo "No certificate file $certificate." >&2
    exit 2
  fi
  if [ -z "${CURVELLO_SIGN_PASSWORD+set}" ]; then
    echo "Set CURVELLO_SIGN_PASSWORD to the password of $certificate." >&2
    exit 2
  fi
  export CURVELLO_SIGN_CERTIFICATE
  CURVELLO_SIGN_CERTIFICATE=$(realpath "$certificate")
  export CURVELLO_SIGN_PASSWORD
  [ -z "$timestamp" ] || export CURVELLO_TIMESTAMP_URL=$timestamp
fi

"$root/tools/setup.sh"
# Packing builds the programs alone, not the tests as well.
cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build "$build/win32" --target release_programs -j "${CURVELLO_JOBS:-$(nproc)}"
(cd "$build/win32" && cpack --config CPackConfig.cmake)
ls -l "$build/win32/packages"/Curvello-* "$build/win32/packages/manifests"/*
if [ -n "$certificate" ]; then
  echo "Signed with $certificate${CURVELLO_TIMESTAMP_URL:+, time stamps from $CURVELLO_TIMESTAMP_URL}."
else
  echo "The packages are not signed: tools/package.sh --sign FILE.pfx signs them."
fi
