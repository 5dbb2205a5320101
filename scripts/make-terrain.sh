#!/usr/bin/env bash
# Makes Orolune's default terrain: the main islands of Japan, cut from the
# ETOPO5 global relief (5 arc-minutes, public domain) that Debian's
# ferret-datasets package installs. The box 129.5-142.55 E, 30.8-44.2 N has
# the grid's proportions, so a cell is about as many kilometres wide as high.
#
# Usage: scripts/make-terrain.sh OUTPUT
# The converter must be built already (build/bin/orolune-terrain);
# OROLUNE_TERRAIN_CONVERTER names another one.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "Usage: $0 OUTPUT" >&2
  exit 2
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
converter="${OROLUNE_TERRAIN_CONVERTER:-$root/build/bin/orolune-terrain}"
relief=/usr/share/ferret-vis/data/etopo5.cdf

if [ ! -x "$converter" ]; then
  echo "$0: the terrain converter $converter is not built; build the project first" >&2
  exit 1
fi
if [ ! -r "$relief" ]; then
  echo "$0: $relief is missing; install the Debian package ferret-datasets (scripts/setup.sh does)" >&2
  exit 1
fi

exec "$converter" --variable ROSE --box 129.5,30.8,142.55,44.2 "$relief" "$1"
