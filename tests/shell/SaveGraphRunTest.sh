#!/usr/bin/env bash
# Save Graph As against the renderer: save_graph_run (under Wine) saves the
# default graph and three hard scenes through the Save As dialog; each saved
# SVG (and PNG, where the program writes PNG) must be byte for byte what
# curvello-render writes from the same settings at the client size and the
# screen's dpi. The run also checks a read-only target and, when a tiny tmpfs
# can be mounted (as root), a full disk.
# Arguments: the emulator (wine), save_graph_run.exe, curvello-render, a work folder, png|no-png.
set -euo pipefail
here=$(dirname "$0")
emulator=$1 run=$2 render=$3 folder=$4 png=$5

rm -rf "$folder"
mkdir -p "$folder/scenes"
# The scenes as registry exports: the default graph and three rows of tests/support/HardScenes.h.
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello]\r\n\r\n' >"$folder/scenes/default.reg"
/usr/bin/python3 "$here/../web/scenes.py" "$folder/hard" >/dev/null
scenes=(default far-range tiny-tick steep)
for scene in "${scenes[@]:1}"; do
  cp "$folder/hard/$scene.reg" "$folder/scenes/"
done

# A full disk: a tmpfs of 64 KiB filled to the last byte, with the old file in it.
full=-
mkdir -p "$folder/full"
if mount -t tmpfs -o size=64k curvello-save-full "$folder/full" 2>/dev/null; then
  trap 'umount "$folder/full" || umount -l "$folder/full"' EXIT
  printf 'old picture' >"$folder/full/full.svg"
  dd if=/dev/zero of="$folder/full/filler" bs=1k 2>/dev/null || true
  full=$folder/full
else
  echo "no tmpfs could be mounted (root only): the full disk is left out"
fi

"$emulator" "$run" "$folder" "$full" "${scenes[@]}"
read -r width height dpi <"$folder/size.txt"
status=0
kinds=(svg)
[ "$png" = png ] && kinds+=(png)
for scene in "${scenes[@]}"; do
  for kind in "${kinds[@]}"; do
    "$render" --settings "$folder/scenes/$scene.reg" --size "${width}x${height}" --dpi "$dpi" \
      -o "$folder/$scene-render.$kind"
    if cmp -s "$folder/$scene.$kind" "$folder/$scene-render.$kind"; then
      echo "$scene.$kind: ${width}x${height} at $dpi dpi, the renderer's bytes"
    else
      echo "$scene.$kind: differs from the renderer's"
      status=1
    fi
  done
done
# The name without an extension took the SVG kind's, and is that picture.
cmp -s "$folder/plain.svg" "$folder/default-render.svg" || { echo "plain.svg differs from the renderer's"; status=1; }
# The metafile begins with its header record (EMR_HEADER, 1) and holds " EMF" at 40.
if [ "$(od -An -tx1 -j0 -N4 "$folder/default.emf" | tr -d ' ')" != 01000000 ] ||
   [ "$(dd if="$folder/default.emf" bs=1 skip=40 count=4 2>/dev/null)" != " EMF" ]; then
  echo "default.emf is no enhanced metafile"
  status=1
fi
exit $status
