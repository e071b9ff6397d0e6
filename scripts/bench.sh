#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: native ones directly, window ones under Wine
# on a virtual display. Figures, not pass or fail.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/setup.sh"
jobs="${COUNTORA_JOBS:-$(nproc)}"

cmake -S "$top" -B "$top/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOUNTORA_TESTS=OFF >/dev/null
cmake --build "$top/build/bench" -j "$jobs"
cmake -S "$top" -B "$top/build/win" -DCOUNTORA_BENCH=ON >/dev/null
cmake --build "$top/build/win" -j "$jobs"

echo "== recount"
"$top/build/bench/bench/count_bench"
echo "== details"
"$top/build/bench/bench/details_bench"
echo "== byte count"
"$top/build/bench/bench/byte_count_bench"
echo "== decoders"
"$top/build/bench/bench/decoder_bench"
echo "== detection"
"$top/build/bench/bench/detect_bench"
echo "== countora-cli"
sh "$top/scripts/bench-cli.sh" "$top/build/bench/cli/countora-cli"

echo "== window benchmarks (Wine)"
. "$top/scripts/xvfb.sh"
export WINEPREFIX="$top/build/win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; stop_xvfb' EXIT
start_xvfb
for exe in "$top"/build/win/bench/*.exe; do
  echo "-- $(basename "$exe")"
  wine "$exe"
done
