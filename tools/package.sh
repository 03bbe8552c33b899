#!/usr/bin/env bash
# Builds the Windows release packages: the portable ZIP and the installer,
# with a SHA-256 file beside each, for 32-bit Windows in build/win32/packages
# and for 64-bit Windows in build/win64/packages (under CURVELLO_BUILD when
# set). The manifests for winget and Scoop, of both architectures, are in
# build/win64/packages/manifests; build/win32/packages/manifests has those of
# the 32-bit packages alone. CURVELLO_PACKAGE_TREES ("win32 win64" unless
# set) chooses the trees.
#
#     package.sh [--sign FILE.pfx] [--timestamp URL]
#     package.sh --deb
#
# --deb builds the native tree's curvello-render instead and packs it as
# build/native/packages/curvello-render_VERSION-1_ARCH.deb (tools/deb.sh).
#
# --sign signs the programs, the uninstaller and the installer with the
# Authenticode certificate in FILE.pfx, whose password is taken from the
# environment variable CURVELLO_SIGN_PASSWORD only. --timestamp URL, or the
# variable CURVELLO_TIMESTAMP_URL, adds a time stamp from that RFC 3161 server.
# Without --sign the packages are unsigned. Their times are SOURCE_DATE_EPOCH,
# or else the commit's time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CURVELLO_BUILD:-$root/build}
usage="usage: tools/package.sh [--sign FILE.pfx] [--timestamp URL] | --deb"

if [ "${1:-}" = --deb ]; then
  [ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }
  "$root/tools/setup.sh"
  cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=Release
  cmake --build "$build/native" --target curvello-render -j "${CURVELLO_JOBS:-$(nproc)}"
  package=$("$root/tools/deb.sh" "$build/native" "$build/native/packages")
  lintian "$package"
  ls -l "$package"
  exit 0
fi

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
trees=${CURVELLO_PACKAGE_TREES:-win32 win64}
for tree in $trees; do
  case $tree in
    win32) options=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake") ;;
    # The 64-bit tree's manifests list the 32-bit packages, made first, beside its own.
    win64) x86=""
           [[ " $trees " == *" win32 "* ]] && x86=$build/win32/packages
           options=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" -DCURVELLO_X86_PACKAGES="$x86") ;;
    *) echo "No tree $tree: CURVELLO_PACKAGE_TREES names win32, win64 or both." >&2; exit 2 ;;
  esac
  # Packing builds the programs alone, not the tests as well.
  cmake -S "$root" -B "$build/$tree" "${options[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
  cmake --build "$build/$tree" --target release_programs -j "${CURVELLO_JOBS:-$(nproc)}"
  (cd "$build/$tree" && cpack --config CPackConfig.cmake)
  ls -l "$build/$tree/packages"/Curvello-* "$build/$tree/packages/manifests"/*
done
if [ -n "$certificate" ]; then
  echo "Signed with $certificate${CURVELLO_TIMESTAMP_URL:+, time stamps from $CURVELLO_TIMESTAMP_URL}."
else
  echo "The packages are not signed: tools/package.sh --sign FILE.pfx signs them."
fi
