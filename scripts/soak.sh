#!/usr/bin/env bash
# The soak tests at their full counts under Wine: 10,000 font-size changes, 1,000 rebuilds of
# the edit window, 1,000 opens of a 1 MiB file, 10,000 recounts of a million units. Each prints
# its time and the process's objects and private bytes before and after. Then the hostile files
# with the largest file the text area takes (255 MiB). ctest (scripts/test.sh) runs the same
# tests with short counts and a 16 MiB file.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/setup.sh"

# The display, prefix and wineserver as scripts/test.sh's window tests have them.
. "$top/scripts/wine-session.sh"
trap stop_wine_session EXIT
start_wine_session "$top/build/win"
export COUNTORA_SOAK=full
status=0
"$top/scripts/wine-run.sh" "$top/build/win/tests/window/soak_tests.exe" || status=1
"$top/scripts/wine-run.sh" "$top/build/win/tests/window/hostile_file_tests.exe" || status=1
exit $status
