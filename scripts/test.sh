#!/usr/bin/env bash
# Sets everything up and runs every test: the native core tests (also in a build without the
# vector paths), the fuzz targets, then the window tests under Wine on a virtual display (also
# in a build with UndefinedBehaviorSanitizer in trap mode), and last the release as a user gets
# it (scripts/release-test.sh).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export COUNTORA_WERROR="${COUNTORA_WERROR:-ON}"
# Build and test jobs, as setup.sh reads them.
jobs="${COUNTORA_JOBS:-$(nproc)}"

# Each stage says how long it took (wall time), and the run ends with the list of them, so a
# slow stage on a small machine shows at once.
stage_name=""
stage_started=$SECONDS
stage_times=()
stage() {
  if [ -n "$stage_name" ]; then
    local spent=$((SECONDS - stage_started))
    echo "-- $stage_name: ${spent} s"
    stage_times+=("$(printf '%6d s  %s' "$spent" "$stage_name")")
  fi
  stage_name="${1:-}"
  stage_started=$SECONDS
  if [ -n "$stage_name" ]; then echo "== $stage_name"; fi
}

stage "setup and build"
"$top/scripts/setup.sh"

status=0
stage "core tests (native)"
(cd "$top/build/native" && ctest --output-on-failure -j "$jobs") || status=1

stage "core tests with the vector paths left out (native, scalar code only)"
cmake -S "$top" -B "$top/build/native-scalar" -G Ninja -DCOUNTORA_SIMD=OFF -DCOUNTORA_SANITIZE=ON \
  -DCOUNTORA_BENCH=OFF "-DCOUNTORA_WERROR=$COUNTORA_WERROR" >/dev/null
cmake --build "$top/build/native-scalar" -j "$jobs" || status=1
(cd "$top/build/native-scalar" && ctest --output-on-failure -j "$jobs") || status=1

stage "fuzz targets (the saved crashes replayed, then 20 s each, all at once)"
"$top/scripts/fuzz.sh" 20 || status=1

stage "Windows build with UndefinedBehaviorSanitizer in trap mode"
cmake -S "$top" -B "$top/build/win-ubsan" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" -DCOUNTORA_UBSAN_TRAP=ON \
  "-DCOUNTORA_WERROR=$COUNTORA_WERROR" >/dev/null
cmake --build "$top/build/win-ubsan" -j "$jobs" || status=1

stage "window tests (Wine), and beside them again built with UndefinedBehaviorSanitizer"
# One build's window tests share one wineserver and see each other's windows: they run one at a
# time. The two builds' runs do not meet (a prefix and a virtual display each, and the programs'
# settings files beside them in their own build folders), so they run at once: they mostly wait
# on Wine, and together they take the time of one.
window_tests() {  # BUILD_DIR LOG [ctest arguments...]
  local build="$1" log="$2"
  shift 2
  (
    . "$top/scripts/wine-session.sh"
    trap stop_wine_session EXIT
    start_wine_session "$build"
    cd "$build" && ctest --output-on-failure --timeout 300 "$@"
  ) >"$log" 2>&1
}
window_log="$top/build/win/window-tests.log"
ubsan_log="$top/build/win-ubsan/window-tests.log"
window_tests "$top/build/win" "$window_log" &
window_pid=$!
# The soak tests only repeat what the others do once; they are left out of the second run. A
# failed check of the sanitizer ends its test.
window_tests "$top/build/win-ubsan" "$ubsan_log" -E '^SoakTest[.]' &
ubsan_pid=$!
wait "$window_pid" || status=1
echo "-- window tests (Wine):"
cat "$window_log"
wait "$ubsan_pid" || status=1
echo "-- window tests again, built with UndefinedBehaviorSanitizer:"
cat "$ubsan_log"

stage "release: the installer, the portable zip and Windows countora-cli, in a fresh prefix"
"$top/scripts/release-test.sh" || status=1
stage
echo "== wall time of each stage (total $SECONDS s)"
printf '%s\n' "${stage_times[@]}"
exit $status
