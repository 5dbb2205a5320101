#!/usr/bin/env bash
# Starts the build's program Orolune in folders that hold fake libraries
# (libfluidsynth.so.3, libOrolib.so), each of which leaves a mark in the
# folder when it is loaded, and checks that none is: the program finds its
# engine beside itself and its other libraries where the system keeps them,
# never in the folder it runs in (where it reads its grid).
#
# usage: library_lookup_test.sh PROGRAM_DIR FAKE_LIBRARY_DIR
#   PROGRAM_DIR holds Orolune and libOrolib.so; FAKE_LIBRARY_DIR the fakes.
set -uo pipefail

program_dir=$(cd "$1" && pwd)
fakes=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/orolune-library-lookup.XXXXXX")
app=""
trap '[ -n "$app" ] && kill -9 "$app" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../check_tally.sh"
explain_failure() { [ ! -f "$folder/err" ] || sed 's/^/  stderr: /' "$folder/err"; }
not_loaded() { [ ! -e "$folder/loaded-$1" ]; }

# Waits up to 20 s for the command that follows to succeed.
wait_for() {
  local tries
  for tries in $(seq 200); do
    "$@" && return 0
    kill -0 "$app" 2>/dev/null || { "$@"; return; }
    sleep 0.1
  done
  return 1
}
stop_app() {
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  app=""
}
# A folder to run in, holding the fakes named.
run_folder() {
  folder="$work/$1"
  shift
  mkdir -p "$folder"
  for library in "$@"; do cp "$fakes/$library" "$folder/"; done
}

# --- The build's program where no display opens: it ends at once, after the
# libraries it links were loaded.
run_folder linked libfluidsynth.so.3
(cd "$folder" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program_dir/Orolune") \
  >"$folder/out" 2>"$folder/err" &
app=$!
wait "$app"
app=""
expect "the linked libfluidsynth.so.3 is not taken from the current folder" not_loaded libfluidsynth.so.3

# --- The build's program on the offscreen platform, which binds its engine
# at start-up: the engine beside it is the one loaded.
run_folder beside libfluidsynth.so.3 libOrolib.so
(cd "$folder" && exec env QT_QPA_PLATFORM=offscreen "$program_dir/Orolune") >"$folder/out" 2>"$folder/err" &
app=$!
engine_mapped() { grep -q 'libOrolib\.so$' "/proc/$app/maps" 2>/dev/null; }
expect "the engine is loaded within 20 s" wait_for engine_mapped
engine=$(awk '$6 ~ /libOrolib\.so$/ { print $6; exit }' "/proc/$app/maps" 2>/dev/null)
synthesizer=$(awk '$6 ~ /libfluidsynth\.so/ { print $6; exit }' "/proc/$app/maps" 2>/dev/null)
stop_app
expect "the engine loaded is the one beside the program (was '$engine')" \
  [ "$engine" = "$program_dir/libOrolib.so" ]
from_the_system() { [ -n "$synthesizer" ] && [[ $synthesizer != "$folder"/* ]]; }
expect "libfluidsynth loaded from the system (was '$synthesizer')" from_the_system
expect "no fake libfluidsynth.so.3 loaded" not_loaded libfluidsynth.so.3
expect "no fake libOrolib.so loaded" not_loaded libOrolib.so

# --- A copy of the program without its engine: it says it cannot load the
# engine, and does not take the one in the current folder instead.
mkdir -p "$work/alone"
cp "$program_dir/Orolune" "$work/alone/"
run_folder copy libOrolib.so
(cd "$folder" && exec env QT_QPA_PLATFORM=offscreen "$work/alone/Orolune") >"$folder/out" 2>"$folder/err" &
app=$!
said_no_engine() { grep -q 'cannot load the engine library libOrolib.so' "$folder/err"; }
loaded_fake() { [ -e "$folder/loaded-libOrolib.so" ]; }
wait_for eval 'said_no_engine || loaded_fake'
stop_app
expect "a copy without its engine does not load libOrolib.so from the current folder" not_loaded libOrolib.so
expect "a copy without its engine says it cannot load the engine" said_no_engine

tally_end
