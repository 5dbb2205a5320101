#!/usr/bin/env bash
# Runs the launcher `orolune` in made-up layouts whose program is a recording
# double and whose built-in terrains are stand-ins: which data folder it
# picks, when the grid there is the default terrain, where it starts the
# program, and how it fails. (Its choice of terrain with the real converter
# and the real built-in terrains is tested by launcher_terrain_test.cpp.)
#
# usage: launcher_test.sh LAUNCHER (its terrain choice terrain-choice beside it)
set -uo pipefail

launcher=$(readlink -f "$1")
terrain_choice=$(dirname "$launcher")/terrain-choice
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orolune-launcher-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../../check_tally.sh"

# --- Doubles. The program records its folder and arguments, then exits with
# $FAKE_STATUS; a built-in terrain is a folder with a stand-in grid of a
# whole grid's size. The password database, asked for this user, names the
# home $FAKE_PASSWD_HOME (no entry when it is empty), so that no case reaches
# the real home of whoever runs the tests.
doubles="$scratch/doubles"
mkdir -p "$doubles"
cat >"$doubles/getent" <<DOUBLE
#!/bin/sh
[ "\$1" = passwd ] && [ "\$2" = "$(id -u)" ] && [ -n "\${FAKE_PASSWD_HOME:-}" ] || exit 2
echo "user:x:\$2:\$2::\$FAKE_PASSWD_HOME:/bin/sh"
DOUBLE
chmod +x "$doubles/getent"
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
  truncate -s 4787200 "$1/japan/out.dat"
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
launch() {  # launch LAUNCHER [VAR=VALUE...] [-HOME] [-- ARGS...]; -HOME: HOME not set
  local program=$1
  shift
  local vars=() home=(HOME="$case_dir/home")
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    if [ "$1" = -HOME ]; then home=(); else vars+=("$1"); fi
    shift
  done
  [ $# -gt 0 ] && shift
  env -u OROLUNE_DATA_DIR -u XDG_DATA_HOME -u HOME PATH="$doubles:$PATH" \
    FAKE_PASSWD_HOME="$case_dir/passwd-home" "${home[@]}" "${vars[@]}" \
    "$program" "$@" >"$case_dir/out" 2>&1
  status=$?
}
explain_failure() {
  echo "  in case $case_name"
  sed 's/^/  output: /' "$case_dir/out"
  sed 's/^/  record: /' "$RECORD"
}
recorded() { grep -qxF "$1" "$RECORD"; }
not_recorded() { ! grep -q "$1" "$RECORD"; }
said() { grep -q -- "$1" "$case_dir/out"; }
not_said() { ! said "$1"; }

# --- The data folder: OROLUNE_DATA_DIR, else XDG_DATA_HOME/orolune, else
# ~/.local/share/orolune, the home taken from the password database when
# HOME is not set or empty; a grid there is the default terrain, otherwise
# the built-in japan, and nothing is made in the data folder. Each row: the
# environment (-HOME: HOME not set) and the data folder it gives.
start_case data-folder-choice
make_installed "$case_dir/usr"
japan="$case_dir/usr/share/orolune/terrain/japan"
while IFS='|' read -r settings folder; do
  read -r -a setting <<<"$settings"
  what=${settings:-no setting}
  : >"$RECORD"
  launch "$case_dir/usr/bin/orolune" "${setting[@]}"
  expect "$what: exit status 0, was $status" [ "$status" -eq 0 ]
  expect "$what: program started on the built-in japan" recorded "started in $japan with 0 arguments"
  expect "$what: nothing made in $folder" [ ! -e "$folder" ]
  : >"$RECORD"
  launch "$case_dir/usr/bin/orolune" "${setting[@]}" -- --terrain japan
  expect "$what: --terrain japan started on the built-in japan" recorded "started in $japan with 0 arguments"
  launch "$case_dir/usr/bin/orolune" "${setting[@]}" -- --help
  expect "$what: --help names the data folder" said "$folder/terrains"
  mkdir -p "$folder" && echo mine >"$folder/out.dat"
  : >"$RECORD"
  launch "$case_dir/usr/bin/orolune" "${setting[@]}"
  expect "$what: program started on the grid in $folder" recorded "started in $folder with 0 arguments"
  rm -rf "$folder"
done <<TABLE
OROLUNE_DATA_DIR=$case_dir/named|$case_dir/named
XDG_DATA_HOME=$case_dir/xdg|$case_dir/xdg/orolune
|$case_dir/home/.local/share/orolune
-HOME|$case_dir/passwd-home/.local/share/orolune
HOME=|$case_dir/passwd-home/.local/share/orolune
-HOME XDG_DATA_HOME=$case_dir/xdg|$case_dir/xdg/orolune
-HOME OROLUNE_DATA_DIR=$case_dir/named|$case_dir/named
OROLUNE_DATA_DIR= XDG_DATA_HOME=$case_dir/xdg|$case_dir/xdg/orolune
TABLE

# --- No home at all (HOME not set, no entry in the password database): the
# built-in terrains need no data folder; a raster, which needs one, is
# refused with the reason.
start_case no-home
make_installed "$case_dir/usr"
echo raster >"$case_dir/raster.tif"
for args in ";;started in $case_dir/usr/share/orolune/terrain/japan with 0 arguments" \
  "--terrain japan;;started in $case_dir/usr/share/orolune/terrain/japan with 0 arguments" \
  "--list-terrains;japan ;" "--help;Usage: orolune;" \
  "--terrain $case_dir/raster.tif;no data folder for the converted terrain;"; do
  IFS=';' read -r arg want_text want_record <<<"$args"
  read -r -a arguments <<<"$arg"
  : >"$RECORD"
  launch "$case_dir/usr/bin/orolune" -HOME FAKE_PASSWD_HOME= -- "${arguments[@]}"
  if [ -n "$want_record" ]; then
    expect "${arg:-no argument}: exit status 0, was $status" [ "$status" -eq 0 ]
    expect "${arg:-no argument}: program started" recorded "$want_record"
  elif [[ $arg == *raster.tif ]]; then
    expect "$arg: exit status 1, was $status" [ "$status" -eq 1 ]
    expect "$arg: program not started" not_recorded "^started"
  else
    expect "${arg}: exit status 0, was $status" [ "$status" -eq 0 ]
  fi
  [ -z "$want_text" ] || expect "$arg: says \"$want_text\"" said "$want_text"
  expect "${arg:-no argument}: nothing about an unset variable" not_said "unbound variable"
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

tally_end
