#!/usr/bin/env bash
# Builds the optimised desktop game and makes its Debian package in build/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh play
command -v dpkg-shlibdeps >/dev/null || tools/deps.sh package
cmake --preset release -DCLOCKMAKER_TESTS=OFF -DCLOCKMAKER_BENCH=OFF >/dev/null
cmake --build --preset release
cpack --config build/release/CPackConfig.cmake -G DEB -B build/package >/dev/null
ls build/package/clockmaker_*.deb
