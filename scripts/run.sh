#!/usr/bin/env bash
# Installs what Orolune needs to run, builds it (the release preset: no
# tests), and starts it through its launcher from the build folder: in its
# data folder, making the default terrain there first if it is missing.
# Arguments go to the launcher (see `build-release/bin/orolune --help`).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

exec "$root/build-release/bin/orolune" "$@"
