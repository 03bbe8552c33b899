#!/usr/bin/env bash
# Builds the programs and the packages a second time, with tools/package.sh,
# and compares them with the first build's by SHA-256: from a copy of the
# sources in another folder, into another build folder, later, as another
# user when run by root, with another umask, time zone and locale, and the
# same SOURCE_DATE_EPOCH (the commit's time, as the first build had it, unless
# it is set).
#
#     reproducible.sh SOURCE_FOLDER FIRST_TREE WORK_FOLDER
#
# Compared are the programs (each tree's tests/release/ReleasePrograms.txt
# says where it made them) and everything in the packages folder. The second
# tree, WORK_FOLDER/build/win32, is left for the signing test.
set -euo pipefail
source=$1 first=$2 work=$3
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
"${as_other_user[@]}" env HOME="$work" TZ=America/New_York LC_ALL=C.UTF-8 CURVELLO_BUILD="$work/build" \
  bash -c 'umask 077 && "$1/tools/package.sh" >"$2/package.log" 2>&1' _ "$sources" "$work" ||
  { cat "$work/package.log"; exit 1; }

second="$work/build/win32"
pairs=()  # what, the first build's file, the second's
while IFS=$'\t' read -r program built; do
  other=$(awk -F'\t' -v p="$program" '$1 == p { print $2 }' "$second/tests/release/ReleasePrograms.txt")
  pairs+=("$program" "$built" "$other")
done <"$first/tests/release/ReleasePrograms.txt"
while IFS= read -r file; do
  pairs+=("packages/$file" "$first/packages/$file" "$second/packages/$file")
done < <(cd "$first/packages" && find . -type f -printf '%P\n' | LC_ALL=C sort)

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
