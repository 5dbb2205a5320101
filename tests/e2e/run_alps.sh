#!/usr/bin/env bash
# Opens the built-in terrain alps through the launcher `orolune --terrain
# alps` under a private X server and audio server, and checks what the window
# shows against that terrain's grid: the start-up map, a drag on the map, and
# the zoomed map, profile bars and staff that follow; then Quit.
#
# usage: run_alps.sh PROGRAM_DIR HELPER_DIR TERRAIN_DIR
#   PROGRAM_DIR holds the launcher orolune and the program; HELPER_DIR
#   e2e_look; TERRAIN_DIR the built-in terrains. With OROLUNE_E2E_KEEP=1 the
#   work folder is kept even when the run passes.
set -uo pipefail

program_dir=$(cd "$1" && pwd)
helper_dir=$(cd "$2" && pwd)
grid=$(cd "$3" && pwd)/alps/out.dat
# shellcheck source=tests/e2e/e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
e2e_start_x
e2e_start_audio

# --- The launcher, with an empty data folder of its own.
e2e_start_program 20 "$PWD" "$work/orolune.log" env OROLUNE_DATA_DIR="$work/data" "$program_dir/orolune" --terrain alps ||
  exit 1
if [ -n "$(ls -A "$work/data")" ]; then
  fail "a built-in terrain left files in the data folder: $(ls -A "$work/data")"
fi

look_before() {
  import -window root -depth 8 "$work/before.ppm" &&
    "$helper_dir/e2e_look" before "$work/before.ppm" "$win_x" "$win_y" --grid "$grid" >"$work/look-before.txt"
}
if ! wait_for 5 look_before; then
  fail "start-up screen:"; cat "$work/look-before.txt"
else
  grep -v -E '^(MAP|PRESS|RELEASE|QUIT) ' "$work/look-before.txt"
fi
e2e_read_points "$work/look-before.txt"

# --- The drag: press, move in steps, release.
e2e_drag

look_after() {
  import -window root -depth 8 "$work/after.ppm" &&
    "$helper_dir/e2e_look" after "$work/after.ppm" "$win_x" "$win_y" "$map_x" "$map_y" --grid "$grid" >"$work/look-after.txt"
}
if ! wait_for 5 look_after; then
  fail "screen after the drag:"; cat "$work/look-after.txt"
else
  cat "$work/look-after.txt"
fi

# --- Quit: the launcher ran the program in its own place, so the program ends it.
xdotool mousemove --sync "$quit_x" "$quit_y"
sleep 0.1
xdotool click 1
gone=0
for _ in $(seq 250); do
  if ! kill -0 "$app" 2>/dev/null; then gone=1; break; fi
  sleep 0.02
done
if [ "$gone" -eq 0 ]; then
  fail "Orolune still running 5 s after the click on Quit"
else
  wait "$app"; app_status=$?
  [ "$app_status" -ne 0 ] && fail "Orolune exited with status $app_status"
fi

e2e_finish "end-to-end run on alps"
