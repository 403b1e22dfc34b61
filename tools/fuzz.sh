#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang++, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for SECONDS seconds: the art loader, the SVG path parser, the
# font loader with text layout and the settings file, from seed corpora made of
# the real assets, and the saved-game loader from real saves (fuzz/saves/,
# written by the play scripts). What a fuzzer finds grows its corpus in
# build/fuzz/corpus/<harness>/ for the next run; a crash stops with the input in build/fuzz/crashes/, to be fixed and kept as a
# regression case in tests/data/fuzz/<harness>/ (the unit tests replay those).
# Without clang++ or libFuzzer it says SKIP and succeeds.
# usage: tools/fuzz.sh [SECONDS] [HARNESS...]    (default: 5 seconds each; art path font settings save)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(art path font settings save)

if ! command -v clang++ >/dev/null; then
  echo "SKIP: fuzzing needs clang++ (Debian: clang), which is not installed"
  exit 0
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "SKIP: fuzzing needs libFuzzer (Debian: libclang-rt-14-dev), which clang++ cannot find"
  exit 0
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}"
build=build/fuzz
fonts=/usr/share/fonts/truetype/dejavu
[ -d build/release/assets/fonts ] && fonts=build/release/assets/fonts
rm -rf "$build/seeds"
"$build/fuzz/cm_fuzz_seeds" assets "$fonts" "$build/seeds"
mkdir -p "$build/seeds/save"
cp fuzz/saves/*.json tests/data/saves/*.json tests/data/fuzz/save/*.json "$build/seeds/save/"
for d in tests/data/saves/*/; do
  [ -f "$d/lumesta82vok.json" ] && cp "$d/lumesta82vok.json" "$build/seeds/save/$(basename "$d").json"
done
mkdir -p "$build/crashes"

failed=0
for h in "${harnesses[@]}"; do
  mkdir -p "$build/corpus/$h"
  log="$build/fuzz_$h.log"
  # A saved game may be as large as a store file may be (1 MiB): the fuzzer
  # grows its inputs that far, not only to the largest seed.
  extra=()
  [ "$h" = save ] && extra=(-max_len=1048576)
  set +e
  "$build/fuzz/cm_fuzz_$h" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2048 \
    "${extra[@]}" -artifact_prefix="$build/crashes/$h-" "$build/corpus/$h" "$build/seeds/$h" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  if [ "$rc" -ne 0 ]; then
    echo "FAIL $h: the fuzzer stopped (exit $rc) after $runs runs; see $log and $build/crashes/"
    grep -m1 -E 'ERROR|runtime error|deadly signal' "$log" || true
    failed=1
  else
    echo "ok   $h: $runs runs in $seconds s, corpus $(ls "$build/corpus/$h" | wc -l) inputs, no crash"
  fi
done
exit "$failed"
