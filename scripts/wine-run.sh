#!/usr/bin/env bash
# Runs a Windows program of the build under Wine in the project's test prefix. ctest uses this
# as the cross-compiling emulator; the display comes from the caller (scripts/test.sh).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${COUNTORA_WINEPREFIX:-$top/build/win/wineprefix}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${DISPLAY:-}" ]; then
  echo "wine-run.sh: no DISPLAY; run the window tests through scripts/test.sh" >&2
  exit 1
fi
exec wine "$@"
