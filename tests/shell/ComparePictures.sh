# Sourced by the window-against-renderer tests: draws one picture with
# curvello-render and compares it with the window's client area.
# compare_with_window NAME RENDER OPTIONS...: renders $folder/NAME.png at
# ${width}x${height} with OPTIONS and compares it with $folder/NAME.ppm;
# sets status to 1 when any pixel differs.
compare_with_window() {
  local name=$1 render=$2
  shift 2
  "$render" "$@" --size "${width}x${height}" -o "$folder/$name.png"
  # compare writes the number of differing pixels on stderr, and ends with 1 when there are any.
  local differing
  differing=$(compare -metric AE "$folder/$name.png" "$folder/$name.ppm" "$folder/$name-difference.png" 2>&1 || true)
  echo "$name: ${width}x${height}, $differing pixels differ"
  [ "$differing" = 0 ] || status=1
}
