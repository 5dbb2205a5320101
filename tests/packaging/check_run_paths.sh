#!/usr/bin/env bash
# Reads the run paths of every program and shared library under a tree (a
# build folder or an unpacked package): none may hold an empty entry, which
# the dynamic loader takes for the current folder, and the program Orolune
# carries $ORIGIN alone, as DT_RPATH, so that it finds its engine beside
# itself and nowhere else. Each module named after it (the route module)
# carries $ORIGIN alone too, as either kind of run path.
#
# usage: check_run_paths.sh TREE PROGRAM [MODULE...] (paths inside TREE)
set -uo pipefail

tree=$(readlink -f "$1")
program=$2
modules=("${@:3}")
source "$(dirname "${BASH_SOURCE[0]}")/../check_tally.sh"
# The entry of kind $2 (RPATH or RUNPATH) in the dynamic section of $1, with
# "absent" when there is none.
run_path() {
  readelf -d "$1" 2>/dev/null | sed -n "s/.*($2) *Library [a-z]*: \[\(.*\)\]\$/\1/p" | grep . || echo absent
}
has_empty_entry() {  # the path list $1 has an empty entry
  [ -z "$1" ] || [[ $1 == :* || $1 == *: || $1 == *::* ]]
}

# Programs and shared libraries; CMake's own probes are not built binaries.
binaries=0
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] || continue
  binaries=$((binaries + 1))
  for kind in RPATH RUNPATH; do
    path=$(run_path "$file" "$kind")
    [ "$path" = absent ] && continue
    echo "${file#"$tree"/}: $kind $path"
    expect "${file#"$tree"/}: $kind '$path' has no empty entry" eval '! has_empty_entry "$path"'
  done
done < <(find "$tree" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -not -path '*/CMakeFiles/*' -print0)
expect "programs and libraries found under $tree ($binaries)" [ "$binaries" -gt 0 ]

expect "$program is there" [ -f "$tree/$program" ]
rpath=$(run_path "$tree/$program" RPATH)
runpath=$(run_path "$tree/$program" RUNPATH)
expect "$program: DT_RPATH is \$ORIGIN alone (was '$rpath')" [ "$rpath" = '$ORIGIN' ]
expect "$program: no DT_RUNPATH (was '$runpath')" [ "$runpath" = absent ]

for module in "${modules[@]}"; do
  expect "$module is there" [ -f "$tree/$module" ]
  paths="$(run_path "$tree/$module" RPATH) $(run_path "$tree/$module" RUNPATH)"
  expect "$module: its run path is \$ORIGIN alone (was '$paths')" \
    eval '[ "$paths" = "\$ORIGIN absent" ] || [ "$paths" = "absent \$ORIGIN" ]'
done

tally_end
