#!/bin/sh
# Installs the built game into a scratch prefix, plays a short game with the
# installed program (it must find its own assets, not the build's), uninstalls
# it, and checks that nothing is left but the player's saves. Then makes the
# Debian package, checks its control data, installs it into a scratch dpkg root,
# starts it from there and removes it again.
# usage: install_and_package.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- cmake --install into a prefix -----------------------------------------
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/clockmaker share/applications/clockmaker.desktop share/clockmaker/assets/manifest.json \
         share/clockmaker/assets/fonts/DejaVuSans.ttf share/icons/hicolor/scalable/apps/clockmaker.svg \
         share/icons/hicolor/48x48/apps/clockmaker.png share/icons/hicolor/256x256/apps/clockmaker.png; do
  [ -f "$prefix/$f" ] || fail "the install has no $f"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/clockmaker.desktop" || fail "the menu entry is not valid"
fi
out=$("$prefix/bin/clockmaker" --check-assets)
case "$out" in
  *"in $prefix/share/clockmaker/assets") ;;
  *) fail "the installed program did not use its installed assets: $out" ;;
esac

# A short game, left on the play screen: the save goes to the player's folder.
saves=$scratch/home/.local/share/clockmaker
HOME=$scratch/home XDG_DATA_HOME='' "$prefix/bin/clockmaker" --headless \
  --script "$source/tests/scripts/leave_and_continue.drv" --store-dir "$saves" >/dev/null ||
  fail "the installed program did not play the script"
[ -n "$(ls -A "$saves" 2>/dev/null)" ] || fail "the game left no save in $saves"

# Uninstall: every installed file removed, then the folders left empty.
manifest=$build/install_manifest.txt
[ -s "$manifest" ] || fail "no install manifest in $build"
# (the manifest's last line has no newline)
while IFS= read -r f || [ -n "$f" ]; do rm -f "$f"; done <"$manifest"
find "$prefix" -depth -type d -empty -delete
[ ! -e "$prefix" ] || fail "left behind after uninstalling: $(find "$prefix" -type f | head -5)"

# --- the Debian package ----------------------------------------------------
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "SKIP: dpkg-deb or dpkg-shlibdeps missing (install dpkg-dev)"
  exit 0
fi
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/pkg" >/dev/null
deb=$(ls "$scratch"/pkg/clockmaker_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libcairo2 libsdl2-2.0-0 libstdc++6; do
  echo "$depends" | grep -q "\\b$lib\\b" || fail "the package does not depend on $lib: $depends"
done
# Nothing but the libraries the program links.
extra=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -v -x -e libc6 -e libcairo2 -e libsdl2-2.0-0 \
  -e libstdc++6 -e libgcc-s1 || true)
[ -z "$extra" ] || fail "the package depends on more than it links: $extra"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"

root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_root() { dpkg --force-not-root --root="$root" --admindir="$root/var/lib/dpkg" --log="$scratch/dpkg.log" "$@"; }
dpkg_root --force-depends -i "$deb" >/dev/null 2>&1 || fail "the package does not install"
out=$("$root/usr/bin/clockmaker" --check-assets)
case "$out" in
  *"in $root/usr/share/clockmaker/assets") ;;
  *) fail "the packaged program did not use its installed assets: $out" ;;
esac
dpkg_root -r clockmaker >/dev/null 2>&1 || fail "the package does not uninstall"
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/*" -not -type d)
[ -z "$left" ] || fail "left behind by the package: $left"
echo "installed, played, uninstalled; package $(basename "$deb"): $(stat -c %s "$deb") bytes," \
  "installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
