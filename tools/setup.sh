#!/usr/bin/env bash
# Installs what building and testing Curvello needs on Debian, when it is missing.
set -euo pipefail

packages=(cmake g++ make googletest libgtest-dev libbenchmark-dev libpng-dev pkg-config
          mingw-w64 g++-mingw-w64-i686 g++-mingw-w64-x86-64 libz-mingw-w64-dev wine wine32:i386 wine64 xvfb
          xdotool imagemagick
          cups printer-driver-cups-pdf libcups2:i386 poppler-utils fonts-wine
          clang clang-format-14 libclang-rt-14-dev nsis zip unzip osslsigncode openssl python3 python3-yaml python3-pefile
          emscripten chromium nodejs
          librsvg2-bin qpdf ghostscript libxml2-utils lintian groff-base man-db)
# npm comes with some builds of nodejs and is a package of its own in Debian's.
command -v npm >/dev/null 2>&1 || packages+=(npm)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  # Another install may hold dpkg's lock for a while: wait for it rather than fail.
  lock_wait=(-o DPkg::Lock::Timeout=900)
  as_root apt-get "${lock_wait[@]}" update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get "${lock_wait[@]}" install -y -q "${missing[@]}" </dev/null
fi

# The web tests' driver of Debian's Chromium, from the npm registry as its lock
# file pins it; puppeteer-core downloads no browser.
web_tests=$(cd "$(dirname "$0")/../tests/web" && pwd)
if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
   [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
  (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
