#!/usr/bin/env bash
# Shared set-up of the end-to-end runs, sourced by each run script: a work
# folder removed on success, logging and failure helpers, a private X server at
# 96 dots per inch and a private PulseAudio server with a null sink whose
# monitor is recorded to $work/recording.wav. Every process started here, and
# every pid a run adds to "pids", is stopped when the run ends.
#
# Call e2e_start_x and e2e_start_audio after sourcing; a run that must not
# record leaves out e2e_start_recording.
work=$(mktemp -d "${TMPDIR:-/tmp}/orolune-e2e.XXXXXX")
# The window keeps its pitch mapping in the user's settings: a run keeps its
# own, and never reads or writes the user's.
export XDG_CONFIG_HOME="$work/config"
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

e2e_start_x() {
  # --- X server at 96 dots per inch. The server picks a free display number
  # itself and writes it to a pipe (-displayfd), so two runs on one machine
  # can never race for the same number.
  mkfifo "$work/display.fifo"
  # -noreset: a server whose last client leaves would reset itself and
  # refuse the next client for a moment (xdpyinfo below is such a client).
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display.fifo" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  local n=""
  read -r -t 15 n <"$work/display.fifo" || true
  [ -n "$n" ] && wait_for 10 xdpyinfo -display ":$n" || { fail "X server did not start (see $work/xvfb.log)"; exit 1; }
  export DISPLAY=":$n"
  log "X server on $DISPLAY, $(xdpyinfo | awk '/resolution:/ {print $2}') dots per inch"
}

e2e_start_audio() {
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
}

e2e_start_recording() {
  parecord --latency-msec=20 -d nul.monitor --file-format=wav --rate=44100 --channels=1 --format=s16le \
    "$work/recording.wav" >"$work/parecord.log" 2>&1 &
  recorder=$!
  pids+=($recorder)
  log "audio server at $PULSE_SERVER, recording nul.monitor"
}

# Starts a command that runs Orolune (the program, or its launcher) in the
# background in folder $1, its output in file $2, with none of the settings
# that would change its window's size or platform; sets app.
# usage: e2e_run_program FOLDER OUTPUT COMMAND [ARGUMENT...]
e2e_run_program() {
  local folder=$1 output=$2
  shift 2
  (
    unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
    cd "$folder" && exec "$@"
  ) >"$output" 2>&1 &
  app=$!
  pids+=($app)
}

# Starts Orolune as e2e_run_program does and waits up to $1 seconds for its
# window (see e2e_wait_for_window). Returns 1 when no window shows, with the
# end of the program's output printed.
# usage: e2e_start_program LIMIT FOLDER OUTPUT COMMAND [ARGUMENT...]
e2e_start_program() {
  local limit=$1 output=$3
  shift
  e2e_run_program "$@"
  log "started (pid $app): ${*:3}"
  if ! e2e_wait_for_window "$app" "$limit"; then
    sed 's/^/  /' "$output" | tail -n 20
    return 1
  fi
  log "window $window at ($win_x,$win_y), ${WIDTH}x${HEIGHT}"
}

# Waits up to $2 seconds for the program with pid $1 to show its window named
# Orolune and take a size; sets window, win_x, win_y, WIDTH and HEIGHT.
# Returns 1 (with the reason logged as a failure) when it does not.
e2e_wait_for_window() {
  local app=$1 limit=$2
  window=""
  find_window() {
    kill -0 "$app" 2>/dev/null || return 0  # gone: stop waiting
    window=$(xdotool search --onlyvisible --name '^Orolune$' 2>/dev/null | head -n1)
    [ -n "$window" ]
  }
  wait_for "$limit" find_window
  if [ -z "$window" ]; then
    kill -0 "$app" 2>/dev/null && fail "no window named Orolune appeared within $limit s" || fail "Orolune ended before showing its window"
    return 1
  fi
  # Mapped is not yet laid out: wait for the window to take a size.
  sized() { eval "$(xdotool getwindowgeometry --shell "$window")"; [ "$WIDTH" -gt 1 ] && [ "$HEIGHT" -gt 1 ]; }
  wait_for 5 sized
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X Y WIDTH HEIGHT
  win_x=$X win_y=$Y
}

