#!/bin/sh
# A monkey run that breaks a rule (here a lock limit of 50 ms, which the
# first animation of a game breaks) prints its seed, writes the shortest play
# script it found, and that script breaks the rule again on replay and plays
# in the headless driver.
# usage: shortest.sh CM_MONKEY CLOCKMAKER ASSET_DIR OUT_DIR
set -u
monkey="$1" clockmaker="$2" assets="$3" out="$4"
mkdir -p "$out"
rm -f "$out/monkey-7.drv"
"$monkey" --assets "$assets" --seed 7 --steps 3000 --lock-limit 50 --cut-budget 25 --out "$out" >"$out/run.txt" 2>&1
rc=$?
cat "$out/run.txt"
[ "$rc" -eq 1 ] || { echo "FAIL: the run should have broken the lock rule (exit $rc)"; exit 1; }
grep -q '^FAULT seed 7 after step [0-9]*: lock-stuck' "$out/run.txt" || { echo "FAIL: no seed and rule printed"; exit 1; }
[ -f "$out/monkey-7.drv" ] || { echo "FAIL: no script written"; exit 1; }
steps=$(grep -c . "$out/monkey-7.drv")
echo "script: $steps lines"
"$monkey" --assets "$assets" --lock-limit 50 --replay "$out/monkey-7.drv"
[ $? -eq 1 ] || { echo "FAIL: the script does not break the rule again"; exit 1; }
"$monkey" --assets "$assets" --replay "$out/monkey-7.drv" || { echo "FAIL: with the normal limit the script should hold"; exit 1; }
"$clockmaker" --headless --assets "$assets" --script "$out/monkey-7.drv" || { echo "FAIL: the driver cannot play it"; exit 1; }
echo ok
