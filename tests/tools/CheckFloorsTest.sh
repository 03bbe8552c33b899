#!/usr/bin/env bash
# tools/check-floors.sh: the tree itself has no include that runs up a floor,
# and in trees of one file each the script tells a climb from what is allowed,
# on the top floor (tools/, web/) above all.
# Arguments: the source tree, a work folder.
set -euo pipefail
root=$1
folder=$2
status=0

bash "$root/tools/check-floors.sh" "$root" || status=1

# A file, what it includes, and whether that is allowed. Top files include
# the portable floors and app's (0 to 2) and each other, never the Windows
# program's floors (3, 4); nothing below includes them.
cases=(
  "web/Entry.cpp          app/RegistryLayout.h      allowed"
  "web/compat/Gaps.h      render/DrawingSurface.h   allowed"
  "web/Entry.cpp          tools/render/Export.h     allowed"
  "tools/bench/Bench.cpp  tools/render/Export.h     allowed"
  "tools/render/Tool.cpp  win16/GraphSettings16.h   allowed"
  "web/Entry.cpp          dialogs/GridDialog.h      climbs"
  "web/Entry.cpp          print/PrintJob.h          climbs"
  "web/Text.h             shell/Persistence.h       climbs"
  "tools/icons/Icons.cpp  shell/MainWindow.h        climbs"
  "tools/render/Tool.cpp  win16/PrintJob16.h        climbs"
  "render/Painter.cpp     tools/render/Export.h     climbs"
  "app/Store.cpp          web/RegistryText.h        climbs"
  "shell/Window.cpp       tools/render/Progress.h   climbs"
  "win16/PrintGraph16.cpp web/RegistryText.h        climbs"
  "render/Painter.cpp     app/RegistryLayout.h      climbs"
)
for row in "${cases[@]}"; do
  read -r file included expected <<<"$row"
  tree=$folder/tree
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include "%s"\n' "$included" >"$tree/$file"
  if bash "$root/tools/check-floors.sh" "$tree" >/dev/null 2>&1; then got=allowed; else got=climbs; fi
  if [ "$got" != "$expected" ]; then
    echo "FAILED: $file including $included: $got, expected $expected"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "${#cases[@]} cases as expected"
exit "$status"
