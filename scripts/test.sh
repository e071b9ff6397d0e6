#!/usr/bin/env bash
# Sets everything up and runs every test: the native core tests (also in a build without the
# vector paths), the fuzz targets, then the window tests under Wine on a virtual display (also
# in a build with UndefinedBehaviorSanitizer in trap mode), and last the release as a user gets
# it (scripts/release-test.sh).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export COUNTORA_WERROR="${COUNTORA_WERROR:-ON}"
"$top/scripts/setup.sh"

. "$top/scripts/xvfb.sh"
export COUNTORA_WINEPREFIX="$top/build/win/wineprefix"
cleanup() {
  WINEPREFIX="$COUNTORA_WINEPREFIX" wineserver -k 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT

status=0
echo "== core tests (native)"
(cd "$top/build/native" && ctest --output-on-failure -j "$(nproc)") || status=1

echo "== core tests with the vector paths left out (native, scalar code only)"
cmake -S "$top" -B "$top/build/native-scalar" -G Ninja -DCOUNTORA_SIMD=OFF -DCOUNTORA_SANITIZE=ON \
  -DCOUNTORA_BENCH=OFF "-DCOUNTORA_WERROR=$COUNTORA_WERROR" >/dev/null
cmake --build "$top/build/native-scalar" -j "$(nproc)" || status=1
(cd "$top/build/native-scalar" && ctest --output-on-failure -j "$(nproc)") || status=1

echo "== fuzz targets (the saved crashes replayed, then 20 s each, all at once)"
"$top/scripts/fuzz.sh" 20 || status=1

echo "== Windows build with UndefinedBehaviorSanitizer in trap mode"
cmake -S "$top" -B "$top/build/win-ubsan" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" -DCOUNTORA_UBSAN_TRAP=ON \
  "-DCOUNTORA_WERROR=$COUNTORA_WERROR" >/dev/null
cmake --build "$top/build/win-ubsan" -j "$(nproc)" || status=1

echo "== window tests (Wine)"
start_xvfb
# One wineserver for the whole run, warmed up once, so each test starts in a fraction of a second.
export WINEPREFIX="$COUNTORA_WINEPREFIX" WINEDEBUG=-all
setsid wineserver -p </dev/null >/dev/null 2>&1 &
timeout 120 "$top/scripts/wine-run.sh" "$top/build/win/wait-window.exe" 10 >/dev/null 2>&1 || true
# Window tests share one wineserver and see each other's windows: they run one at a time.
(cd "$top/build/win" && ctest --output-on-failure --timeout 300) || status=1

echo "== window tests again, built with UndefinedBehaviorSanitizer (a failed check ends the test)"
# The soak tests only repeat what the others do once; they are left out here.
(cd "$top/build/win-ubsan" && ctest --output-on-failure --timeout 300 -E '^SoakTest[.]') || status=1

echo "== release: the installer, the portable zip and Windows countora-cli, in a fresh prefix"
"$top/scripts/release-test.sh" || status=1
exit $status
