#!/usr/bin/env bash
# Runs the launcher `orolune` in made-up layouts whose program is a recording
# double and whose built-in terrains are stand-ins: which data folder it
# picks, when the grid there is the default terrain, where it starts the
# program, and how it fails. (Its choice of terrain with the real converter
# and the real built-in terrains is tested by tests/launcher.)
#
# usage: launcher_test.sh LAUNCHER (its terrain choice terrain-choice beside it)
set -uo pipefail

launcher=$(readlink -f "$1")
terrain_choice=$(dirname "$launcher")/terrain-choice
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orolune-launcher-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0

# --- Doubles. The program records its folder and arguments, then exits with
# $FAKE_STATUS; a built-in terrain is a folder with a stand-in grid.
write_program() {
  cat >"$1/Orolune" <<'DOUBLE'
#!/usr/bin/env bash
printf 'started in %s with %d arguments\n' "$PWD" $# >>"$RECORD"
exit "${FAKE_STATUS:-0}"
DOUBLE
  chmod +x "$1/Orolune"
}
write_builtin_terrain() {  # write_builtin_terrain FOLDER
  mkdir -p "$1/japan"
  echo builtin >"$1/japan/out.dat"
  echo "the main islands of Japan" >"$1/japan/about.txt"
}

# An installed prefix: bin/orolune, bin/orolune-terrain, lib/orolune/*,
# share/orolune/terrain/*.
make_installed() {
  mkdir -p "$1/bin" "$1/lib/orolune"
  install -m 755 "$launcher" "$1/bin/orolune"
  touch "$1/bin/orolune-terrain"
  write_program "$1/lib/orolune"
  install -m 644 "$terrain_choice" "$1/lib/orolune/terrain-choice"
  write_builtin_terrain "$1/share/orolune/terrain"
}
# A build folder: everything in bin/, the built-in terrains in terrain/.
make_build() {
  mkdir -p "$1/bin"
  install -m 755 "$launcher" "$1/bin/orolune"
  touch "$1/bin/orolune-terrain"
  write_program "$1/bin"
  install -m 644 "$terrain_choice" "$1/bin/terrain-choice"
  write_builtin_terrain "$1/terrain"
}

# --- One case: a fresh home, the launcher run with the environment and
# arguments given; its status, output and the doubles' record are kept.
start_case() {
  case_name=$1
  case_dir="$scratch/$case_name"
  mkdir -p "$case_dir/home"
  export RECORD="$case_dir/record"
  : >"$RECORD"
}
launch() {  # launch LAUNCHER [VAR=VALUE...] [-- ARGS...]
  local program=$1
  shift
  local vars=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do vars+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  env -u OROLUNE_DATA_DIR -u XDG_DATA_HOME HOME="$case_dir/home" "${vars[@]}" \
    "$program" "$@" >"$case_dir/out" 2>&1
  status=$?
}
expect() {  # expect DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $case_name: $what"
    sed 's/^/  output: /' "$case_dir/out"
    sed 's/^/  record: /' "$RECORD"
  fi
}
recorded() { grep -qxF "$1" "$RECORD"; }
not_recorded() { ! grep -q "$1" "$RECORD"; }
said() { grep -q "$1" "$case_dir/out"; }

