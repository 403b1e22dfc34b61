#!/usr/bin/env bash
# Builds the web form of the game (WebAssembly, for phone browsers) into
# build/web/site/, a small static folder; installs the Debian packages it needs
# when they are missing (with apt-get when run as root, otherwise it prints the
# exact command and stops).
# usage: tools/web.sh [build]   build and list the files with their sizes
#        tools/web.sh serve     build, then serve the site on http://127.0.0.1:8080 (PORT= to change)
#        tools/web.sh test      build, then run the browser test (tests/web); where chromium
#                               cannot be installed it says SKIP and succeeds
set -euo pipefail
cd "$(dirname "$0")/.."

what="${1:-build}"
case "$what" in
  build | serve | test) ;;
  *) echo "tools/web.sh: unknown command '$what' (build, serve or test)" >&2; exit 2 ;;
esac

tools/deps.sh web
build=build/web
site="$build/site"
# emscripten's JS optimiser needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs

if [ ! -f "$build/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}"

sizes() {
  echo "web site in $site:"
  printf '  %-18s %10s %10s\n' file bytes gzip
  local total=0 gz=0
  for f in "$site"/*; do
    [ -f "$f" ] || continue  # pages/: the shipped pages, counted below
    local n z
    n=$(stat -c %s "$f")
    z=$(gzip -9c "$f" | wc -c)
    total=$((total + n))
    gz=$((gz + z))
    printf '  %-18s %10d %10d\n' "$(basename "$f")" "$n" "$z"
  done
  printf '  %-18s %10d %10d\n' total "$total" "$gz"
  if [ -d "$site/pages" ]; then
    printf '  %-18s %10d bytes in %d files (opened in a tab of their own)\n' pages/ \
      "$(du -sb "$site/pages" | cut -f1)" "$(find "$site/pages" -type f ! -name .stamp | wc -l)"
  fi
}

case "$what" in
  build)
    sizes
    ;;
  serve)
    sizes
    port="${PORT:-8080}"
    echo "Serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
    cd "$site"
    exec python3 -m http.server "$port" --bind 127.0.0.1
    ;;
  test)
    if [ -z "${CHROMIUM:-}" ] && ! command -v chromium >/dev/null; then
      if ! tools/deps.sh browser || ! command -v chromium >/dev/null; then
        echo "SKIP: the browser test needs chromium, which could not be installed here (see above);"
        echo "      set CHROMIUM=/path/to/chromium to use another copy."
        exit 0
      fi
    fi
    for tool in node npm; do
      if ! command -v "$tool" >/dev/null; then
        echo "tools/web.sh: the browser test needs $tool (Node.js 20 with npm)" >&2
        exit 1
      fi
    done
    if [ ! -d tests/web/node_modules/playwright-core ]; then
      (cd tests/web && npm ci --no-audit --no-fund)
    fi
    set +e
    node tests/web/web_test.mjs "$site"
    rc=$?
    set -e
    if [ "$rc" -eq 77 ]; then
      echo "SKIP: the browser test found no chromium."
      exit 0
    fi
    exit "$rc"
    ;;
esac
