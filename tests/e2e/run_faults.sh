#!/usr/bin/env bash
# Runs the real Orolune under a private X server and audio server against the
# faults a careless or unlucky user meets, and checks from outside the process
# that none of them hangs it or passes unsaid:
#   - a FIFO named out.dat: the window shows within 5 s;
#   - a grid that cannot be used whole (missing, empty, a folder, unreadable,
#     a symbolic-link loop, cut short): one line on standard error naming the
#     file, its folder and the fault, and the window shows as ever;
#   - the window destroyed from outside: the program ends as Quit ends it.
#
# usage: run_faults.sh PROGRAM_DIR HELPER_DIR
#   PROGRAM_DIR holds Orolune and libOrolib.so; HELPER_DIR e2e_craft.
set -uo pipefail

program_dir=$(cd "$1" && pwd)
helper_dir=$(cd "$2" && pwd)
# shellcheck source=tests/e2e/e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
e2e_start_x
e2e_start_audio

"$helper_dir/e2e_craft" "$work/grid.dat" || { fail "cannot write the terrain"; exit 1; }
row_bytes=$((1360 * 2))

# Starts Orolune in folder $1 (made by the caller); sets app.
start_in() { e2e_run_program "$1" "$1.log" "$program_dir/Orolune"; }

# Ends the program started last, whatever state it is in.
stop_app() {
  kill "$app" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$app" 2>/dev/null
  wait "$app" 2>/dev/null
}

# Checks that the program in folder $2 showed its window within $3 seconds,
# at its fixed size; $1 names the case.
expect_window() {
  local what=$1 folder=$2 limit=$3 started
  started=$(now)
  if ! e2e_wait_for_window "$app" "$limit"; then
    fail "$what: no window (program output follows)"; sed 's/^/  /' "$folder.log" | tail -n 10
    return 1
  fi
  log "$what: window after $(calc "$(now) - $started") s"
  [ "$WIDTH" = 712 ] && [ "$HEIGHT" = 575 ] || fail "$what: window is ${WIDTH}x${HEIGHT}, expected 712x575"
}

# Checks that the program's standard error holds exactly one line about the
# grid, naming out.dat, the folder $2 and the words $3; $1 names the case.
expect_grid_line() {
  local what=$1 folder=$2 words=$3 lines
  lines=$(grep -c 'the grid out.dat' "$folder.log")
  if [ "$lines" -ne 1 ]; then
    fail "$what: $lines lines about the grid on standard error, expected 1"; sed 's/^/  /' "$folder.log" | tail -n 10
    return 1
  fi
  local line; line=$(grep 'the grid out.dat' "$folder.log")
  case "$line" in
    *"out.dat in $folder "*"$words"*) log "$what: $line" ;;
    *) fail "$what: the line does not name the folder and \"$words\": $line" ;;
  esac
}

# --- A FIFO where the grid should be: opening it must not wait for a writer.
folder="$work/fifo"; mkdir "$folder"; mkfifo "$folder/out.dat"
start_in "$folder"
if expect_window "FIFO" "$folder" 5; then
  expect_grid_line "FIFO" "$folder" "it is a FIFO"
fi
stop_app

# --- Grids that cannot be used whole: one line each, the window as ever.
make_fault() {
  local fault=$1 folder=$2
  case "$fault" in
    missing) ;;
    empty) : >"$folder/out.dat" ;;
    folder) mkdir "$folder/out.dat" ;;
    unreadable) cp "$work/grid.dat" "$folder/out.dat"; chmod 000 "$folder/out.dat" ;;
    loop) ln -s loop.dat "$folder/out.dat"; ln -s out.dat "$folder/loop.dat" ;;
    short) head -c $((880 * row_bytes + 100)) "$work/grid.dat" >"$folder/out.dat" ;;
  esac
}
declare -A words=(
  [missing]="it does not exist"
  [empty]="it is empty"
  [folder]="it is a folder"
  [unreadable]="it cannot be read"
  [loop]="symbolic links lead round in a loop"
  [short]="it holds 880 whole rows of 1760"
)
for fault in missing empty folder unreadable loop short; do
  if [ "$fault" = unreadable ] && [ "$(id -u)" -eq 0 ]; then
    log "SKIP unreadable grid: running as root, which reads any file"
    continue
  fi
  folder="$work/$fault"; mkdir "$folder"
  make_fault "$fault" "$folder"
  start_in "$folder"
  if expect_window "$fault grid" "$folder" 20; then
    expect_grid_line "$fault grid" "$folder" "${words[$fault]}"
  fi
  stop_app
done

# A whole grid: not a word about it.
folder="$work/whole"; mkdir "$folder"; cp "$work/grid.dat" "$folder/out.dat"
start_in "$folder"
if expect_window "whole grid" "$folder" 20; then
  grep -q 'the grid out.dat' "$folder.log" && fail "whole grid: reported: $(grep 'the grid out.dat' "$folder.log")"
fi

# --- The window destroyed from outside (XDestroyWindow, not a close request):
# the program stops the player, closes the grid and ends, as Quit does.
if [ -n "${window:-}" ] && kill -0 "$app" 2>/dev/null; then
  destroyed=$(now)
  xdotool windowclose "$window"
  gone=""
  for _ in $(seq 250); do
    if ! kill -0 "$app" 2>/dev/null; then gone=$(now); break; fi
    sleep 0.02
  done
  if [ -z "$gone" ]; then
    fail "Orolune still running 5 s after its window was destroyed"
  else
    wait "$app"; app_status=$?
    took=$(calc "$gone - $destroyed")
    log "Orolune ended $took s after its window was destroyed, exit status $app_status"
    holds "$took < 0.9" && fail "the program ended after $took s, before the player's second of stopping"
    [ "$app_status" -ne 0 ] && fail "Orolune exited with status $app_status"
  fi
fi
stop_app

if [ "$failed" -ne 0 ]; then
  log "fault runs FAILED"
  exit 1
fi
log "fault runs passed"
