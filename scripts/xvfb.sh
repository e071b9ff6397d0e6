# Sourced by the scripts: start_xvfb starts a virtual display and exports DISPLAY and
# XENVIRONMENT; stop_xvfb ends it. Both are safe to call more than once.
xvfb_pid=""
xvfb_resources="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/xvfb.Xresources"
start_xvfb() {
  # Xvfb picks a free display number itself and writes it to the pipe (-displayfd), so runs
  # that start at the same time never share a display.
  local fifo
  fifo="$(mktemp -u /tmp/countora-xvfb.XXXXXX)"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -dpi 96 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  local n=""
  read -r -t 20 n <"$fifo" || true
  rm -f "$fifo"
  if [ -n "$n" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
    export DISPLAY=":$n"
    # A virtual display has no resource database; see the file for why this matters.
    export XENVIRONMENT="$xvfb_resources"
    return 0
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  echo "could not start Xvfb" >&2
  return 1
}
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
