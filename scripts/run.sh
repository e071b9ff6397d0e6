#!/usr/bin/env bash
# Sets everything up and starts Countora under Wine on the user's display. Without a display it
# starts a virtual one, waits for the main window, saves a screenshot and says where.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/setup.sh"

prefix="${COUNTORA_WINEPREFIX:-${XDG_DATA_HOME:-$HOME/.local/share}/countora/wineprefix}"
"$top/scripts/wine-prefix.sh" "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exe="$top/build/win/countora.exe"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec wine "$exe" "$@"
fi

echo "No display found: starting Countora on a virtual display for a screenshot."
. "$top/scripts/xvfb.sh"
start_xvfb
# A prefix of its own whose default desktop is a Wine desktop window: it draws the window
# frames without a window manager, and the waiting tool sees the same desktop.
export WINEPREFIX="$prefix-screenshot"
"$top/scripts/wine-prefix.sh" "$WINEPREFIX"
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Countora /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Countora /d 640x400 /f >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true; stop_xvfb' EXIT
wine "$exe" "$@" >/dev/null 2>&1 &
if ! wine "$top/build/win/wait-window.exe" 30000 >/dev/null 2>&1; then
  echo "The main window did not appear within 30 seconds." >&2
  exit 1
fi
shot="${COUNTORA_SCREENSHOT:-$top/build/countora-screenshot.png}"
import -display "$DISPLAY" -window root -crop 640x400+0+0 "$shot"
echo "Screenshot saved: $shot"
