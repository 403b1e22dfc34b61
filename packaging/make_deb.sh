#!/bin/sh
# Makes the Debian package of a configured and built desktop build: installs it
# (stripped) under /usr into a staging folder, works out the libraries'
# packages with dpkg-shlibdeps and the installed size, writes the control file
# and the md5sums, and builds the .deb with dpkg-deb, every file owned by root
# and dated SOURCE_DATE_EPOCH when that is set, so the same build gives the
# same bytes. Prints the package's path.
# usage: packaging/make_deb.sh BUILD_DIR OUT_DIR
set -eu
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
build=$1
out=$2
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing: install dpkg-dev" >&2; exit 1; }
done
[ -f "$build/package/control.in" ] || { echo "$0: $build is not a configured desktop build" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/root
DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null

# Modes as Debian's tools leave them, whatever the umask was.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/games/clockmaker"

# dpkg-shlibdeps reads the package's name from a debian/control beside it.
mkdir -p "$stage/debian"
printf 'Source: clockmaker\n\nPackage: clockmaker\nArchitecture: any\n' >"$stage/debian/control"
shlibs=$(cd "$stage" && dpkg-shlibdeps -O -e root/usr/games/clockmaker 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "$0: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

# As dpkg-gencontrol counts it: each file's size in KiB rounded up, and one
# KiB for each folder and link.
size=$(find "$root" -mindepth 1 \( -type f -printf '%s\n' \) -o \( ! -type f -printf '0\n' \) |
  awk '{ n += ($1 == 0) ? 1 : int(($1 + 1023) / 1024) } END { print n }')

mkdir "$root/DEBIAN"
sed -e "s/@INSTALLED_SIZE@/$size/" -e "s/@SHLIBS_DEPENDS@/$shlibs/" "$build/package/control.in" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
fi

version=$(sed -n 's/^Version: //p' "$root/DEBIAN/control")
arch=$(sed -n 's/^Architecture: //p' "$root/DEBIAN/control")
mkdir -p "$out"
deb="$out/clockmaker_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz -b "$root" "$deb" >/dev/null
echo "$deb"
