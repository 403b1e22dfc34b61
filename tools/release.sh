#!/usr/bin/env bash
# Makes every artefact of the version in CMakeLists.txt from the committed tree,
# into build/release-artefacts/:
#   clockmaker_VERSION_ARCH.deb        the Debian package (packaging/make_deb.sh)
#   clockmaker-VERSION.tar.gz          the source (git archive of HEAD)
#   clockmaker-web-VERSION.tar.gz      the web site, a folder for any static host
#   SHA256SUMS                         the checksums of the three
# The checkout must be clean: what is released is what is committed. Both
# builds start from an export of HEAD in build/release-work/, every date is the
# last commit's (SOURCE_DATE_EPOCH), archives are sorted by name and owned by
# root, so a second run of the same commit gives the same bytes.
# usage: tools/release.sh
#   MAINTAINER="Name <address>" sets the package's maintainer (the default is
#   CLOCKMAKER_MAINTAINER in cmake/install.cmake); JOBS= the builds' parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

if [ -n "$(git status --porcelain --untracked-files=normal)" ]; then
  echo "tools/release.sh: the checkout has changes that are not committed; a release is made from a clean checkout:" >&2
  git status --short >&2
  exit 1
fi
tools/deps.sh play
tools/deps.sh package
tools/deps.sh web
# emscripten's JS optimiser needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
export TZ=UTC LC_ALL=C.UTF-8
umask 022
jobs=${JOBS:-$(nproc)}
commit=$(git rev-parse HEAD)

work=$top/build/release-work
out=$top/build/release-artefacts
rm -rf "$work" "$out"
mkdir -p "$work/src" "$out"
git archive --format=tar "$commit" | tar -x -C "$work/src"
version=$(sed -n 's/^project(clockmaker VERSION \([0-9][0-9.]*\) .*/\1/p' "$work/src/CMakeLists.txt")
[ -n "$version" ] || { echo "tools/release.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
echo "Releasing The Clockmaker's House $version (commit $commit)"

# The source.
git archive --format=tar --prefix="clockmaker-$version/" "$commit" | gzip -9n >"$out/clockmaker-$version.tar.gz"

# The Debian package.
maintainer=()
[ -n "${MAINTAINER:-}" ] && maintainer=(-DCLOCKMAKER_MAINTAINER="$MAINTAINER")
cmake -S "$work/src" -B "$work/desktop" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLOCKMAKER_TESTS=OFF \
  -DCLOCKMAKER_BENCH=OFF -DCLOCKMAKER_FALLBACK_ASSET_DIR=/usr/share/clockmaker/assets "${maintainer[@]}" >/dev/null
cmake --build "$work/desktop" -j "$jobs" >"$work/desktop.log" || { tail -30 "$work/desktop.log" >&2; exit 1; }
"$work/src/packaging/make_deb.sh" "$work/desktop" "$out" >/dev/null

# The web site.
emcmake cmake -S "$work/src" -B "$work/web" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$work/web" -j "$jobs" >"$work/web.log" || { tail -30 "$work/web.log" >&2; exit 1; }
site=$work/clockmaker-web-$version
cp -R "$work/web/site" "$site"
find "$site" -name '.*stamp' -delete
# The licences beside the game, and the screenshots the AppStream data points to.
cp "$work/src/LICENSE" "$site/LICENSE.txt"
cp -R "$work/src/docs/screenshots" "$site/screenshots"
find "$site" -type d -exec chmod 0755 {} + && find "$site" -type f -exec chmod 0644 {} +
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --format=gnu \
  -C "$work" -cf - "clockmaker-web-$version" | gzip -9n >"$out/clockmaker-web-$version.tar.gz"

(cd "$out" && sha256sum -- *.deb *.tar.gz >SHA256SUMS)
echo "Artefacts in build/release-artefacts/:"
(cd "$out" && for f in *; do printf '  %-36s %10d bytes\n' "$f" "$(stat -c %s "$f")"; done)
