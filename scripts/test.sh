#!/usr/bin/env bash
# Installs what the tests need, then builds and runs every test: the plain
# build (with the end-to-end runs of the real program, from the build and
# installed), the release build made into a Debian package and checked (with
# lintian and a run of the unpacked package), then the unit tests under
# AddressSanitizer with UndefinedBehaviorSanitizer, and under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --for-tests
bash scripts/check-format.sh

jobs=$(nproc)
presets=(default release asan-ubsan tsan)
if [ $# -gt 0 ]; then presets=("$@"); fi

for preset in "${presets[@]}"; do
  if [ "$preset" = release ]; then
    echo "=== release: build and package"
    bash scripts/package.sh
    echo "=== release: check the package"
    # The run of the unpacked package needs the default build's helpers.
    helpers=()
    [ -x build/tests/e2e/e2e_look ] && helpers=(build/tests/e2e)
    bash tests/packaging/check_package.sh build-release/orolune_*.deb "${helpers[@]}"
    continue
  fi
  echo "=== ${preset}: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "=== ${preset}: test"
  ctest --preset "$preset" -j "$jobs"
done
