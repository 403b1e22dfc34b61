#!/usr/bin/env bash
# Writes assets/pages/walkthrough.html from the game's steps (the web form ships
# it as it stands; the desktop build writes its own copy from the same steps,
# and a test fails when the two differ).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset release --target cm_walkthrough_page >/dev/null
build/release/cm_walkthrough_page tools/walkthrough_page.in.html assets/pages/walkthrough.html
echo "assets/pages/walkthrough.html written"
