#!/usr/bin/env bash
# The engine's headers are the engine's own: outside engine/, its tests, the
# engine test double and the benchmarks, no source includes a header from
# engine/. The program reaches the engine by loading it; the commands and the
# melody core take what they share with it from common/ and gridfile/.
#
# usage: check_engine_includes.sh PROJECT_ROOT
set -uo pipefail
cd "$1" || exit 1
files=$(find . \( -path ./.git -o -path './build*' -o -path ./engine -o -path ./tests/engine \
                  -o -path ./tests/doubles/engine_double -o -path ./bench \) -prune \
             -o \( -name '*.cpp' -o -name '*.h' -o -name '*.in' \) -type f -print | sort)
[ -n "$files" ] || { echo "no sources found under $1"; exit 1; }
# shellcheck disable=SC2086
found=$(grep -H -n -E '^\s*#\s*include\s*[<"](\.\./)*engine/' $files)
if [ -n "$found" ]; then
  echo "headers of engine/ included outside the engine:"
  echo "$found"
  exit 1
fi
echo "checked $(echo "$files" | wc -l) sources outside the engine: none includes engine/"
