#!/usr/bin/env bash
# Saves the melody through the real Orolune under a private X server: Ctrl+S
# before any selection (the start-up scale), then a drag on the map, Ctrl+S
# and Ctrl+Shift+S (the region's melody as MIDI and WAV). Each time the save
# dialog is answered by keys, as a user does: the folder typed before the file
# name it offers, so the files keep their default names. The MIDI files are
# read back from the file format, the WAV file heard by the pitch detection.
#
# usage: run_export.sh PROGRAM_DIR HELPER_DIR
#   PROGRAM_DIR holds Orolune and libOrolib.so; HELPER_DIR e2e_craft, e2e_look
#   and e2e_export_check. With OROLUNE_E2E_KEEP=1 the work folder is kept.
set -uo pipefail

program_dir=$(cd "$1" && pwd)
helper_dir=$(cd "$2" && pwd)
# shellcheck source=tests/e2e/e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
e2e_start_x
e2e_start_audio

"$helper_dir/e2e_craft" "$work/data/out.dat" || { fail "cannot write the terrain"; exit 1; }
mkdir -p "$work/saved"
e2e_start_program 20 "$work/data" "$work/orolune.log" "$program_dir/Orolune" || exit 1

look_before() {
  import -window root -depth 8 "$work/before.ppm" && "$helper_dir/e2e_look" before "$work/before.ppm" "$win_x" "$win_y" >"$work/look-before.txt"
}
wait_for 5 look_before || { fail "start-up screen:"; cat "$work/look-before.txt"; exit 1; }
e2e_read_points "$work/look-before.txt"

midi_dialog="MIDIファイルに保存"
wav_dialog="WAVファイルに保存"

# Saves by keys through the dialog titled $2 into the folder saved, under the
# name the dialog offers, and waits up to 15 s for the file $3 to appear whole.
save_with() {
  local keys=$1 title=$2 file=$3
  e2e_through_file_dialog "$keys" "$title" --folder "$work/saved" || return 1
  if ! wait_for 15 test -s "$work/saved/$file"; then
    fail "$keys did not save $file; saved: $(ls "$work/saved" | tr '\n' ' ')"
    return 1
  fi
  log "$keys saved $file ($(stat -c %s "$work/saved/$file") bytes)"
}

# --- The start-up scale, before any selection.
save_with ctrl+s "$midi_dialog" orolune_startup.mid &&
  { "$helper_dir/e2e_export_check" startup "$work/saved/orolune_startup.mid" || fail "start-up MIDI file"; }

# --- The drag, as in the main run.
e2e_drag
sleep 0.5

# --- The region's melody; without a grid header the files are named after the view.
e2e_through_file_dialog ctrl+s "$midi_dialog" --folder "$work/saved"
wait_for 15 sh -c "ls '$work/saved' | grep -q '^orolune_view.*\.mid$'" || fail "Ctrl+S after the drag saved nothing; saved: $(ls "$work/saved" | tr '\n' ' ')"
e2e_through_file_dialog ctrl+shift+s "$wav_dialog" --folder "$work/saved"
wait_for 15 sh -c "ls '$work/saved' | grep -q '^orolune_view.*\.wav$'" || fail "Ctrl+Shift+S after the drag saved nothing; saved: $(ls "$work/saved" | tr '\n' ' ')"
midi=$(ls "$work/saved" | grep '^orolune_view.*\.mid$' | head -n1)
wav=$(ls "$work/saved" | grep '^orolune_view.*\.wav$' | head -n1)
log "saved after the drag: $midi, $wav"
if [ -n "$midi" ] && [ -n "$wav" ]; then
  "$helper_dir/e2e_export_check" region "$work/saved/$midi" "$work/saved/$wav" || fail "region's files"
fi
leftovers=$(ls -A "$work/saved" | grep -v -E '^orolune_(startup|view.*)\.(mid|wav)$')
[ -n "$leftovers" ] && fail "files left beside the exports: $leftovers"

# --- The melody still plays and Quit ends the program as before.
kill -0 "$app" 2>/dev/null || fail "Orolune ended while saving"
e2e_quit_by_click "$quit_x" "$quit_y"

e2e_finish "export run"
