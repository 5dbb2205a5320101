#!/usr/bin/env bash
# Runs the real Orolune once under a private X server and a private PulseAudio
# server with a null sink, and checks from outside the process what it shows
# and what it plays: the start-up map, profile box, staff and scale; a drag on
# the map and the zoomed map, bars, staff and melody that follow; and a click
# on Quit that ends the program in time and leaves nothing sounding.
#
# usage: run_e2e.sh PROGRAM_DIR HELPER_DIR
#   PROGRAM_DIR holds Orolune and libOrolib.so; HELPER_DIR e2e_craft,
#   e2e_look and e2e_listen. With OROLUNE_E2E_KEEP=1 the work folder (logs,
#   screenshots, recording) is kept even when the run passes.
set -uo pipefail

program_dir=$(cd "$1" && pwd)
helper_dir=$(cd "$2" && pwd)
# shellcheck source=tests/e2e/e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
e2e_start_x
e2e_start_audio
e2e_start_recording
# The recorder's first moments may be lost: start the program once it records,
# so that the recording holds the first note.
recording_runs() { [ "$(stat -c %s "$work/recording.wav" 2>/dev/null || echo 0)" -gt 44144 ]; }
wait_for 5 recording_runs || log "the recording has not grown after 5 s"

# --- The program in a folder holding only the crafted terrain.
"$helper_dir/e2e_craft" "$work/data/out.dat" || { fail "cannot write the terrain"; exit 1; }
e2e_start_program 20 "$work/data" "$work/orolune.log" "$program_dir/Orolune" || exit 1
if [ "$WIDTH" != 712 ] || [ "$HEIGHT" != 575 ]; then
  fail "client area is ${WIDTH}x${HEIGHT}, expected 712x575"
fi
window_seen=$(now)

# --- Start-up screen: poll until painted (or give the last look's verdict).
look_before() {
  import -window root -depth 8 "$work/before.ppm" && "$helper_dir/e2e_look" before "$work/before.ppm" "$win_x" "$win_y" >"$work/look-before.txt"
}
if ! wait_for 5 look_before; then
  fail "start-up screen:"; cat "$work/look-before.txt"
else
  cat "$work/look-before.txt" | grep -v -E '^(MAP|PRESS|RELEASE|QUIT) '
fi
e2e_read_points "$work/look-before.txt"

# Let the start-up scale play a whole loop and more before the drag.
sleep "$(remaining 5.0 "$window_seen")"

# --- The drag: press, move in steps, release.
e2e_drag

look_after() {
  import -window root -depth 8 "$work/after.ppm" && "$helper_dir/e2e_look" after "$work/after.ppm" "$win_x" "$win_y" "$map_x" "$map_y" >"$work/look-after.txt"
}
if ! wait_for 5 look_after; then
  fail "screen after the drag:"; cat "$work/look-after.txt"
else
  cat "$work/look-after.txt"
fi

# Let the region's melody play a whole loop and more.
sleep "$(remaining 4.5 "$released")"

# --- Quit: the program must end within two seconds, after StopPlay's second.
xdotool mousemove --sync "$quit_x" "$quit_y"
sleep 0.1
quit=$(now)
xdotool click 1
gone=""
for _ in $(seq 250); do
  if ! kill -0 "$app" 2>/dev/null; then gone=$(now); break; fi
  sleep 0.02
done
if [ -z "$gone" ]; then
  fail "Orolune still running 5 s after the click on Quit"
  gone=$(now)
else
  wait "$app"; app_status=$?
  took=$(calc "$gone - $quit")
  log "Orolune ended $took s after the click on Quit, exit status $app_status"
  holds "$took > 2.0" && fail "the program took $took s to end, more than 2 s"
  holds "$took < 0.9" && fail "the program ended after $took s, before the player's second of stopping"
  [ "$app_status" -ne 0 ] && fail "Orolune exited with status $app_status"
fi

# --- Hear the recording: keep a second of silence after the end, then stop.
sleep 1.2
kill -INT "$recorder"
wait "$recorder"
stopped=$(now)
if ! "$helper_dir/e2e_listen" "$work/recording.wav" "$stopped" "$released" "$quit" "$gone" >"$work/listen.txt"; then
  fail "recording:"
fi
cat "$work/listen.txt"

e2e_finish "end-to-end run"
