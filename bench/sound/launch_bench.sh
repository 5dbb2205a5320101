#!/usr/bin/env bash
# Starts the real Orolune five times on a terrain and prints, as medians, the
# time from launch to its window being shown and its resident set after 3 s
# of playing. Runs under a private X server when there is no display, and
# always under a private PulseAudio server with a null sink.
#
# usage: launch_bench.sh BUILD_DIR [OUT_DAT]
#   OUT_DAT defaults to the default terrain (scripts/run.sh makes it), else a
#   crafted one.
set -uo pipefail
build=$(cd "$1" && pwd)
terrain=${2:-${OROLUNE_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/orolune}/out.dat}
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/e2e_session.sh"
[ -n "${DISPLAY:-}" ] || e2e_start_x
e2e_start_audio
if [ -f "$terrain" ]; then
  cp "$terrain" "$work/data/out.dat"
  log "terrain $terrain"
else
  "$build/tests/e2e/e2e_craft" "$work/data/out.dat"
  log "crafted terrain (no $terrain)"
fi

shown_times=() rss=()
for run in 1 2 3 4 5; do
  started=$(now)
  (cd "$work/data" && exec "$build/bin/Orolune") >"$work/orolune-$run.log" 2>&1 &
  app=$!
  until xdotool search --onlyvisible --name '^Orolune$' >/dev/null 2>&1; do
    kill -0 "$app" 2>/dev/null || { fail "Orolune ended"; sed 's/^/  /' "$work/orolune-$run.log"; exit 1; }
    sleep 0.005  # a flood of X clients would keep the program's own connection out
  done
  shown=$(calc "$(now) - $started")
  sleep 3
  kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app/status")
  kill "$app"; wait "$app" 2>/dev/null
  log "launch $run: window after $shown s, resident set $((kb / 1024)) MB after 3 s playing"
  shown_times+=("$shown") rss+=("$kb")
  sleep 0.5
done
median() { printf '%s\n' "$@" | sort -g | sed -n 3p; }
echo "launch to window shown: median $(median "${shown_times[@]}") s of 5 launches (polled, about 10 ms grain)"
echo "resident set after 3 s playing: median $(( $(median "${rss[@]}") / 1024 )) MB of 5 launches"
