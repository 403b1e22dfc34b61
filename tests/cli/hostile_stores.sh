#!/bin/sh
# The game started on store files made to break it: each must start, offer no
# continue for what it refused, say why in one line naming the store or the
# rule, keep the file aside, and start again cleanly the next time (no crash
# and no crash loop, also in the sanitizer build).
# usage: hostile_stores.sh CLOCKMAKER ASSET_DIR
set -u
bin=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
nested() { # nested LEVELS: that many lists inside each other
  python3 -c "import sys; n=int(sys.argv[1]); sys.stdout.write('['*n + ']'*n)" "$1"
}
save() { # save KEY VALUE: the golden save with one key changed
  python3 -c "import json,sys; d=json.load(open(sys.argv[1])); d[sys.argv[2]]=json.loads(sys.argv[3]); print(json.dumps(d))" \
    "$(dirname "$0")/../data/saves/format1_f3.json" "$1" "$2"
}
printf 'waitfor Ads.label == "playpage" 20000\nexpect loadbtn.frame == 1\n' >"$work/title.drv"

# check NAME PATTERN: starts the game on the stores in $work/NAME, twice. The
# first start must print a line matching PATTERN (grep -E) and keep a damaged
# copy; the second must print no store line at all.
check() {
  out=$(timeout 120 "$bin" --headless --assets "$assets" --store-dir "$work/$1" --script "$work/title.drv" 2>&1)
  status=$?
  again=$(timeout 120 "$bin" --headless --assets "$assets" --store-dir "$work/$1" --script "$work/title.drv" 2>&1)
  status2=$?
  if [ "$status" -ne 0 ] || ! printf '%s\n' "$out" | grep -Eq "$2" || ! ls "$work/$1" | grep -q '\.damaged$' ||
    [ "$status2" -ne 0 ] || printf '%s\n' "$again" | grep -q 'store '; then
    echo "FAIL $1: exit $status then $status2, output:"
    printf '%s\n--- next start:\n%s\n' "$out" "$again"
    failed=1
  else
    echo "ok   $1: $(printf '%s\n' "$out" | grep -E "$2" | head -1)"
  fi
}
stores() { # stores NAME FILE TEXT
  mkdir -p "$work/$1"
  printf '%s' "$3" >"$work/$1/$2.json"
}

stores deep-save lumesta82vok "{\"closeArr\": $(nested 200000)}"
check deep-save 'store lumesta82vok: .* nests lists and objects deeper than 64 levels; opened empty'
stores deep-flag adFreeQIR "{\"adFree\": $(nested 50000)}"
check deep-flag 'store adFreeQIR: .* nests lists and objects deeper than 64 levels'
stores flag-not-a-flag adFreeQIR '{"adFree": "yes"}'
check flag-not-a-flag 'store adFreeQIR: it cannot be used: key "adFree" holds string, not true or false'
stores options-not-a-switch clockmaker_options '{"reveal": 5}'
check options-not-a-switch 'store clockmaker_options: it cannot be used: key "reveal" holds number'
stores bar-int-max lumesta82vok "$(save total 2147483647)"
check bar-int-max 'saved game cannot be continued: key "total" holds 2147483647'
stores item-four-times lumesta82vok "$(save array '[12, 12, 12, 12]')"
check item-four-times 'saved game cannot be continued: key "array" holds item 12 twice'
stores clock-int-max lumesta82vok "$(save timerunss 2147483647)"
check clock-int-max 'saved game cannot be continued: key "timerunss" holds 2147483647'
stores format-uint64-max lumesta82vok "$(save saveFormat 18446744073709551615)"
check format-uint64-max 'saved game cannot be continued: it was written by a newer game \(format 18446744073709551615,'
stores died-reading lumesta82vok "$(save score 70)"
: >"$work/died-reading/lumesta82vok.json.reading"
check died-reading 'store lumesta82vok: the game stopped while reading it at its last start, so this start is without it'
exit "$failed"
