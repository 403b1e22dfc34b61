#!/usr/bin/env bash
# Builds the web form of the game (WebAssembly, for phone browsers) into
# build/web/site/, a small static folder; installs the Debian packages it needs
# when they are missing (with apt-get when run as root, otherwise it prints the
# exact command and stops).
# usage: tools/web.sh [build]   build and list the files with their sizes
#        tools/web.sh serve     build, then serve the site on http://127.0.0.1:8080 (PORT= to change),
#                               each file's .br or .gz copy with its Content-Encoding
#        tools/web.sh test      build, then run the browser test (tests/web) in chromium, in
#                               Firefox ESR and in WebKitGTK (each installed when missing, skipped
#                               where it cannot be) and print the page's
#                               start-up figures (TIMING=0 leaves them out); where chromium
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
  printf '  %-22s %10s %10s %10s\n' file bytes gzip brotli
  local total=0 gz=0 br=0
  for f in "$site"/*; do
    [ -f "$f" ] || continue  # pages/: the shipped pages, counted below
    case "$f" in *.gz | *.br) continue ;; esac
    local n z b
    n=$(stat -c %s "$f")
    z=$n
    b=$n
    [ -f "$f.gz" ] && z=$(stat -c %s "$f.gz")
    [ -f "$f.br" ] && b=$(stat -c %s "$f.br")
    total=$((total + n))
    gz=$((gz + z))
    br=$((br + b))
    printf '  %-22s %10d %10d %10d\n' "$(basename "$f")" "$n" "$z" "$b"
  done
  printf '  %-22s %10d %10d %10d\n' total "$total" "$gz" "$br"
  if [ -d "$site/pages" ]; then
    printf '  %-22s %10d bytes in %d files (opened in a tab of their own)\n' pages/ \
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
    exec python3 tools/serve_site.py "$site" "$port"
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
    if [ ! -d tests/web/node_modules/playwright-core ] || [ ! -d tests/web/node_modules/puppeteer-core ]; then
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
    [ "$rc" -ne 0 ] && exit "$rc"
    # The same page in Firefox ESR, where Debian's firefox-esr can be installed.
    if ! command -v firefox-esr >/dev/null && [ "$(id -u)" -eq 0 ]; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends firefox-esr >/dev/null 2>&1 || true
    fi
    set +e
    node tests/web/firefox_test.mjs "$site"
    rc=$?
    set -e
    [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ] && exit "$rc"
    # And in WebKitGTK (the engine of Safari) under Xvfb, where it can be installed.
    if { ! command -v WebKitWebDriver >/dev/null || ! command -v xvfb-run >/dev/null; } && [ "$(id -u)" -eq 0 ]; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends webkit2gtk-driver xvfb \
        >/dev/null 2>&1 || true
    fi
    if command -v xvfb-run >/dev/null; then
      set +e
      xvfb-run -a node tests/web/webkit_test.mjs "$site"
      rc=$?
      set -e
      [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ] && exit "$rc"
    else
      echo "SKIP: webkit: xvfb-run is missing (apt-get install xvfb); the WebKitGTK run did not happen"
    fi
    # The start-up and idle figures, each with its goal (figures, not a verdict).
    [ "${TIMING:-1}" = 0 ] || node tests/web/web_timing.mjs "$site"
    exit 0
    ;;
esac
