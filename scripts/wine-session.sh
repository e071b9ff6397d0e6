# Sourced by the scripts that run the build's window programs under Wine (test.sh, soak.sh):
# start_wine_session BUILD_DIR makes the build's prefix when it is missing, exports
# COUNTORA_WINEPREFIX and WINEPREFIX, starts a virtual display (xvfb.sh) and one wineserver
# for the whole run, warmed up once so that each program starts in a fraction of a second;
# stop_wine_session ends both. Both are safe to call more than once.
wine_session_scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$wine_session_scripts/xvfb.sh"
start_wine_session() {
  local build="$1"
  export COUNTORA_WINEPREFIX="$build/wineprefix"
  export WINEPREFIX="$COUNTORA_WINEPREFIX" WINEDEBUG=-all
  "$wine_session_scripts/wine-prefix.sh" "$COUNTORA_WINEPREFIX" >/dev/null
  start_xvfb
  setsid wineserver -p </dev/null >/dev/null 2>&1 &
  timeout 120 "$wine_session_scripts/wine-run.sh" "$build/wait-window.exe" 10 >/dev/null 2>&1 || true
}
stop_wine_session() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k 2>/dev/null || true; fi
  stop_xvfb
}
