#!/usr/bin/env bash
# Installs what Orolune needs to run, builds it (the release preset: no
# tests), and starts it through its launcher from the build folder: on the
# built-in terrain japan, or on a grid placed in the user's data folder
# before. Arguments go to the launcher (see `build-release/bin/orolune --help`):
# another built-in terrain, or a raster it converts once into the data folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

exec "$root/build-release/bin/orolune" "$@"
