#!/usr/bin/env bash
# Stops the private audio server while Orolune plays its start-up scale,
# starts it again on the same socket, and checks that the melody comes back
# by itself within 3 s of the server's return.
#
# usage: run_server_restart.sh PROGRAM_DIR HELPER_DIR
set -uo pipefail

program_dir=$(cd "$1" && pwd)
helper_dir=$(cd "$2" && pwd)
# shellcheck source=tests/e2e/e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
e2e_start_x
e2e_start_audio
"$helper_dir/e2e_craft" "$work/data/out.dat" || { fail "cannot write the terrain"; exit 1; }
e2e_start_program 20 "$work/data" "$work/orolune.log" "$program_dir/Orolune" || exit 1
sleep 2

# --- The server goes away while the melody plays ...
kill "$pulse_pid"
gone() { ! kill -0 "$pulse_pid" 2>/dev/null; }
wait_for 10 gone || { fail "the audio server did not stop"; exit 1; }
wait "$pulse_pid" 2>/dev/null
log "audio server stopped"
sleep 1.5
kill -0 "$app" 2>/dev/null || { fail "Orolune ended with the audio server"; exit 1; }

# --- ... and comes back on the same socket.
mv "$work/pulseaudio.log" "$work/pulseaudio-first.log"
e2e_start_audio
back=$(now)
log "audio server back"
e2e_start_recording
sleep 4.5
kill -INT "$recorder"
wait "$recorder"
stopped=$(now)

bytes=$(stat -c %s "$work/recording.wav")
recorded=$(calc "($bytes - 44) / 2 / 44100")
origin=$(calc "$stopped - $recorded")
"$helper_dir/e2e_listen" "$work/recording.wav" >"$work/runs.txt"
first=$(awk '$2 != "-" { print $1; exit }' "$work/runs.txt")
notes=$(awk '$2 != "-"' "$work/runs.txt" | wc -l)
if [ -z "$first" ]; then
  fail "no sound in the $recorded s after the server came back"
else
  took=$(calc "$origin + $first - $back")
  log "the melody came back $took s after the server ($notes notes heard in $recorded s)"
  holds "$took > 3.0" && fail "the melody came back after $took s, more than 3 s"
  [ "$notes" -ge 8 ] || { fail "only $notes notes heard after the return:"; sed 's/^/  /' "$work/runs.txt"; }
fi
kill -0 "$app" 2>/dev/null || fail "Orolune is gone"

e2e_finish "server restart run"
