#!/bin/sh
# What the command line and the driver cannot do they refuse in one line with a
# non-zero exit, never hanging, never changing anything: one row per case.
# usage: refusals.sh CLOCKMAKER ASSET_DIR
set -u
bin=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Fixtures: a folder, a named pipe, a script over the 1 MiB limit, a store folder.
mkdir "$work/folder" "$work/stores"
mkfifo "$work/fifo"
head -c 1048577 /dev/zero | tr '\0' '#' >"$work/huge.drv"
drv() {  # drv NAME LINES...: a play script of those lines
  name=$1
  shift
  printf '%s\n' "$@" >"$work/$name.drv"
}
drv long_wait 'wait 1000000000000'
drv bad_key 'key bogus'
drv fifo_shot "screenshot $work/fifo"
drv folder_shot "screenshot $work/folder"
drv keys 'key SPACE' 'key Back' 'key back' 'key other' "screenshot $work/new.png"

# case WANT_EXIT PATTERN ARGS...: clockmaker ARGS must exit with WANT_EXIT within
# 20 s and print exactly one line on standard error matching PATTERN (grep -E);
# WANT_EXIT 0 wants no error output at all.
case_() {
  want=$1 pattern=$2
  shift 2
  err=$(timeout 20 "$bin" "$@" 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s' "$err" | grep -c '')
  if [ "$status" -ne "$want" ] || { [ "$want" -ne 0 ] && { [ "$lines" -ne 1 ] || ! printf '%s\n' "$err" | grep -Eq "$pattern"; }; } ||
    { [ "$want" -eq 0 ] && [ -n "$err" ]; }; then
    echo "FAIL $*: exit $status (want $want), error output:"
    printf '%s\n' "$err"
    failed=1
  else
    echo "ok   $*: ${err:-(nothing)}"
  fi
}

h="--headless --assets $assets"
case_ 2 "^clockmaker: --quit-after 'abc' is not a whole number of milliseconds$" --quit-after abc
case_ 2 "^clockmaker: --quit-after '12ms' is not a whole number" --quit-after 12ms
case_ 2 '^clockmaker: --quit-after 99999999999999999999 is out of range \(0 to 86400000 ms\)$' --quit-after 99999999999999999999
case_ 2 '^clockmaker: --quit-after -5 is out of range' --quit-after -5
case_ 2 '^clockmaker: --quit-after needs a value$' --quit-after
case_ 2 "^clockmaker: script .*/folder is not a regular file \(a folder\)$" $h --script "$work/folder"
case_ 2 '^clockmaker: script /dev/zero is not a regular file \(a device\)$' $h --script /dev/zero
case_ 2 "^clockmaker: script .*/fifo is not a regular file \(a named pipe\)$" $h --script "$work/fifo"
case_ 2 "^clockmaker: script .*/huge.drv is too large \(1048577 bytes, the limit is 1048576\)$" $h --script "$work/huge.drv"
case_ 2 "^clockmaker: cannot read script .*/missing.drv: No such file or directory$" $h --script "$work/missing.drv"
case_ 1 '^.*/long_wait.drv:1: time 1000000000000 ms is too long \(at most 3600000 ms\)$' $h --script "$work/long_wait.drv"
case_ 1 "^.*/bad_key.drv:1: unknown key 'bogus': expected one of back space other escape tab shift\+tab right left up down enter pagedown pageup pada padb padl padr padup paddown padleft padright$" $h --script "$work/bad_key.drv"
case_ 1 "^.*/fifo_shot.drv:1: screenshot .*/fifo: cannot write .*/fifo: it is not a regular file \(a named pipe\)$" $h --script "$work/fifo_shot.drv"
case_ 1 "^.*/folder_shot.drv:1: screenshot .*/folder: cannot write .*/folder: it is not a regular file \(a folder\)$" $h --script "$work/folder_shot.drv"
case_ 0 '' $h --script "$work/keys.drv"
case_ 2 '^clockmaker: --check-assets reads no store and writes nothing: leave out --store-dir$' --check-assets --assets "$assets" --store-dir "$work/stores"

# A new screenshot is a PNG; the check wrote nothing into the store folder.
if ! head -c 8 "$work/new.png" | od -An -c | grep -q 'P   N   G'; then
  echo "FAIL the screenshot into a new file is not a PNG"
  failed=1
fi
if [ -n "$(ls -A "$work/stores")" ]; then
  echo "FAIL --check-assets left files in the store folder: $(ls -A "$work/stores")"
  failed=1
fi
exit $failed
