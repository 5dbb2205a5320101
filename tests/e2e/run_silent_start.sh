#!/usr/bin/env bash
# Starts the real Orolune where it cannot sound and checks that its window
# shows as promptly as anywhere, with one line on standard error that says
# why it is silent:
#   - an audio server that takes connections but never answers (stopped);
#   - no audio server and no ALSA device at all;
#   - no SoundFont (the installed ones hidden in a mount namespace of its
#     own; skipped, with the reason, where that cannot be done).
#
# usage: run_silent_start.sh PROGRAM_DIR HELPER_DIR
set -uo pipefail

program_dir=$(cd "$1" && pwd)
helper_dir=$(cd "$2" && pwd)
# shellcheck source=tests/e2e/e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
e2e_start_x
e2e_start_audio
"$helper_dir/e2e_craft" "$work/data/out.dat" || { fail "cannot write the terrain"; exit 1; }
: >"$work/alsa-none.conf"

# Starts Orolune with the given command prefix, checks the window within 5 s
# and the line on standard error within 5 s, then ends it.
# usage: check_start NAME EXPECTED_LINE_PATTERN [PREFIX...]
check_start() {
  local name=$1 pattern=$2; shift 2
  local errlog="$work/orolune-$name.log"
  local started; started=$(now)
  local app
  e2e_run_program "$work/data" "$errlog" "$@" "$program_dir/Orolune"
  if e2e_wait_for_window "$app" 5; then
    log "$name: window after $(calc "$(now) - $started") s"
  else
    fail "$name: no window within 5 s"
  fi
  said() { grep -q -E "$pattern" "$errlog"; }
  if wait_for 5 said; then
    log "$name: said \"$(grep -E "$pattern" "$errlog" | head -n1)\""
  else
    fail "$name: standard error lacks a line like \"$pattern\":"; sed 's/^/  /' "$errlog"
  fi
  local count; count=$(grep -c -E "$pattern" "$errlog")
  [ "$count" -le 1 ] || fail "$name: the line came $count times"
  if grep -v -E '^Orolune: ' "$errlog" | grep -q .; then
    fail "$name: other lines on standard error:"; grep -v -E '^Orolune: ' "$errlog" | sed 's/^/  /'
  fi
  kill "$app" 2>/dev/null; wait "$app" 2>/dev/null
}

# --- An audio server that accepts and never answers.
kill -STOP "$pulse_pid"
check_start stopped-server 'no sound: no audio server or device answered \(PulseAudio, ALSA\); retrying' env
kill -CONT "$pulse_pid"

# --- No audio server at all, and no ALSA device behind it.
check_start no-server 'no sound: no audio server or device answered \(PulseAudio, ALSA\); retrying' \
  env PULSE_SERVER="unix:$work/run/none" ALSA_CONFIG_PATH="$work/alsa-none.conf"

# --- No SoundFont: a file named that is not there, and the installed ones hidden.
mkdir -p "$work/empty"
hide=(unshare --mount --propagation private sh -c '
  for d in /usr/share/sounds/sf2 /usr/share/soundfonts; do
    [ -d "$d" ] && { mount --bind "$1" "$d" || exit 97; }
  done
  shift; exec "$@"' hide "$work/empty")
if "${hide[@]}" true 2>/dev/null; then
  check_start no-soundfont 'no sound: no General MIDI SoundFont found \(looked in .*\); install fluid-soundfont-gm or set OROLUNE_SOUNDFONT' \
    "${hide[@]}" env OROLUNE_SOUNDFONT="$work/missing.sf2"
  grep -q -F "Orolune: SoundFont skipped: $work/missing.sf2: no such file" "$work/orolune-no-soundfont.log" ||
    fail "no-soundfont: the named file that is missing was not reported"
else
  log "SKIPPED no-soundfont: cannot hide the installed SoundFonts here (needs root and mount namespaces)"
fi

if [ "$failed" -ne 0 ]; then
  log "silent start-up run FAILED"
  exit 1
fi
log "silent start-up run passed"
