#!/usr/bin/env bash
# Installs what packaging needs, builds the release preset and makes the
# Debian package build-release/orolune_VERSION_ARCH.deb; prints its path.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh --for-package
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
rm -f build-release/orolune_*.deb
cpack --preset release >/dev/null
ls "$root"/build-release/orolune_*.deb
