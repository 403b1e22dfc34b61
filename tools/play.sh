#!/usr/bin/env bash
# Sets up, builds and starts the desktop game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh play
cmake --preset release -DCLOCKMAKER_TESTS=OFF -DCLOCKMAKER_BENCH=OFF >/dev/null
cmake --build --preset release --target clockmaker
exec build/release/clockmaker "$@"
