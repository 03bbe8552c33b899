#!/usr/bin/env bash
# Packs the curvello-render of a built native tree as a Debian package:
#
#     tools/deb.sh TREE OUTPUT-FOLDER
#
# writes OUTPUT-FOLDER/curvello-render_VERSION-1_ARCH.deb from what
# `cmake --install TREE` puts under /usr (the program, stripped, its manual
# page and its completions), with the dependencies dpkg-shlibdeps finds.
# File times are SOURCE_DATE_EPOCH, or else the commit's time.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: tools/deb.sh TREE OUTPUT-FOLDER" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
program=$tree/tools/render/curvello-render
[ -x "$program" ] || { echo "No $program: build the tree's curvello-render first." >&2; exit 2; }

version=$("$program" --version | cut -d' ' -f2)-1
arch=$(dpkg --print-architecture)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
DESTDIR=$stage cmake --install "$tree" --prefix /usr >/dev/null
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$stage/usr/bin/curvello-render"
gzip -9n "$stage/usr/share/man/man1/curvello-render.1"

doc=$stage/usr/share/doc/curvello-render
mkdir -p "$doc"
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: Curvello"
  echo
  echo "Files: *"
  sed -n 's/^Copyright (c) /Copyright: /p' "$root/LICENSE.txt"
  echo "License: Expat"
  sed -n '/^Permission/,$p' "$root/LICENSE.txt" | sed 's/^$/./; s/^/ /'
} >"$doc/copyright"
changed=$(date -u -d "@$SOURCE_DATE_EPOCH" -R)
{
  echo "curvello-render ($version) unstable; urgency=medium"
  echo
  echo "  * curvello-render ${version%-1}, packed from the native tree."
  echo
  echo " -- Curvello maintainers <maintainers@curvello.invalid>  $changed"
} | gzip -9n >"$doc/changelog.Debian.gz"

# dpkg-shlibdeps reads the package's name from a debian/control of its own.
mkdir -p "$work/debian"
printf 'Source: curvello\n\nPackage: curvello-render\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e"$stage/usr/bin/curvello-render" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')

mkdir -p "$stage/DEBIAN"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: curvello-render
Version: $version
Architecture: $arch
Maintainer: Curvello maintainers <maintainers@curvello.invalid>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Section: graphics
Priority: optional
Description: draw Curvello's graph of y = A*f(Bx+C)+D into PNG, SVG, PDF or EPS
 curvello-render draws the graph that Curvello's window shows, with the same
 painter and pixels, without a window: for documents and scripts. It takes
 the functions, ranges, colours and settings of a registry export as options.
CONTROL
find "$stage" -type d -exec chmod 0755 {} +
find "$stage/usr" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/usr/bin/curvello-render"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
package=$out/curvello-render_${version}_$arch.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$package" >/dev/null
echo "$package"
