#!/bin/sh
# `clockmaker --check-assets` over copies of the asset folder, each spoilt in one
# way: it must fail with one line naming the file and the reason, and never hang.
# usage: check_assets.sh CLOCKMAKER ASSET_DIR
set -u
bin=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# check NAME WANT_EXIT PATTERN: runs the check on $work/$NAME, whose output must
# match PATTERN (grep -E) and whose exit status must be WANT_EXIT.
check() {
  out=$(timeout 60 "$bin" --check-assets --assets "$work/$1" 2>&1)
  status=$?
  if [ "$status" -ne "$2" ] || ! printf '%s\n' "$out" | grep -Eq "$3"; then
    echo "FAIL $1: exit $status (want $2), output:"
    printf '%s\n' "$out"
    failed=1
  else
    echo "ok   $1: $out"
  fi
}
fresh() {
  cp -R "$assets" "$work/$1"
}

fresh intact
check intact 0 '^assets ok: [0-9]+ clip classes, 4 sounds in .+$'

fresh not_ogg
printf 'RIFF\044\000\000\000WAVEfmt ' >"$work/not_ogg/sounds/button.ogg"
check not_ogg 2 '^clockmaker: sounds/button\.ogg in .*: sound "Button" cannot be decoded: the sound data is not an OGG stream'

fresh link_out
mv "$work/link_out/art/ui.json" "$work/ui.json"
ln -s "$work/ui.json" "$work/link_out/art/ui.json"
check link_out 2 '^clockmaker: art/ui\.json in .*: is outside the asset folder \(it leads to .*/ui\.json\) \(listed in manifest\.json in .* at art\[0\]\)$'

fresh folder_out
mv "$work/folder_out/sounds" "$work/sounds"
ln -s "$work/sounds" "$work/folder_out/sounds"
check folder_out 2 '^clockmaker: sounds/[a-z]+\.ogg in .*: sound "[A-Za-z]+" is outside the asset folder \(it leads to .*/sounds/[a-z]+\.ogg\)$'

fresh pipe
rm "$work/pipe/art/ui.json"
mkfifo "$work/pipe/art/ui.json"
check pipe 2 '^clockmaker: art/ui\.json in .*: is not a regular file \(a named pipe\) \(listed in'

fresh cut_font
head -c 6000 "$assets/fonts/DejaVuSans.ttf" >"$work/cut_font/fonts/DejaVuSans.ttf"
check cut_font 2 '^clockmaker: fonts/DejaVuSans\.ttf in .*: not a usable TrueType font \(cut short or damaged\)'

fresh js_address
sed -i 's|"privacyAddress": "[^"]*"|"privacyAddress": "javascript:alert(1)"|' "$work/js_address/settings.json"
check js_address 2 '^clockmaker: settings\.json: "privacyAddress" is not an address the game opens: .* \(settings\.json in .*\)$'

fresh no_zone
sed -i '/"videoZoneId"/d' "$work/no_zone/settings.json"
check no_zone 2 '^clockmaker: settings\.json: "videoZoneId" is missing \(the video ad service.s zone id\)'

fresh no_page
rm "$work/no_page/pages/privacy.html"
check no_page 2 '^clockmaker: settings\.json: names the page pages/privacy\.html, but pages/privacy\.html in .*: file is missing$'

exit $failed
