#!/usr/bin/env bash
# Installs everything Orolune needs to build, run and test on Debian 12 or later.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  # build
  build-essential cmake pkg-config libgtest-dev clang-format-14
  # engine: General MIDI synthesizer and its SoundFont
  libfluidsynth-dev libasound2-dev fluid-soundfont-gm
  # window: Qt 6 Widgets and the Japanese gothic font the label asks for
  qt6-base-dev libgl-dev fonts-ipafont-gothic fontconfig
  # terrain converter and the default terrain
  libgdal-dev ferret-datasets
  # headless runs: X server, input, screenshots and audio capture
  xvfb xauth xdotool x11-utils imagemagick pulseaudio pulseaudio-utils
  # benchmarks: FluidSynth's own file renderer, beside the WAV export's
  fluidsynth
)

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
