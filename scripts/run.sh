#!/usr/bin/env bash
# Installs what Orolune needs, builds it, and starts it in its data folder,
# making the default terrain there first if it is missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

data_dir="${OROLUNE_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/orolune}"
mkdir -p "$data_dir"
if [ ! -f "$data_dir/out.dat" ]; then
  bash scripts/make-terrain.sh "$data_dir/out.dat"
fi

cd "$data_dir"
exec "$root/build/bin/Orolune"
