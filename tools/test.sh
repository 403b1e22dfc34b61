#!/usr/bin/env bash
# Sets up, builds and runs every test: the optimised build, then the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test
jobs="${JOBS:-$(nproc)}"

for preset in release asan; do
  echo "== $preset build"
  cmake --preset "$preset" -DCLOCKMAKER_TESTS=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
