#!/bin/sh
# Makes the release twice from a clean clone of HEAD (tools/release.sh, each
# run from scratch) and compares the artefacts byte for byte: the Debian
# package, the web site's tarball and the source tarball must be the same, and
# so the checksums. On a difference it names the files inside that differ.
# Slow (two desktop and two web builds): run by hand or by tools/test.sh.
# usage: tests/package/release_twice.sh [REPOSITORY]   (default: this checkout)
set -eu
repo=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
if ! git -C "$repo" rev-parse --verify -q HEAD >/dev/null; then
  echo "SKIP: $repo is not a git checkout; a release is made from one"
  exit 0
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

git clone -q --no-hardlinks "$repo" "$scratch/checkout"
for run in 1 2; do
  (cd "$scratch/checkout" && tools/release.sh >"$scratch/run$run.log" 2>&1) ||
    { tail -30 "$scratch/run$run.log" >&2; fail "release run $run failed"; }
  mv "$scratch/checkout/build/release-artefacts" "$scratch/artefacts$run"
done

# lists ARCHIVE: each file inside with its checksum, to name what differs.
lists() {
  dir=$(mktemp -d "$scratch/x.XXXXXX")
  case "$1" in
    *.deb) dpkg-deb -R "$1" "$dir" ;;
    *.tar.gz) tar -xzf "$1" -C "$dir" ;;
  esac
  (cd "$dir" && find . -type f -exec sha256sum {} + | LC_ALL=C sort -k2)
}
status=0
for f in $(cd "$scratch/artefacts1" && ls); do
  [ -f "$scratch/artefacts2/$f" ] || fail "the second run made no $f"
  if cmp -s "$scratch/artefacts1/$f" "$scratch/artefacts2/$f"; then
    echo "same: $f ($(stat -c %s "$scratch/artefacts1/$f") bytes)"
  else
    echo "DIFFERENT: $f" >&2
    case "$f" in
      *.deb | *.tar.gz)
        lists "$scratch/artefacts1/$f" >"$scratch/one.txt"
        lists "$scratch/artefacts2/$f" >"$scratch/two.txt"
        diff "$scratch/one.txt" "$scratch/two.txt" >&2 || true ;;
    esac
    status=1
  fi
done
[ "$(ls "$scratch/artefacts1")" = "$(ls "$scratch/artefacts2")" ] || fail "the runs made different sets of files"
exit $status
