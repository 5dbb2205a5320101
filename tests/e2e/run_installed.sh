#!/usr/bin/env bash
# Installs Orolune from a build under a temporary prefix, or unpacks its
# Debian package into a temporary root, and starts it as a user would,
# through the installed launcher with an empty data folder: the window shows
# the default terrain's map and the start-up staff, the start-up melody
# sounds, and a click on Quit ends it.
#
# usage: run_installed.sh BUILD_DIR|PACKAGE.deb HELPER_DIR
#   BUILD_DIR is a configured and built tree, PACKAGE.deb what cpack made of
#   one; HELPER_DIR holds e2e_look and e2e_listen. With OROLUNE_E2E_KEEP=1
#   the work folder is kept.
set -uo pipefail

source_of_install=$(readlink -f "$1")
helper_dir=$(cd "$2" && pwd)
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

if [ "$failed" -ne 0 ]; then
  log "installed run FAILED; launcher and program log:"
  sed 's/^/  /' "$work/orolune.log" | tail -n 20
  exit 1
fi
log "installed run passed"
