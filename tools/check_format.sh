#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/ or bench/ is not as clang-format 14
# writes it with the repository's .clang-format, and lists those files.
# usage: tools/check_format.sh          check
#        tools/check_format.sh --fix    reformat the same files in place
# CLANG_FORMAT=... picks another clang-format 14 binary.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(src tests bench)
# Folders left out of the check, one a line.
skipped=(
)

fix=0
case "${1:-}" in
  "") ;;
  --fix) fix=1 ;;
  *) echo "tools/check_format.sh: unknown argument '$1' (none or --fix)" >&2; exit 2 ;;
esac

tool="${CLANG_FORMAT:-}"
if [ -z "$tool" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null; then
      tool="$candidate"
      break
    fi
  done
fi
if [ -z "$tool" ]; then
  echo "tools/check_format.sh: clang-format 14 is missing: install clang-format (tools/deps.sh test)" >&2
  exit 1
fi
# Another version lays some code out differently, which would fail the check for nothing.
if ! "$tool" --version | grep -q 'version 14\.'; then
  echo "tools/check_format.sh: $tool is not clang-format 14 ($("$tool" --version)); set CLANG_FORMAT" >&2
  exit 1
fi

prune=()
for s in "${skipped[@]}"; do
  prune+=(-path "$s" -prune -o)
done
mapfile -t files < <(find "${folders[@]}" "${prune[@]}" -path '*/node_modules' -prune -o \
  -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print | sort)

if [ "$fix" -eq 1 ]; then
  "$tool" -i "${files[@]}"
  exit 0
fi

# One run over all files; each place that differs is reported as
# "FILE:LINE:COL: error: code should be clang-formatted".
set +e
report="$("$tool" --dry-run --Werror "${files[@]}" 2>&1)"
rc=$?
set -e
if [ "$rc" -ne 0 ]; then
  bad="$(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)"
  if [ -z "$bad" ]; then
    printf '%s\n' "$report" >&2
    echo "tools/check_format.sh: $tool failed" >&2
    exit 1
  fi
  echo "Not formatted (tools/check_format.sh --fix reformats them):"
  printf '  %s\n' $bad
  exit 1
fi
echo "format ok: ${#files[@]} files"
