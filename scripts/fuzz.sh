#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz/) with Clang 14 in build/fuzz, replays every input
# saved under tests/fuzz/corpus/<target>/ (the crashes found so far), then fuzzes each target
# for SECONDS (default 20), all targets at once, each on one core, niced.
#
#   scripts/fuzz.sh [SECONDS]
#
# Seeds are tests/data/ and tests/fuzz/corpus/<target>/; what a run learns stays in
# build/fuzz/corpus/<target>/ for the next run. A crash leaves its input in
# build/fuzz/artifacts/: once it is fixed, copy that file into tests/fuzz/corpus/<target>/ so
# that every later run replays it. The exit status is 0 only when every target stayed clean.
# COUNTORA_FUZZ_BUILD names another build folder, so a long run can go on while this one changes.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
build="${COUNTORA_FUZZ_BUILD:-$top/build/fuzz}"
cxx="${COUNTORA_FUZZ_CXX:-clang++-14}"
command -v "$cxx" >/dev/null || { echo "fuzz.sh: $cxx is missing (scripts/setup.sh installs it)" >&2; exit 2; }

# The options go to every configure, so a reused build folder takes them too.
CC="${cxx/clang++/clang}" CXX="$cxx" cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCOUNTORA_SANITIZE=ON -DCOUNTORA_FUZZ=ON -DCOUNTORA_TESTS=OFF -DCOUNTORA_BENCH=OFF \
  "-DCOUNTORA_WERROR=${COUNTORA_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "${COUNTORA_JOBS:-$(nproc)}" >/dev/null

dictionary() {
  case "$1" in
    decode_jis_fuzz) echo "$top/tests/fuzz/dict/iso_2022_jp.dict" ;;
    decode_utf7_fuzz) echo "$top/tests/fuzz/dict/utf7.dict" ;;
    open_fuzz | stream_count_fuzz) echo "$top/tests/fuzz/dict/detect.dict" ;;
    grapheme_fuzz) echo "$top/tests/fuzz/dict/grapheme.dict" ;;
  esac
}

targets=()
for exe in "$build"/tests/fuzz/*_fuzz; do targets+=("$(basename "$exe")"); done
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
mkdir -p "$build/artifacts" "$build/logs"
status=0

# Replay: each saved input once, exactly as it was saved.
for t in "${targets[@]}"; do
  saved=("$top/tests/fuzz/corpus/$t"/*)
  [ -e "${saved[0]}" ] || continue
  if ! "$build/tests/fuzz/$t" "${saved[@]}" >"$build/logs/$t.replay.log" 2>&1; then
    echo "FAIL $t: a saved input fails again (log: $build/logs/$t.replay.log)"
    tail -n 30 "$build/logs/$t.replay.log"
    status=1
  fi
done

# Fuzz: every target at once.
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$top/tests/fuzz/corpus/$t"
  args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
        -max_len=16384 -artifact_prefix="$build/artifacts/$t-")
  dict="$(dictionary "$t")"
  [ -z "$dict" ] || args+=(-dict="$dict")
  nice -n 10 "$build/tests/fuzz/$t" "${args[@]}" "$build/corpus/$t" "$top/tests/data" \
    "$top/tests/fuzz/corpus/$t" >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done
for k in "${!targets[@]}"; do
  t="${targets[$k]}"
  log="$build/logs/$t.log"
  if wait "${pids[$k]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    cov="$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)"
    echo "ok   $t: ${runs:-?} runs, $cov"
  else
    echo "FAIL $t (log: $log)"
    grep -m 1 -A 25 -E 'ERROR|check failed|runtime error' "$log" || tail -n 30 "$log"
    status=1
  fi
done
exit $status