# Waits up to $2 seconds for a shown window whose whole title matches $1 (an
# extended regular expression: "Open route|ルートを開く" for a title in either
# language); sets dialog to its id. Returns 1 when none shows.
# usage: e2e_wait_for_dialog TITLE LIMIT
e2e_wait_for_dialog() {
  local title=$1 limit=$2
  dialog=""
  find_dialog() {
    dialog=$(xdotool search --onlyvisible --name "^(${title})\$" 2>/dev/null | head -n1)
    [ -n "$dialog" ]
  }
  wait_for "$limit" find_dialog
}

# Whether the dialog $dialog has closed: unmapped, or destroyed.
e2e_dialog_closed() { ! xwininfo -id "$dialog" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Closes the dialog $dialog with Escape, as many times as it takes (the first
# may only close the file name's completion list); returns 1 when it stays.
e2e_escape_dialog() {
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    xdotool key --clearmodifiers Escape
    wait_for 2 e2e_dialog_closed && return 0
  done
  return 1
}

# Saves or opens a file through the program's file dialog as a user does:
# presses KEYS in the window ($window), waits up to 10 s for the dialog
# titled TITLE (as e2e_wait_for_dialog matches it; without a desktop it is
# Qt's own file dialog, its file name field focused), types into that field
# and presses Return, then waits up to 5 s for the dialog to close. With
# --folder, Home and FOLDER/ are typed before the file name the dialog
# offers, so the file keeps the name the program chose; with --path, PATH
# replaces what the field holds. A dialog that does not show, or stays open
# after Return, is closed with Escape and everything is done once more.
# Returns 1, with the failure logged, when the second try fails too.
# usage: e2e_through_file_dialog KEYS TITLE --folder FOLDER | --path PATH
e2e_through_file_dialog() {
  local keys=$1 title=$2 mode=$3 answer=$4
  local attempt
  for attempt in 1 2; do
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --clearmodifiers "$keys"
    if ! e2e_wait_for_dialog "$title" 10; then
      log "$keys: no dialog \"$title\" within 10 s (try $attempt)"
      continue
    fi
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    if [ "$mode" = --folder ]; then
      xdotool key --clearmodifiers Home
      xdotool type --delay 20 "$answer/"
    else
      xdotool key --clearmodifiers ctrl+a
      xdotool type --delay 20 "$answer"
    fi
    xdotool key --clearmodifiers Return
    if wait_for 5 e2e_dialog_closed; then
      log "$keys: answered \"$title\" with $mode $answer"
      return 0
    fi
    log "$keys: \"$title\" still open 5 s after Return (try $attempt)"
    e2e_escape_dialog || { fail "$keys: \"$title\" does not close"; return 1; }
  done
  fail "$keys: the dialog \"$title\" was not answered"
  return 1
}

# Reads the points that e2e_look found on the start-up screen from file $1:
# sets map_x, map_y, press_x, press_y, release_x, release_y, quit_x, quit_y.
e2e_read_points() {
  read -r _ map_x map_y < <(grep '^MAP ' "$1")
  read -r _ press_x press_y < <(grep '^PRESS ' "$1")
  read -r _ release_x release_y < <(grep '^RELEASE ' "$1")
  read -r _ quit_x quit_y < <(grep '^QUIT ' "$1")
}

# Drags across the map as a user does, from (press_x, press_y) to
# (release_x, release_y): press, move in steps, release; then moves the
# pointer off the map, over the label. Sets released to the release's time.
e2e_drag() {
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
  xdotool mousemove "$((win_x + 500))" "$((win_y + 360))"
}

# Clicks Quit at (x, y) and waits up to 5 s for the program ($app) to end,
# which it must do with status 0.
e2e_quit_by_click() {
  xdotool mousemove --sync "$1" "$2"
  sleep 0.1
  xdotool click 1
  for _ in $(seq 250); do kill -0 "$app" 2>/dev/null || break; sleep 0.02; done
  if kill -0 "$app" 2>/dev/null; then
    fail "Orolune still running 5 s after the click on Quit"
  else
    wait "$app" || fail "Orolune exited with status $?"
  fi
}

# Ends the run: "NAME passed", or "NAME FAILED" with the end of the program's
# log (the files given, else orolune.log) and exit status 1.
e2e_finish() {
  local name=$1
  shift
  local logs=("$@")
  [ ${#logs[@]} -eq 0 ] && logs=("$work/orolune.log")
  if [ "$failed" -ne 0 ]; then
    log "$name FAILED; program log:"
    sed 's/^/  /' "${logs[@]}" | tail -n 20
    exit 1
  fi
  log "$name passed"
}
