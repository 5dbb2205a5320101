#!/usr/bin/env bash
# The sound that comes back after the audio server was away is as loud as
# normal play: notes played while nothing was heard must not sound all at
# once. Two ways in:
#   - the server goes away while Orolune plays and comes back 12 s later;
#   - Orolune starts before any server, which comes 10 s later.
# Each returning server records its null sink before Orolune can reach it (the
# program's socket is opened only once the recorder runs), and the loudest
# 50 ms of the first second of sound may be at most 1 dB above the loudest
# 50 ms of normal play.
#
# usage: run_audio_return.sh PROGRAM_DIR HELPER_DIR
set -uo pipefail

program_dir=$(cd "$1" && pwd)
helper_dir=$(cd "$2" && pwd)
# shellcheck source=tests/e2e/e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
e2e_start_x
"$helper_dir/e2e_craft" "$work/data/out.dat" || { fail "cannot write the terrain"; exit 1; }
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" PULSE_SERVER="unix:$work/run/native"
# No ALSA device behind the server: while it is away the program is silent.
: >"$work/alsa-none.conf"
export ALSA_CONFIG_PATH="$work/alsa-none.conf"
recorder_socket="unix:$work/run/recorder"

# Starts the private audio server with a null sink recorded to $work/$1.wav,
# and only then opens the socket that the program connects to.
start_server_recording() {
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --high-priority=yes --realtime=yes --log-target=file:"$work/pulseaudio-$1.log" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/run/recorder" \
    -L "module-null-sink sink_name=nul" >/dev/null 2>&1 &
  pulse_pid=$!
  wait_for 10 pactl -s "$recorder_socket" info || { fail "audio server did not start"; exit 1; }
  # An idle null sink hands its monitor out in blocks of seconds; a silent
  # low-latency stream keeps it running.
  pacat -s "$recorder_socket" --playback --latency-msec=20 --raw /dev/zero >/dev/null 2>&1 &
  pids+=($!)
  parecord -s "$recorder_socket" --latency-msec=20 -d nul.monitor --file-format=wav --rate=44100 \
    --channels=1 --format=s16le "$work/$1.wav" >"$work/parecord-$1.log" 2>&1 &
  recorder=$!
  pids+=($recorder)
  recording() { [ "$(stat -c %s "$work/$1.wav" 2>/dev/null || echo 0)" -gt 8864 ]; }  # 0.1 s heard
  wait_for 10 recording "$1" || { fail "the recorder did not start"; exit 1; }
  pactl -s "$recorder_socket" load-module module-native-protocol-unix auth-anonymous=1 \
    socket="$work/run/native" >/dev/null || { fail "cannot open the program's socket"; exit 1; }
  log "audio server up, recording $1"
}

stop_server() {
  kill "$pulse_pid"
  gone() { ! kill -0 "$pulse_pid" 2>/dev/null; }
  wait_for 10 gone || { fail "the audio server did not stop"; exit 1; }
  wait "$pulse_pid" 2>/dev/null
  log "audio server gone"
}

start_orolune() {
  (cd "$work/data" && exec "$program_dir/Orolune") >"$work/orolune-$1.log" 2>&1 &
  app=$!
  pids+=($app)
  e2e_wait_for_window "$app" 20 || exit 1
}

# Prints "first_sound S", "first_second DB" and "after DB" of a recording.
loudness() { "$helper_dir/e2e_loudness" "$work/$1.wav"; }
field() { awk -v k="$2" '$1 == k { print $2 }' <<<"$1"; }

# Judges the recording $1 of a returning server against normal play.
judge_return() {
  local name=$1 heard first loudest
  heard=$(loudness "$name")
  first=$(field "$heard" first_sound)
  if [ -z "$first" ] || [ "$first" = none ]; then
    fail "$name: no sound after the server came back"
    return
  fi
  loudest=$(field "$heard" first_second)
  log "$name: sound after $first s of recording; loudest 50 ms of its first second $loudest dB, normal play $normal dB"
  holds "$loudest > $normal + 1.0" &&
    fail "$name: the first second after the return is $(calc "$loudest - ($normal)") dB louder than normal play"
}

# --- Normal play: the level to compare with.
start_server_recording normal
start_orolune playing
sleep 5
kill -INT "$recorder"; wait "$recorder" 2>/dev/null
normal=$(field "$(loudness normal)" first_second)
normal_after=$(field "$(loudness normal)" after)
[ -n "$normal" ] && [ "$normal" != none ] || { fail "no sound in normal play"; exit 1; }
holds "$normal_after > $normal" && normal=$normal_after
log "normal play: loudest 50 ms $normal dB"

# --- The server goes away while the melody plays, and comes back.
stop_server
sleep 12
kill -0 "$app" 2>/dev/null || { fail "Orolune ended with the audio server"; exit 1; }
start_server_recording server-back
sleep 4
kill -INT "$recorder"; wait "$recorder" 2>/dev/null
judge_return server-back
kill "$app" 2>/dev/null; wait "$app" 2>/dev/null

# --- Orolune starts before any server.
stop_server
start_orolune before-server
sleep 10
start_server_recording server-later
sleep 4
kill -INT "$recorder"; wait "$recorder" 2>/dev/null
judge_return server-later
kill "$app" 2>/dev/null; wait "$app" 2>/dev/null

e2e_finish "audio return run" "$work"/orolune-*.log
