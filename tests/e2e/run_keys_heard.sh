#!/usr/bin/env bash
# Plays the real Orolune by keys alone under a private X server and a private
# PulseAudio server, and hears what it plays: Tab to the map, a zoom into a
# cell and one nested in it, Backspace, Shift+Right, then Tab to the staff
# and Space twice. Each region's melody is heard for a whole loop, silence
# follows the pause within 0.3 s, and the melody comes back from its first
# note. The melodies expected are worked out by e2e_keys_heard from the
# crafted terrain, and each is checked against orolune-melody for its view.
#
# usage: run_keys_heard.sh PROGRAM_DIR HELPER_DIR
#   PROGRAM_DIR holds Orolune, libOrolib.so and orolune-melody; HELPER_DIR
#   e2e_craft and e2e_keys_heard. With OROLUNE_E2E_KEEP=1 the work folder is
#   kept.
set -uo pipefail

program_dir=$(cd "$1" && pwd)
helper_dir=$(cd "$2" && pwd)
# shellcheck source=tests/e2e/e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"

# The map's keys, each given time for a whole loop of its region's melody.
map_keys=(5 8 BackSpace shift+Right)
# A loaded machine takes up to 1.5 s to play a new region.
loop_wait=5.5

"$helper_dir/e2e_craft" "$work/data/out.dat" || { fail "cannot write the terrain"; exit 1; }

# --- The melodies expected, and the command line's melody of the same views.
"$helper_dir/e2e_keys_heard" plan "${map_keys[@]}" >"$work/plan.txt" || { fail "no plan"; exit 1; }
while read -r key change view notes; do
  [ "$change" = view ] || continue
  notes=${notes% (*}
  command_notes=$("$program_dir/orolune-melody" --grid "$work/data/out.dat" --view "$view" --json |
    grep -o '"name":"[A-G]#\?[0-9]*"' | sed 's/"name":"\(.*\)"/\1/' | tr '\n' ' ')
  if [ "${command_notes% }" != "$notes" ]; then
    fail "key $key, view $view: orolune-melody plays '${command_notes% }', the model '$notes'"
  fi
  log "key $key: view $view, melody $notes"
done <"$work/plan.txt"

e2e_start_x
e2e_start_audio
recorder_started=$(now)
e2e_start_recording
recording_runs() { [ "$(stat -c %s "$work/recording.wav" 2>/dev/null || echo 0)" -gt 44144 ]; }
wait_for 5 recording_runs || log "the recording has not grown after 5 s"

e2e_start_program 20 "$work/data" "$work/orolune.log" "$program_dir/Orolune" || exit 1
# No window manager: the window gets the keyboard's focus from us.
xdotool windowfocus --sync "$window"
sleep 1.5

# Presses one key and notes when, for the judge; $2 names it there.
events="$work/events.txt"
press() {
  echo "$(now) ${2:-$1}" >>"$events"
  xdotool key --clearmodifiers "$1"
  log "key $1"
}

# --- The map: its place in the tab order is after the profile's.
xdotool key Tab
sleep 0.3
for key in "${map_keys[@]}"; do
  press "$key"
  sleep "$loop_wait"
done

# --- The staff: two places further on (終了 between); Space pauses (the
# window waits for the player to stop, a second) and plays again.
xdotool key Tab
sleep 0.2
xdotool key Tab
sleep 0.3
press space pause
sleep 2.5
press space resume
sleep "$loop_wait"
kill -0 "$app" 2>/dev/null || fail "Orolune ended while played by keys"

sleep 0.3
kill -INT "$recorder"
wait "$recorder"
stopped=$(now)
echo "$stopped" >"$work/stopped.txt"
log "recorder started at $recorder_started, stopped at $stopped: $(calc "$stopped - $recorder_started") s"
if ! "$helper_dir/e2e_keys_heard" judge "$work/recording.wav" "$stopped" "$events" >"$work/heard.txt"; then
  fail "recording:"
fi
cat "$work/heard.txt"

e2e_finish "keys run"
