#!/usr/bin/env bash
# Runs orolune_note_timing_bench under a private PulseAudio server with a null
# sink, as the end-to-end run does; with --load, two compile jobs keep both
# cores busy meanwhile; with --no-realtime, the engine runs as a desktop user
# usually does: a real-time limit of 0 and no right to change priorities, so
# its threads keep normal priority (the audio server keeps its own).
#
# usage: note_timing_bench.sh BUILD_DIR [SECONDS] [--load] [--no-realtime]
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-60}
load="" realtime=yes
for option in "${@:3}"; do
  case $option in
    --load) load=yes ;;
    --no-realtime) realtime=no ;;
    *) echo "usage: note_timing_bench.sh BUILD_DIR [SECONDS] [--load] [--no-realtime]" >&2; exit 2 ;;
  esac
done
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/e2e_session.sh"
e2e_start_audio
if [ "$load" = yes ]; then
  big="$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/melody_judge.cpp"
  for _ in 1 2; do
    (while :; do g++ -O2 -std=c++20 -I"$(dirname "${BASH_SOURCE[0]}")/../.." -c "$big" -o /dev/null; done) >/dev/null 2>&1 &
    pids+=($!)
  done
  log "two compile jobs running"
fi
bench=("$build/bench/sound/orolune_note_timing_bench" nul.monitor "$seconds")
if [ "$realtime" = no ]; then
  [ "$(id -u)" -eq 0 ] && bench=(setpriv --bounding-set=-sys_nice "${bench[@]}")
  bench=(prlimit --rtprio=0 "${bench[@]}")
  log "engine without real-time rights"
fi
"${bench[@]}"
