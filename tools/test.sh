#!/usr/bin/env bash
# Sets up, builds and runs every test: the optimised build, then the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of each
# fuzz harness (skipped, with a message, without clang++ and libFuzzer), then the
# web form in a real browser (skipped, with a message, where chromium cannot be
# installed), then the release made twice from a clean clone of HEAD and its
# artefacts compared byte for byte.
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

echo "== fuzzing: a few seconds for each harness"
tools/fuzz.sh "${FUZZ_SECONDS:-5}"

echo "== web build and browser test"
tools/web.sh test

echo "== the release twice, compared byte for byte"
tests/package/release_twice.sh
