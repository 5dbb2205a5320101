#!/usr/bin/env bash
# Runs orolune_note_timing_bench under a private PulseAudio server with a null
# sink, as the end-to-end run does; with --load, two compile jobs keep both
# cores busy meanwhile.
#
# usage: note_timing_bench.sh BUILD_DIR [SECONDS] [--load]
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-60}
load=${3:-}
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/e2e_session.sh"
e2e_start_audio
if [ "$load" = --load ]; then
  big="$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/melody_judge.cpp"
  for _ in 1 2; do
    (while :; do g++ -O2 -std=c++20 -I"$(dirname "${BASH_SOURCE[0]}")/../.." -c "$big" -o /dev/null; done) >/dev/null 2>&1 &
    pids+=($!)
  done
  log "two compile jobs running"
fi
"$build/bench/sound/orolune_note_timing_bench" nul.monitor "$seconds"
