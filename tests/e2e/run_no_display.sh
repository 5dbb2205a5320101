#!/usr/bin/env bash
# Starts the real Orolune where no display can be opened and checks that it
# ends at once with exit status 1 and one line on standard error that says
# so and names the display, instead of Qt's abort; and that the offscreen
# platform, which needs no display, still starts it.
#
# usage: run_no_display.sh PROGRAM_DIR
set -uo pipefail

program_dir=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/orolune-no-display.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The window's settings stay in the run's own folder.
export XDG_CONFIG_HOME="$work/config"
source "$(dirname "${BASH_SOURCE[0]}")/../check_tally.sh"
explain_failure() { sed 's/^/  stderr: /' "$work/err"; }

# A display number that nothing serves.
dead=99
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ] || xdpyinfo -display ":$dead" >/dev/null 2>&1; do
  dead=$((dead + 1))
done

# Each row: the environment (-NAME: NAME not set) and the words of the line.
while IFS='|' read -r settings words; do
  read -r -a setting <<<"$settings"
  unsets=(-u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY)
  vars=()
  for item in "${setting[@]}"; do
    [[ $item == -* ]] || vars+=("$item")
  done
  (cd "$work" && timeout 20 env "${unsets[@]}" "${vars[@]}" "$program_dir/Orolune") >"$work/out" 2>"$work/err"
  status=$?
  expect "$settings: exit status 1, was $status" [ "$status" -eq 1 ]
  expect "$settings: one line on standard error" [ "$(wc -l <"$work/err")" -eq 1 ]
  expect "$settings: the line says \"Orolune: no display could be opened ($words)\"" \
    grep -qxF "Orolune: no display could be opened ($words)" "$work/err"
  echo "$settings: $(cat "$work/err")"
done <<TABLE
-DISPLAY|DISPLAY is not set
DISPLAY=|DISPLAY is not set
DISPLAY=:$dead|DISPLAY=:$dead cannot be opened
QT_QPA_PLATFORM=xcb DISPLAY=:$dead|DISPLAY=:$dead cannot be opened
QT_QPA_PLATFORM=xcb -DISPLAY|DISPLAY is not set
QT_QPA_PLATFORM=wayland;xcb WAYLAND_DISPLAY=$work/no-compositor DISPLAY=:$dead|WAYLAND_DISPLAY=$work/no-compositor cannot be opened; DISPLAY=:$dead cannot be opened
TABLE

# The offscreen platform needs no display: the program starts and runs.
(cd "$work" && exec env -u DISPLAY QT_QPA_PLATFORM=offscreen "$program_dir/Orolune") >"$work/out" 2>"$work/err" &
app=$!
sleep 3
expect "offscreen without DISPLAY: still running after 3 s" kill -0 "$app"
expect "offscreen without DISPLAY: nothing said about a display" bash -c "! grep -q 'no display' '$work/err'"
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null

tally_end