# --- The data folder: OROLUNE_DATA_DIR, else XDG_DATA_HOME/orolune, else
# ~/.local/share/orolune; a grid there is the default terrain, otherwise the
# built-in japan, and nothing is made in the data folder.
start_case data-folder-choice
make_installed "$case_dir/usr"
for choice in "OROLUNE_DATA_DIR=$case_dir/named:$case_dir/named" \
  "XDG_DATA_HOME=$case_dir/xdg:$case_dir/xdg/orolune" \
  ":$case_dir/home/.local/share/orolune"; do
  setting=${choice%%:*} folder=${choice#*:}
  : >"$RECORD"
  launch "$case_dir/usr/bin/orolune" ${setting:+"$setting"}
  expect "${setting:-no setting}: exit status 0, was $status" [ "$status" -eq 0 ]
  expect "${setting:-no setting}: program started on the built-in japan" \
    recorded "started in $case_dir/usr/share/orolune/terrain/japan with 0 arguments"
  expect "${setting:-no setting}: nothing made in $folder" [ ! -e "$folder" ]
  mkdir -p "$folder" && echo mine >"$folder/out.dat"
  : >"$RECORD"
  launch "$case_dir/usr/bin/orolune" ${setting:+"$setting"}
  expect "${setting:-no setting}: program started on the grid in $folder" \
    recorded "started in $folder with 0 arguments"
  rm -rf "$folder"
done

start_case existing-terrain-kept
make_installed "$case_dir/usr"
mkdir -p "$case_dir/data" && echo mine >"$case_dir/data/out.dat"
launch "$case_dir/usr/bin/orolune" OROLUNE_DATA_DIR="$case_dir/data"
expect "exit status 0, was $status" [ "$status" -eq 0 ]
expect "the terrain left as it was" grep -qx mine "$case_dir/data/out.dat"
expect "program started in the data folder" recorded "started in $case_dir/data with 0 arguments"

# --- Layouts: a build folder, and a link to the launcher from elsewhere.
start_case build-folder
make_build "$case_dir/build"
launch "$case_dir/build/bin/orolune" OROLUNE_DATA_DIR="$case_dir/data"
expect "exit status 0, was $status" [ "$status" -eq 0 ]
expect "program started on the build's built-in japan" \
  recorded "started in $case_dir/build/terrain/japan with 0 arguments"

start_case linked-launcher
make_installed "$case_dir/opt/orolune"
mkdir -p "$case_dir/links"
ln -s "$case_dir/opt/orolune/bin/orolune" "$case_dir/links/orolune"
launch "$case_dir/links/orolune" OROLUNE_DATA_DIR="$case_dir/data"
expect "exit status 0, was $status" [ "$status" -eq 0 ]
expect "program of the link's target started on its built-in japan" \
  recorded "started in $case_dir/opt/orolune/share/orolune/terrain/japan with 0 arguments"

start_case program-status-passed-on
make_installed "$case_dir/usr"
launch "$case_dir/usr/bin/orolune" OROLUNE_DATA_DIR="$case_dir/data" FAKE_STATUS=3
expect "the program's exit status 3, was $status" [ "$status" -eq 3 ]

# --- Refusals: nothing is started, the reason is said.
start_case builtin-terrains-missing
make_installed "$case_dir/usr"
rm -r "$case_dir/usr/share/orolune/terrain"
launch "$case_dir/usr/bin/orolune" OROLUNE_DATA_DIR="$case_dir/data"
expect "exit status 1, was $status" [ "$status" -eq 1 ]
expect "program not started" not_recorded "^started"
expect "the reason said" said "cannot find the built-in terrains"

start_case program-missing
make_installed "$case_dir/usr"
rm "$case_dir/usr/lib/orolune/Orolune"
launch "$case_dir/usr/bin/orolune" OROLUNE_DATA_DIR="$case_dir/data"
expect "exit status 1, was $status" [ "$status" -eq 1 ]
expect "the reason said" said "cannot find the program Orolune"

start_case data-folder-cannot-be-made
make_installed "$case_dir/usr"
echo file >"$case_dir/plain-file"
echo raster >"$case_dir/raster.tif"
launch "$case_dir/usr/bin/orolune" OROLUNE_DATA_DIR="$case_dir/plain-file/orolune" -- \
  --terrain "$case_dir/raster.tif"
expect "exit status 1, was $status" [ "$status" -eq 1 ]
expect "program not started" not_recorded "^started"
expect "the reason said" said "cannot make the data folder"

# --- Arguments.
start_case arguments
make_installed "$case_dir/usr"
for args in "--help:0:Usage: orolune" "-h:0:Usage: orolune" "--bogus:2:unknown argument '--bogus'" \
  "out.dat:2:unknown argument 'out.dat'"; do
  IFS=: read -r arg want_status want_text <<<"$args"
  : >"$RECORD"
  launch "$case_dir/usr/bin/orolune" OROLUNE_DATA_DIR="$case_dir/data" -- "$arg"
  expect "$arg: exit status $want_status, was $status" [ "$status" -eq "$want_status" ]
  expect "$arg: says \"$want_text\"" said "$want_text"
  expect "$arg: nothing made or started" [ ! -s "$RECORD" ]
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
