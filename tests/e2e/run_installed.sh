#!/usr/bin/env bash
# Installs Orolune from a build under a temporary prefix, or unpacks its
# Debian package into a temporary root, and starts it as a user would,
# through the installed launcher with an empty data folder: the window shows
# the default terrain's map and the start-up staff, the start-up melody
# sounds, and a click on Quit ends it. Started again with OROLUNE_SAVE_PATH
# naming a folder and OROLUNE_OPEN_PATH a route file, it ignores both: Ctrl+S
# and Ctrl+O each show the real file dialog, nothing is written into the
# folder and no route is opened.
#
# usage: run_installed.sh BUILD_DIR|PACKAGE.deb HELPER_DIR
#   BUILD_DIR is a configured and built tree, PACKAGE.deb what cpack made of
#   one; HELPER_DIR holds e2e_look and e2e_listen. With OROLUNE_E2E_KEEP=1
#   the work folder is kept.
set -uo pipefail

source_of_install=$(readlink -f "$1")
helper_dir=$(cd "$2" && pwd)
track=$(cd "$(dirname "${BASH_SOURCE[0]}")/../routefile/routes" && pwd)/yoshida_trail.gpx
# shellcheck source=tests/e2e/e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"

# --- The installed layout.
if [[ "$source_of_install" == *.deb ]]; then
  prefix="$work/root/usr"
  dpkg-deb -x "$source_of_install" "$work/root" >"$work/install.log" 2>&1 ||
    { fail "cannot unpack $source_of_install:"; cat "$work/install.log"; exit 1; }
else
  prefix="$work/prefix"
  cmake --install "$source_of_install" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { fail "cmake --install failed:"; tail -n 20 "$work/install.log"; exit 1; }
fi
for file in bin/orolune bin/orolune-terrain lib/orolune/Orolune lib/orolune/libOrolib.so; do
  [ -f "$prefix/$file" ] || fail "the installed tree lacks $file"
done
[ "$failed" -eq 0 ] || exit 1
log "installed from $source_of_install under $prefix"

e2e_start_x
e2e_start_audio
e2e_start_recording

# --- The launcher from an unrelated folder, with the user's data folder
# empty but for a decoy engine: the program must load the engine beside
# itself, never one from the folder it runs in.
export XDG_DATA_HOME="$work/xdg"
unset OROLUNE_DATA_DIR
data_dir="$XDG_DATA_HOME/orolune"
mkdir -p "$data_dir"
echo "not an engine" >"$data_dir/libOrolib.so"
e2e_start_program 20 "$work" "$work/orolune.log" "$prefix/bin/orolune" || exit 1
window_seen=$(now)
# The terrain is the grid in the folder that the launcher started the
# program in; with an empty data folder, the default terrain.
terrain_dir=$(readlink "/proc/$app/cwd")
grid="$terrain_dir/out.dat"
if [ "$(stat -c %s "$grid" 2>/dev/null)" != 4787200 ]; then
  fail "Orolune runs in $terrain_dir, which holds no whole grid out.dat"
  exit 1
fi
log "Orolune runs in $terrain_dir"
engine=$(awk '$6 ~ /libOrolib\.so$/ { print $6; exit }' "/proc/$app/maps")
if [ "$engine" != "$(readlink -f "$prefix/lib/orolune/libOrolib.so")" ]; then
  fail "the engine loaded is '${engine}', not the one installed beside the program"
fi

# --- The start-up screen: the default terrain's map, an empty profile box
# and the start-up staff.
look() {
  import -window root -depth 8 "$work/startup.ppm" &&
    "$helper_dir/e2e_look" before "$work/startup.ppm" "$win_x" "$win_y" --grid "$grid" >"$work/look.txt"
}
if ! wait_for 5 look; then
  fail "start-up screen:"
  cat "$work/look.txt"
else
  grep -v -E '^(MAP|PRESS|RELEASE|QUIT) ' "$work/look.txt"
fi
read -r _ quit_x quit_y < <(grep '^QUIT ' "$work/look.txt")

# Let the start-up scale play a whole loop and more.
sleep "$(remaining 5.0 "$window_seen")"

# --- Quit, then hear the recording.
xdotool mousemove --sync "$quit_x" "$quit_y"
sleep 0.1
quit=$(now)
xdotool click 1
for _ in $(seq 250); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.02
done
if kill -0 "$app" 2>/dev/null; then
  fail "Orolune still running 5 s after the click on Quit"
else
  wait "$app"
  app_status=$?
  log "Orolune ended, exit status $app_status"
  [ "$app_status" -ne 0 ] && fail "Orolune exited with status $app_status"
fi
sleep 0.5
kill -INT "$recorder"
wait "$recorder"
stopped=$(now)
if ! "$helper_dir/e2e_listen" "$work/recording.wav" "$stopped" "$quit" >"$work/listen.txt"; then
  fail "recording:"
fi
cat "$work/listen.txt"

# --- Started again with the variables that once answered the file dialogs
# in automated runs, set as a user's environment might hold them: the
# installed program must show its dialogs all the same. Each dialog is
# cancelled; OROLUNE_SAVE_PATH's folder must stay empty, and no route may be
# opened, which would have loaded the route module into the program (it is
# loaded with the first route read, never before).
unanswered="$work/unanswered"
mkdir -p "$unanswered"
if e2e_start_program 20 "$work" "$work/orolune-variables.log" \
  env OROLUNE_SAVE_PATH="$unanswered" OROLUNE_OPEN_PATH="$track" "$prefix/bin/orolune"; then
  # Presses KEYS in the window; the dialog titled TITLE must show within 10 s
  # and is cancelled.
  ask_dialog() {
    local keys=$1 title=$2
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --clearmodifiers "$keys"
    if ! e2e_wait_for_dialog "$title" 10; then
      fail "$keys with OROLUNE_SAVE_PATH and OROLUNE_OPEN_PATH set: no dialog \"$title\" within 10 s"
      return
    fi
    log "$keys shows the dialog \"$title\""
    e2e_escape_dialog || fail "$keys: Escape does not close the dialog \"$title\""
  }
  ask_dialog ctrl+s "MIDIファイルに保存"
  ask_dialog ctrl+o "Open route|ルートを開く"
  sleep 0.5
  written=$(ls -A "$unanswered")
  if [ -n "$written" ]; then
    fail "written into OROLUNE_SAVE_PATH's folder: $written"
  else
    log "nothing written into OROLUNE_SAVE_PATH's folder"
  fi
  if ! maps=$(cat "/proc/$app/maps" 2>/dev/null); then
    fail "Orolune ended before its libraries could be read"
  elif grep -q 'liborolune-routes\.so' <<<"$maps"; then
    fail "a route was opened: the route module is loaded"
  else
    log "no route opened: the route module is not loaded"
  fi
  # The pointer still rests on Quit from the first start, and a move to
  # where it already is waits long for a motion that never comes.
  xdotool mousemove "$((win_x + 500))" "$((win_y + 360))"
  e2e_quit_by_click "$quit_x" "$quit_y"
fi

if [ "$failed" -ne 0 ]; then
  log "installed run FAILED; launcher and program logs:"
  sed 's/^/  /' "$work/orolune.log" | tail -n 20
  [ -f "$work/orolune-variables.log" ] && sed 's/^/  /' "$work/orolune-variables.log" | tail -n 20
  exit 1
fi
log "installed run passed"
