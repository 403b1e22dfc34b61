#!/usr/bin/env bash
# Writes a picture of every scene of a new game and of every close-up's open view,
# for reviewing the art: OUTDIR/scene<N>.png and OUTDIR/scene<N>_m<k>.png.
# usage: tools/screenshots.sh [OUTDIR]        (default: build/screenshots/)
#        BUILD_DIR=build/NAME tools/screenshots.sh   uses that build folder instead of build/release
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

# The headless game, from the optimised build (or the build folder in BUILD_DIR);
# ninja rebuilds only what changed.
build="${BUILD_DIR:-build/release}"
if [ ! -f "$build/build.ninja" ]; then
  tools/deps.sh play
  if [ "$build" = build/release ]; then
    cmake --preset release >/dev/null
  else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
fi
cmake --build "$build" --target clockmaker
bin="$build/clockmaker"

# scene, label, controller class, number of close-ups, close-ups not live in a new game
scenes=(
  "1 main Symbol176_81 6 -"
  "2 f1 Symbol177_502 7 -"
  "3 f2 Symbol184_575 6 2,5"
  "4 f3 Symbol186_629 7 -"
  "5 f4 Symbol188_699 6 -"
  "6 f5 Symbol194_756 6 -"
  "7 f6 Symbol197_825 5 -"
)

script="$(mktemp)"
trap 'rm -f "$script"' EXIT
{
  echo "goto playpage"
  echo "tap play_btn"
  echo "tap next_btn"
  for row in "${scenes[@]}"; do
    read -r n label ctrl count dead <<<"$row"
    echo "goto $label"
    echo "expect Ads.label == \"$label\""
    echo "screenshot $out/scene$n.png"
    for ((k = 1; k <= count; k++)); do
      if [[ ",$dead," == *",$k,"* ]]; then
        # Not live yet: shown where it lies, under the scene's later close-ups.
        echo "show $ctrl/m$k 2"
        echo "screenshot $out/scene${n}_m$k.png"
        echo "show $ctrl/m$k 1"
        continue
      fi
      # Opened as a player opens it: the hotspot lifts its close-up to the top.
      if [ "$n$k" = 65 ]; then
        echo "tapat 600 150"  # the wardrobe's hotspot leaves out the keyhole at its centre
      else
        echo "tap Hot_s${n}_$k"
      fi
      echo "expect MyVar.TopCount == $k"
      echo "screenshot $out/scene${n}_m$k.png"
      echo "tap $ctrl/m$k/Down_btn"
      echo "expect MyVar.TopCount == 0"
    done
  done
} >"$script"

"$bin" --headless --script "$script"
echo "screenshots in $out: $(ls "$out"/scene*.png | wc -l) pictures"
