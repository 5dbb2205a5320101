#!/usr/bin/env bash
# Fails when a C++ file of the project does not follow .clang-format.
# The formatter's version is pinned: other versions format differently.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
echo "format: every C++ file follows .clang-format"
