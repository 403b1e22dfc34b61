#!/bin/sh
# Makes the Debian package and holds what it ships to the distribution's own
# checks: lintian (no error and no warning; informational tags may stay), the
# menu entry to desktop-file-validate, the AppStream data to appstreamcli
# validate --pedantic (nothing at all reported) and the manual page to man
# (no warning). A tool that is missing and cannot be installed (tools/deps.sh
# test installs them) skips its check with a message; the test then exits 77.
# usage: validate_package.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
skipped=0
have() {
  command -v "$1" >/dev/null && return 0
  echo "SKIP: $1 is missing (tools/deps.sh test installs it)"
  skipped=1
  return 1
}
app_id=org.clockmakershouse.clockmaker

have dpkg-deb && have dpkg-shlibdeps || exit 77
deb=$("$source/packaging/make_deb.sh" "$build" "$scratch/pkg")
root=$scratch/root
dpkg-deb -x "$deb" "$root"

if have lintian; then
  # Lintian refuses nothing as root but says so on stderr; its findings go to stdout.
  if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>"$scratch/lintian.err"; then
    cat "$scratch/lintian.txt" "$scratch/lintian.err" >&2
    fail "lintian finds errors or warnings in $(basename "$deb")"
  fi
  grep -q '^[EW]:' "$scratch/lintian.txt" && fail "lintian: $(cat "$scratch/lintian.txt")"
  echo "lintian: no error, no warning"
fi

desktop=$root/usr/share/applications/$app_id.desktop
[ -f "$desktop" ] || fail "the package has no menu entry $app_id.desktop"
grep -qx 'Exec=/usr/games/clockmaker' "$desktop" || fail "the menu entry does not run /usr/games/clockmaker"
if have desktop-file-validate; then
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  echo "desktop-file-validate: clean"
fi

metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
[ -f "$metainfo" ] || fail "the package has no AppStream data $app_id.metainfo.xml"
if have appstreamcli; then
  out=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) || fail "appstreamcli: $out"
  # Every finding, down to the pedantic ones, is a line "X: id:line: tag ...".
  echo "$out" | grep -Eq '^[EWIP]: ' && fail "appstreamcli: $out"
  echo "appstreamcli validate --pedantic: clean"
fi

page=$root/usr/share/man/man6/clockmaker.6.gz
[ -f "$page" ] || fail "the package has no manual page clockmaker.6.gz"
if have man; then
  # (the bold and underlined letters come as overstrikes: letter, backspace, letter)
  MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -E UTF-8 -l -Tutf8 "$page" 2>"$scratch/man.err" |
    sed 's/.\x08//g' >"$scratch/page.txt" || fail "man cannot render the page: $(cat "$scratch/man.err")"
  [ -s "$scratch/page.txt" ] || fail "man renders nothing: $(cat "$scratch/man.err")"
  [ ! -s "$scratch/man.err" ] || fail "man warns: $(cat "$scratch/man.err")"
  for section in NAME SYNOPSIS OPTIONS FILES ENVIRONMENT; do
    grep -q "^$section" "$scratch/page.txt" || fail "the manual page has no $section section"
  done
  echo "man -l: renders without a warning"
fi
[ "$skipped" -eq 0 ] || exit 77
