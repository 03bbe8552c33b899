#!/usr/bin/env bash
# Checks that no #include runs up a floor. The floors, from the bottom:
#   0 model/   1 render/   2 app/   3 dialogs/, print/   4 shell/
# win16/ is the 16-bit program's own part: each of its files stands on the
# floor of the part it adds to (the table below). A file may include its own
# floor and those below. "ProgramProfile.h", which each program's target puts
# on the include path, stands on app's floor.
# tools/ and web/ stand on top, floor 5, where nothing below reaches; built
# without the Windows program (the native tools, the web edition), their files
# include only the portable floors and app's (0 to 2) and the top floor's own.
# tests/ stand above all and are not checked.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

floor_of() {  # a path inside the tree; prints its floor, or nothing when it has none
  case $1 in
    ProgramProfile.h) echo 2 ;;
    model/*) echo 0 ;;
    render/*) echo 1 ;;
    app/*) echo 2 ;;
    dialogs/* | print/*) echo 3 ;;
    shell/*) echo 4 ;;
    win16/GraphSettings16.*) echo 1 ;;            # the record and its DrawGraph
    win16/DatabaseSettings.* | win16/profile16/*) echo 2 ;;   # the store, the profile
    win16/PrintJob16.*) echo 3 ;;                 # the print job
    win16/PrintGraph16.cpp | win16/FileCommands16.cpp | win16/*.rc) echo 4 ;;   # the commands, the resources
    win16/*) echo "win16 file without a floor in tools/check-floors.sh: $1" >&2; echo 9 ;;
    tools/* | web/*) echo 5 ;;
  esac
}

may_include() {  # a file's floor and an included file's; true when that is no climb
  if [ "$1" -eq 5 ]; then
    [ "$2" -le 2 ] || [ "$2" -eq 5 ]
  else
    [ "$2" -le "$1" ]
  fi
}

status=0
while IFS= read -r file; do
  from=$(floor_of "$file")
  while IFS= read -r included; do
    [ -n "$included" ] || continue
    to=$(floor_of "$included")
    [ -n "$to" ] || continue
    if ! may_include "$from" "$to"; then
      echo "$file (floor $from) includes $included (floor $to)"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find model render app dialogs print shell win16 tools web -type f \
           \( -name '*.h' -o -name '*.cpp' -o -name '*.rc' -o -name '*.in' \) | sort)

[ "$status" -eq 0 ] && echo "No include runs up a floor."
exit "$status"
