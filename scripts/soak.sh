#!/usr/bin/env bash
# The soak tests at their full counts under Wine: 10,000 font-size changes, 1,000 rebuilds of
# the edit window, 1,000 opens of a 1 MiB file, 10,000 recounts of a million units. Each prints
# its time and the process's objects and private bytes before and after. ctest (scripts/test.sh)
# runs the same tests with short counts.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/setup.sh"

. "$top/scripts/xvfb.sh"
export COUNTORA_WINEPREFIX="$top/build/win/wineprefix"
cleanup() {
  WINEPREFIX="$COUNTORA_WINEPREFIX" wineserver -k 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT
start_xvfb
export COUNTORA_SOAK=full
"$top/scripts/wine-run.sh" "$top/build/win/tests/window/soak_tests.exe" "$@"
