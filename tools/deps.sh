#!/usr/bin/env bash
# Installs the Debian packages a build needs when they are missing: with
# apt-get when run as root, otherwise it prints the exact command and stops.
# usage: tools/deps.sh [play|test|web|browser|package]
#   web: what the web form's build needs; browser: the browser of its test (chromium);
#   package: what packaging/make_deb.sh and tools/release.sh need beyond play
#   (test adds the package's checks: lintian, desktop-file-utils, appstream, man-db)
set -euo pipefail

want="${1:-test}"
pkgs=(g++ cmake ninja-build pkgconf libsdl2-dev libcairo2-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core librsvg2-bin python3)
case "$want" in
  play) ;;
  test) pkgs+=(dpkg-dev desktop-file-utils lintian appstream man-db git googletest libgtest-dev libgmock-dev libbenchmark-dev clang-format python3 libclang-rt-14-dev libx11-dev xvfb xauth) ;;
  web) pkgs=(cmake ninja-build nlohmann-json3-dev libstb-dev fonts-dejavu-core emscripten python3-fonttools brotli librsvg2-bin) ;;
  browser) pkgs=(chromium) ;;
  package) pkgs=(dpkg-dev git python3) ;;
  *) echo "tools/deps.sh: unknown set '$want' (play, test, web, browser or package)" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
