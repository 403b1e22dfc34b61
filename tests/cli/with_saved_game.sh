#!/bin/sh
# Runs a play script on a copy of a saved game's stores, as a player continues
# it after a relaunch; the copy is thrown away afterwards.
# usage: with_saved_game.sh CLOCKMAKER ASSET_DIR STORE_DIR SCRIPT
set -u
bin=$1
assets=$2
stores=$3
script=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$stores/." "$work/"
"$bin" --headless --assets "$assets" --store-dir "$work" --script "$script"
