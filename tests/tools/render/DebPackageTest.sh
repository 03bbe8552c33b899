#!/usr/bin/env bash
# The Debian package of curvello-render: tools/deb.sh packs the tree's
# program, lintian finds no error in it, and the program unpacked by dpkg -x
# runs from there and writes the bytes the tree's own program writes.
# Arguments: the source folder, the built tree, a work folder.
set -uo pipefail
source=$1 tree=$2 folder=$3
rm -rf "$folder" && mkdir -p "$folder"
package=$("$source/tools/deb.sh" "$tree" "$folder/packages") || { echo "tools/deb.sh failed"; exit 1; }
status=0
expected="$folder/packages/curvello-render_$("$tree/tools/render/curvello-render" --version | cut -d' ' -f2)-1_$(dpkg --print-architecture).deb"
[ "$package" = "$expected" ] || { echo "package $package, not $expected"; status=1; }
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for library in libc6 zlib1g; do
  [[ "$depends" == *"$library "* ]] || { echo "no $library among the dependencies"; status=1; }
done
# The C++ runtime is linked into the program, which so needs no libstdc++ at start.
[[ "$depends" != *"libstdc++"* ]] || { echo "libstdc++ among the dependencies"; status=1; }
# PDF and EPS are our own writers': the program needs no cairo.
[[ "$depends" != *libcairo* ]] || { echo "libcairo among the dependencies"; status=1; }
lintian --no-tag-display-limit "$package" >"$folder/lintian.txt" 2>&1
cat "$folder/lintian.txt"
if grep -q '^E: ' "$folder/lintian.txt"; then
  echo "lintian finds errors"
  status=1
fi
dpkg -x "$package" "$folder/unpacked"
program=$folder/unpacked/usr/bin/curvello-render
for file in usr/share/man/man1/curvello-render.1.gz usr/share/bash-completion/completions/curvello-render \
            usr/share/zsh/vendor-completions/_curvello-render usr/share/doc/curvello-render/copyright; do
  [ -f "$folder/unpacked/$file" ] || { echo "no $file in the package"; status=1; }
done
"$program" --size 300x200 --function tangent -o "$folder/unpacked.png" || { echo "the unpacked program failed"; status=1; }
"$tree/tools/render/curvello-render" --size 300x200 --function tangent -o "$folder/tree.png"
cmp -s "$folder/unpacked.png" "$folder/tree.png" || { echo "the unpacked program's picture differs"; status=1; }
[ "$(head -c 8 "$folder/unpacked.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  { echo "not a PNG"; status=1; }
exit $status
