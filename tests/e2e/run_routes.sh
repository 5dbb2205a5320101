#!/usr/bin/env bash
# Routes in the real window, on the built-in terrain alps opened through the
# launcher, under a private X server and audio server: a Shift+drag draws a
# route on the whole grid's map, then Ctrl+O opens a GPX track (its path
# typed into the open dialog, as a user does). Each time the route's line
# must show on the map and its melody, worked out from the grid beside, must
# be heard as a whole loop; the MIDI export, saved through the save dialog
# under the name it offers, names the track.
#
# usage: run_routes.sh PROGRAM_DIR HELPER_DIR TERRAIN_DIR TRACK.gpx
#   With OROLUNE_E2E_KEEP=1 the work folder is kept even when the run passes.
set -uo pipefail

program_dir=$(cd "$1" && pwd)
helper_dir=$(cd "$2" && pwd)
grid=$(cd "$3" && pwd)/alps/out.dat
track=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")
# shellcheck source=tests/e2e/e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
e2e_start_x
e2e_start_audio
e2e_start_recording
recording_runs() { [ "$(stat -c %s "$work/recording.wav" 2>/dev/null || echo 0)" -gt 44144 ]; }
wait_for 5 recording_runs || log "the recording has not grown after 5 s"

track_melody=$("$helper_dir/e2e_route_check" melody "$grid" "$track") || { fail "track melody: $track_melody"; exit 1; }
mkdir -p "$work/saved"
e2e_start_program 20 "$PWD" "$work/orolune.log" env OROLUNE_DATA_DIR="$work/data" \
  "$program_dir/orolune" --terrain alps || exit 1

look_before() {
  import -window root -depth 8 "$work/before.ppm" &&
    "$helper_dir/e2e_look" before "$work/before.ppm" "$win_x" "$win_y" --grid "$grid" >"$work/look-before.txt"
}
wait_for 5 look_before || { fail "start-up screen:"; cat "$work/look-before.txt"; exit 1; }
e2e_read_points "$work/look-before.txt"

# Looks for the route line on the screen; $1 names the screenshot.
see_route() {
  seen=$1
  look() { import -window root -depth 8 "$work/$seen.ppm" && "$helper_dir/e2e_route_check" line "$work/$seen.ppm" "$map_x" "$map_y" >"$work/$seen.txt"; }
  if wait_for 5 look; then cat "$work/$seen.txt"; else fail "$seen:"; cat "$work/$seen.txt"; fi
}

# Hears a melody in the recording so far, from time $2 on; $1 names it.
hear_route() {
  local name=$1 from=$2 degrees=$3
  sleep "$(remaining 5.0 "$from")"  # more than a whole loop
  local until; until=$(now)
  sleep 0.3
  cp "$work/recording.wav" "$work/$name.wav"
  if "$helper_dir/e2e_route_check" hear "$work/$name.wav" "$(now)" "$from" "$until" "$degrees" >"$work/hear-$name.txt"; then
    grep -E '^(expected|ok|[0-9]+ notes)' "$work/hear-$name.txt"
  else
    fail "$name melody:"; cat "$work/hear-$name.txt"
  fi
}

# --- A route drawn with Shift held, straight from one map pixel to another.
x0=60 y0=80 x1=250 y1=360
drawn_melody=$("$helper_dir/e2e_route_check" drawn "$grid" $x0 $y0 $x1 $y1) || { fail "drawn melody: $drawn_melody"; exit 1; }
xdotool mousemove --sync "$((map_x + x0))" "$((map_y + y0))"
sleep 0.2
xdotool keydown shift mousedown 1
sleep 0.1
xdotool mousemove --sync "$((map_x + x1))" "$((map_y + y1))"
sleep 0.1
xdotool mouseup 1 keyup shift
drawn=$(now)
log "Shift+drag from ($x0,$y0) to ($x1,$y1) on the map"
xdotool mousemove "$((win_x + 500))" "$((win_y + 360))"
see_route drawn-route
hear_route drawn "$drawn" "$drawn_melody"

# --- The track opened by Ctrl+O. The dialog's title is in the language of
# the caller's locale: English, or the Japanese of the translation.
e2e_through_file_dialog ctrl+o "Open route|ルートを開く" --path "$track"
opened=$(now)
see_route opened-route
hear_route track "$opened" "$track_melody"

# --- Its export names the track.
e2e_through_file_dialog ctrl+s "MIDIファイルに保存" --folder "$work/saved"
if wait_for 15 test -s "$work/saved/orolune_route_yoshida_trail.mid"; then
  grep -a -q "route yoshida_trail.gpx" "$work/saved/orolune_route_yoshida_trail.mid" ||
    fail "the MIDI file does not name the route"
else
  fail "Ctrl+S saved no orolune_route_yoshida_trail.mid; saved: $(ls "$work/saved" | tr '\n' ' ')"
fi

# --- Quit.
e2e_quit_by_click "$quit_x" "$quit_y"

e2e_finish "routes run"
