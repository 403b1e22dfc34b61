#!/bin/sh
# Installs the built game into a scratch prefix, plays a short game with the
# installed program (it must find its own assets, not the build's, and the
# system's fonts through the links), uninstalls it, and checks that nothing is
# left but the player's saves. Then makes the Debian package, checks its
# control data and its files, unpacks it into a scratch root (dpkg -x), where
# the program finds its assets and, through the links, the fonts of
# fonts-dejavu-core and plays a short game headless; finally installs it into a
# scratch dpkg root and removes it again.
# usage: install_and_package.sh BUILD_DIR SOURCE_DIR VERSION
set -eu
build=$1
source=$2
version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
app_id=org.clockmakershouse.clockmaker
system_fonts=/usr/share/fonts/truetype/dejavu
fonts="DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSerif.ttf DejaVuSerif-Bold.ttf"

# plays PROGRAM STORE_DIR: a short game, left on the play screen; the save must
# go to STORE_DIR.
plays() {
  HOME=$scratch/home XDG_DATA_HOME='' "$1" --headless \
    --script "$source/tests/scripts/leave_and_continue.drv" --store-dir "$2" >/dev/null ||
    fail "$1 did not play the script"
  [ -n "$(ls -A "$2" 2>/dev/null)" ] || fail "the game left no save in $2"
}
# font_links ASSET_DIR WANT_TARGET_PREFIX: each font is a link, none a copy.
font_links() {
  for f in $fonts; do
    [ -L "$1/fonts/$f" ] || fail "$1/fonts/$f is not a link to the system's font"
    target=$(readlink "$1/fonts/$f")
    [ "$target" = "$2$f" ] || fail "$1/fonts/$f leads to $target, not to $2$f"
  done
}

# --- cmake --install into a prefix -----------------------------------------
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in games/clockmaker share/applications/$app_id.desktop share/clockmaker/assets/manifest.json \
         share/metainfo/$app_id.metainfo.xml share/man/man6/clockmaker.6.gz share/doc/clockmaker/copyright \
         share/doc/clockmaker/changelog.gz share/icons/hicolor/scalable/apps/clockmaker.svg \
         share/icons/hicolor/48x48/apps/clockmaker.png share/icons/hicolor/256x256/apps/clockmaker.png; do
  [ -f "$prefix/$f" ] || fail "the install has no $f"
done
# Outside /usr the links name the fonts' folder in full.
font_links "$prefix/share/clockmaker/assets" "$system_fonts/"
grep -qx "Exec=$prefix/games/clockmaker" "$prefix/share/applications/$app_id.desktop" ||
  fail "the menu entry does not run the installed program: $(grep Exec= "$prefix/share/applications/$app_id.desktop")"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "the menu entry is not valid"
fi
[ "$("$prefix/games/clockmaker" --version)" = "The Clockmaker's House $version" ] ||
  fail "the installed program's version is not $version: $("$prefix/games/clockmaker" --version)"
out=$("$prefix/games/clockmaker" --check-assets)
case "$out" in
  *"in $prefix/share/clockmaker/assets") ;;
  *) fail "the installed program did not use its installed assets: $out" ;;
esac
plays "$prefix/games/clockmaker" "$scratch/home/.local/share/clockmaker"

# Uninstall: every installed file and link removed, then the folders left empty.
manifest=$build/install_manifest.txt
[ -s "$manifest" ] || fail "no install manifest in $build"
# (the manifest's last line has no newline)
while IFS= read -r f || [ -n "$f" ]; do rm -f "$f"; done <"$manifest"
find "$prefix" -depth -type d -empty -delete
[ ! -e "$prefix" ] || fail "left behind after uninstalling: $(find "$prefix" ! -type d | head -5)"

# --- the Debian package ----------------------------------------------------
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "SKIP: dpkg-deb or dpkg-shlibdeps missing (install dpkg-dev)"
  exit 0
fi
deb=$("$source/packaging/make_deb.sh" "$build" "$scratch/pkg")
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
depends=$(dpkg-deb -f "$deb" Depends)
for pkg in fonts-dejavu-core libc6 libcairo2 libsdl2-2.0-0 libstdc++6; do
  echo "$depends" | grep -q "\\b$pkg\\b" || fail "the package does not depend on $pkg: $depends"
done
# Nothing but the libraries the program links and the fonts' package.
extra=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -v -x -e libc6 -e libcairo2 -e libsdl2-2.0-0 \
  -e libstdc++6 -e libgcc-s1 -e fonts-dejavu-core || true)
[ -z "$extra" ] || fail "the package depends on more than it links: $extra"
# The installed size counts the fonts no more: links only.
dpkg-deb -c "$deb" | grep -q '^-.*\.ttf$' && fail "the package carries a copy of a font"

# Unpacked into a scratch root, with fonts-dejavu-core standing in for itself:
# the program finds its assets there and the fonts through the package's links.
root=$scratch/unpacked
dpkg-deb -x "$deb" "$root"
font_links "$root/usr/share/clockmaker/assets" "../../../fonts/truetype/dejavu/"
out=$("$root/usr/games/clockmaker" --check-assets 2>&1) && fail "the fonts were found without their package: $out"
case "$out" in
  *fonts/DejaVuSans*"missing"*) ;;
  *) fail "a missing font package is not named as such: $out" ;;
esac
mkdir -p "$root/usr/share/fonts/truetype"
ln -s "$system_fonts" "$root/usr/share/fonts/truetype/dejavu"
out=$("$root/usr/games/clockmaker" --check-assets)
case "$out" in
  *"in $root/usr/share/clockmaker/assets") ;;
  *) fail "the unpacked program did not use its own assets: $out" ;;
esac
plays "$root/usr/games/clockmaker" "$scratch/unpacked-saves"

# Installed and removed by dpkg in a root of its own.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_root() { dpkg --force-not-root --root="$root" --admindir="$root/var/lib/dpkg" --log="$scratch/dpkg.log" "$@"; }
dpkg_root --force-depends -i "$deb" >/dev/null 2>&1 || fail "the package does not install"
[ -x "$root/usr/games/clockmaker" ] || fail "dpkg did not install the program in /usr/games"
dpkg_root -r clockmaker >/dev/null 2>&1 || fail "the package does not uninstall"
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/*" -not -type d)
[ -z "$left" ] || fail "left behind by the package: $left"
echo "installed, played, uninstalled; package $(basename "$deb"): $(stat -c %s "$deb") bytes," \
  "installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
