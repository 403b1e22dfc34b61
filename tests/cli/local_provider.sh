#!/bin/sh
# The desktop program with every outside service served by the local provider
# (no display: SDL's dummy drivers): the boot loader's interstitial loads and
# covers the screen at the loader's frame 240, the first video advertisement is
# delivered, the rating prompt hears of the launch; then it quits cleanly.
# usage: local_provider.sh CLOCKMAKER ASSET_DIR
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$2" "$work/assets"
sed -i 's/"unsupported"/"local"/g' "$work/assets/settings.json"
out=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$bin" --assets "$work/assets" --store-dir "$work/stores" \
  --quit-after 14500 2>&1)
status=$?
failed=0
for want in 'received interstitial' 'presented interstitial' 'filled local-video-zone' '\[services\] onInvoke'; do
  if ! printf '%s\n' "$out" | grep -q "$want"; then
    echo "FAIL: no line with '$want'"
    failed=1
  fi
done
[ "$status" -eq 0 ] || { echo "FAIL: exit $status"; failed=1; }
[ "$failed" -eq 0 ] && echo "ok: the local provider served the boot loader" || printf '%s\n' "$out" | tail -20
exit $failed
