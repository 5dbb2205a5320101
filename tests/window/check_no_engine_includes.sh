#!/usr/bin/env bash
# The window reaches the engine only by loading it: no source of the window
# or of its tests includes a header from engine/.
#
# usage: check_no_engine_includes.sh PROJECT_ROOT
set -uo pipefail
cd "$1" || exit 1
files=$(find window tests/window -name '*.cpp' -o -name '*.h' | sort)
[ -n "$files" ] || { echo "no window sources found under $1"; exit 1; }
# shellcheck disable=SC2086
found=$(grep -H -n -E '^\s*#\s*include\s*[<"](\.\./)*engine/' $files)
if [ -n "$found" ]; then
  echo "the window includes the engine's headers:"
  echo "$found"
  exit 1
fi
echo "checked $(echo "$files" | wc -l) window sources: none includes engine/"
