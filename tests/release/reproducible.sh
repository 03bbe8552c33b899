#!/usr/bin/env bash
# Builds the programs and the packages a second time, with tools/package.sh,
# and compares them with the first build's by SHA-256: from a copy of the
# sources in another folder, into another build folder, later, as another
# user when run by root, with another umask, time zone and locale, and the
# same SOURCE_DATE_EPOCH (the commit's time, as the first build had it, unless
# it is set).
#
#     reproducible.sh SOURCE_FOLDER FIRST_TREE WORK_FOLDER [TREE [X86_PACKAGES X86_NAME]]
#
# TREE is the first tree's kind, win32 (unless given) or win64. Compared are
# the programs (each tree's tests/release/ReleasePrograms.txt says where it
# made them) and everything in the packages folder. A 64-bit tree given the
# 32-bit packages its manifests list (X86_PACKAGES, the packages folder of a
# 32-bit tree, and X86_NAME their name) is compared with both second trees,
# the 32-bit one's programs and packages too. The second trees, under
# WORK_FOLDER/build, are left for the signing test, and WORK_FOLDER/trees
# names them.
set -euo pipefail
source=$1 first=$2 work=$3 tree=${4:-win32} x86_packages=${5:-}
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}

rm -rf "$work"
sources="$work/other sources"
mkdir -p "$sources"
# The tracked files of the checkout as they are, changes included, but not its
# history, nor build folders that may lie inside it.
(cd "$source" && git ls-files -z --cached |
   while IFS= read -r -d '' file; do [ -f "$file" ] && printf '%s\0' "$file"; done |
   tar --null -T - -cf -) | tar -xf - -C "$sources"

as_other_user=()
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
  chown -R nobody "$work"
  # Unless the folders above the work folder are closed to others.
  if runuser -u nobody -- test -w "$work"; then
    as_other_user=(runuser -u nobody --)
  fi
fi
trees=$tree
[ -z "$x86_packages" ] || trees="win32 win64"
printf '%s\n' "$trees" >"$work/trees"
"${as_other_user[@]}" env HOME="$work" TZ=America/New_York LC_ALL=C.UTF-8 CURVELLO_BUILD="$work/build" \
  CURVELLO_PACKAGE_TREES="$trees" \
  bash -c 'umask 077 && "$1/tools/package.sh" >"$2/package.log" 2>&1' _ "$sources" "$work" ||
  { cat "$work/package.log"; exit 1; }

pairs=()  # what, the first build's file, the second's
compare_tree() {  # label, the first tree's programs list, its packages folder, the second tree
  local label=$1 programs=$2 packages=$3 second=$4 program built other file
  while IFS=$'\t' read -r program built; do
    other=$(awk -F'\t' -v p="$program" '$1 == p { print $2 }' "$second/tests/release/ReleasePrograms.txt")
    pairs+=("$label$program" "$built" "$other")
  done <"$programs"
  while IFS= read -r file; do
    pairs+=("${label}packages/$file" "$packages/$file" "$second/packages/$file")
  done < <(cd "$packages" && find . -type f -printf '%P\n' | LC_ALL=C sort)
}
compare_tree "" "$first/tests/release/ReleasePrograms.txt" "$first/packages" "$work/build/$tree"
if [ -n "$x86_packages" ]; then
  x86_tree=$(dirname "$x86_packages")
  compare_tree "win32/" "$x86_tree/tests/release/ReleasePrograms.txt" "$x86_packages" "$work/build/win32"
fi

different=0
for ((i = 0; i < ${#pairs[@]}; i += 3)); do
  a=$(sha256sum <"${pairs[i + 1]}" | cut -d' ' -f1)
  b=$( (sha256sum <"${pairs[i + 2]}" || echo missing) | cut -d' ' -f1)
  if [ "$a" = "$b" ]; then
    echo "same      $a  ${pairs[i]}"
  else
    echo "DIFFERENT $a $b  ${pairs[i]}"
    different=1
  fi
done
exit $different
