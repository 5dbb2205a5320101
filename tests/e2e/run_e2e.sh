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
work=$(mktemp -d "${TMPDIR:-/tmp}/orolune-e2e.XXXXXX")
pids=()         # background processes of this run, stopped on exit
pulse_pid=""
failed=0

now() { date +%s.%N; }
calc() { awk "BEGIN { printf \"%.6f\", $* }"; }  # floating-point arithmetic
holds() { awk "BEGIN { exit !($*) }"; }  # floating-point comparison
remaining() { awk "BEGIN { x = $1 - ($(now) - $2); printf \"%.3f\", (x > 0 ? x : 0) }"; }  # of $1 s since $2
log() { printf '[%6.2f] %s\n' "$(calc "$(now) - $t0")" "$*"; }
fail() { log "FAIL $*"; failed=1; }

cleanup() {
  local status=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null
  for pid in "${pids[@]}" $pulse_pid; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null
  done
  if [ "$failed" -ne 0 ] || [ "$status" -ne 0 ] || [ "${OROLUNE_E2E_KEEP:-0}" = 1 ]; then
    echo "artefacts (logs, screenshots, recording) kept in $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'fail "interrupted"; exit 1' INT TERM

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
  local limit=$1; shift
  local deadline; deadline=$(calc "$(now) + $limit")
  until "$@" >/dev/null 2>&1; do
    holds "$(now) > $deadline" && return 1
    sleep 0.1
  done
}

t0=$(now)
mkdir -p "$work/home" "$work/run" "$work/data"
chmod 700 "$work/run"

# --- X server at 96 dots per inch, on a display number of its own: numbers
# from 0 and from 99 up are the usual picks of other X servers on the machine.
display=""
for _ in $(seq 20); do
  n=$((200 + RANDOM % 700))
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  if wait_for 10 xdpyinfo -display ":$n"; then
    display=":$n"
    pids+=($xvfb)
    break
  fi
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null
done
[ -n "$display" ] || { fail "X server did not start (see $work/xvfb.log)"; exit 1; }
export DISPLAY="$display"
log "X server on $DISPLAY, $(xdpyinfo | awk '/resolution:/ {print $2}') dots per inch"

# --- Private audio server with a null sink; every client finds it through these.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" PULSE_SERVER="unix:$work/run/native"
# High priority keeps the null sink's clock steady when the machine is busy.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --high-priority=yes --realtime=yes --log-target=file:"$work/pulseaudio.log" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/run/native" \
  -L "module-null-sink sink_name=nul" >/dev/null 2>&1 &
pulse_pid=$!
wait_for 10 pactl info || { fail "audio server did not start (see $work/pulseaudio.log)"; exit 1; }
# An idle null sink hands its monitor out in blocks of seconds and drops
# audio; a silent low-latency stream keeps it running.
pacat --playback --latency-msec=20 --raw /dev/zero >"$work/pacat.log" 2>&1 &
pids+=($!)
parecord --latency-msec=20 -d nul.monitor --file-format=wav --rate=44100 --channels=1 --format=s16le \
  "$work/recording.wav" >"$work/parecord.log" 2>&1 &
recorder=$!
pids+=($recorder)
log "audio server at $PULSE_SERVER, recording nul.monitor"

# --- The program in a folder holding only the crafted terrain.
"$helper_dir/e2e_craft" "$work/data/out.dat" || { fail "cannot write the terrain"; exit 1; }
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
(cd "$work/data" && exec "$program_dir/Orolune") >"$work/orolune.log" 2>&1 &
app=$!
pids+=($app)
log "Orolune started (pid $app)"

window=""
find_window() {
  kill -0 "$app" 2>/dev/null || return 0  # gone: stop waiting
  window=$(xdotool search --onlyvisible --name '^Orolune$' 2>/dev/null | head -n1)
  [ -n "$window" ]
}
wait_for 20 find_window
if [ -z "$window" ]; then
  kill -0 "$app" 2>/dev/null && fail "no window named Orolune appeared within 20 s" || fail "Orolune ended before showing its window"
  sed 's/^/  /' "$work/orolune.log" | tail -n 20
  exit 1
fi
# Mapped is not yet laid out: wait for the window to take a size.
sized() { eval "$(xdotool getwindowgeometry --shell "$window")"; [ "$WIDTH" -gt 1 ] && [ "$HEIGHT" -gt 1 ]; }
wait_for 5 sized
eval "$(xdotool getwindowgeometry --shell "$window")"  # X Y WIDTH HEIGHT
win_x=$X win_y=$Y
log "window $window at ($win_x,$win_y), ${WIDTH}x${HEIGHT}"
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
read -r _ map_x map_y < <(grep '^MAP ' "$work/look-before.txt")
read -r _ press_x press_y < <(grep '^PRESS ' "$work/look-before.txt")
read -r _ release_x release_y < <(grep '^RELEASE ' "$work/look-before.txt")
read -r _ quit_x quit_y < <(grep '^QUIT ' "$work/look-before.txt")

# Let the start-up scale play a whole loop and more before the drag.
sleep "$(remaining 5.0 "$window_seen")"

# --- The drag: press, move in steps, release.
xdotool mousemove --sync "$press_x" "$press_y"
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9; do
  xdotool mousemove "$((press_x + (release_x - press_x) * step / 10))" "$((press_y + (release_y - press_y) * step / 10))"
  sleep 0.03
done
xdotool mousemove --sync "$release_x" "$release_y"
sleep 0.1
xdotool mouseup 1
released=$(now)
log "dragged from ($press_x,$press_y) to ($release_x,$release_y)"
xdotool mousemove "$((win_x + 500))" "$((win_y + 360))"  # off the map, over the label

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

if [ "$failed" -ne 0 ]; then
  log "end-to-end run FAILED; program log:"; sed 's/^/  /' "$work/orolune.log" | tail -n 20
  exit 1
fi
log "end-to-end run passed"
