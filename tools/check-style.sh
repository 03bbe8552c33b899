#!/usr/bin/env bash
# Fails when a tracked .cpp or .h differs from what .clang-format makes of it.
set -euo pipefail
cd "$1"
clang_format=${2:-clang-format-14}
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 "$clang_format" --dry-run --Werror
else
  # A source tree without its history: every source but the build folders.
  find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 "$clang_format" --dry-run --Werror
fi
