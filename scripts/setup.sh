#!/usr/bin/env bash
# Installs from Debian 12 (or later) what Orolune needs.
#
#   setup.sh               to build and run it (scripts/run.sh)
#   setup.sh --for-package and to make its Debian package (scripts/package.sh)
#   setup.sh --for-tests   and to test it (scripts/test.sh)
#
# Safe to run again: only missing packages are installed.
set -euo pipefail

run_packages=(
  # build
  build-essential cmake pkg-config
  # engine: General MIDI synthesizer and its SoundFont, the audio output
  # (PulseAudio client, ALSA) and GLib, whose messages the synthesizer's libraries print
  libfluidsynth-dev libasound2-dev libpulse-dev libglib2.0-dev fluid-soundfont-gm
  # window: Qt 6 Widgets, its platform plugins, the X protocol headers (to
  # notice a destroyed window) and the Japanese gothic font the label asks for
  qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev fonts-ipafont-gothic fontconfig
  # the window's translations, compiled at build time: Qt's CMake support for
  # them and its lupdate/lrelease
  qt6-tools-dev qt6-l10n-tools
  # terrain converter and the default terrain
  libgdal-dev gdal-bin ferret-datasets
  # the grid header's CRC-32 of its grid
  zlib1g-dev
  # orolune-melody's JSON report, written (and read back by the tests) through
  # one JSON library, header-only
  nlohmann-json3-dev
)
package_packages=(
  # CPack's Debian generator reads file types with file(1)
  file
)
test_packages=(
  # unit tests and the house style; Python's json module judges the JSON the
  # commands print
  libgtest-dev clang-format-14 python3
  # headless runs: X server, input, screenshots and audio capture
  xvfb xauth xdotool x11-utils imagemagick pulseaudio pulseaudio-utils
  # checks of what is installed: desktop entry, AppStream metadata, Debian package
  desktop-file-utils appstream lintian
  # benchmarks: FluidSynth's own file renderer, beside the WAV export's
  fluidsynth
  # the screen-reader runs: Orca and its speech service, the accessibility bus
  # and its Python bindings (Debian's python3), the Japanese locale
  orca python3-pyatspi gir1.2-atspi-2.0 python3-gi speech-dispatcher at-spi2-core locales
)

case "${1:-}" in
  "") packages=("${run_packages[@]}") ;;
  --for-package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  --for-tests) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [--for-package | --for-tests]" >&2
    exit 2
    ;;
esac

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The screen-reader runs speak Japanese under a Japanese locale: make it if
# the system has not.
if [ "${1:-}" = --for-tests ] && ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  "${sudo[@]}" localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
