#!/usr/bin/env bash
# Builds the optimised desktop game and makes its Debian package in build/package/.
# usage: tools/package.sh
#   MAINTAINER="Name <address>" sets the package's maintainer (the default is
#   the project's: CLOCKMAKER_MAINTAINER in cmake/install.cmake); JOBS= the
#   build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh play
command -v dpkg-shlibdeps >/dev/null || tools/deps.sh package
maintainer=()
[ -n "${MAINTAINER:-}" ] && maintainer=(-DCLOCKMAKER_MAINTAINER="$MAINTAINER")
cmake --preset release -DCLOCKMAKER_TESTS=OFF -DCLOCKMAKER_BENCH=OFF "${maintainer[@]}" >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}"
packaging/make_deb.sh build/release build/package
