#!/usr/bin/env bash
# Installs what Orolune needs, builds it, and starts it through its launcher
# from the build folder: in its data folder, making the default terrain there
# first if it is missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

exec "$root/build/bin/orolune" "$@"
