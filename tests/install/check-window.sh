#!/usr/bin/env bash
# Starts the calculator on a virtual X screen and checks what the desktop sees
# of its main window: the window class that the desktop entry's StartupWMClass
# names (so the window is grouped under the entry) and a window icon.
# Usage: check-window.sh PROGRAM WM_CLASS_INSTANCE
# Needs xvfb-run (xvfb, xauth), xdotool and xprop (x11-utils).
set -euo pipefail
for tool in xvfb-run xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    if [ -n "${VESK_REQUIRE_DESKTOP_TESTS:-}" ]; then
      echo "FAIL: $tool is not installed, and this run must not skip (VESK_REQUIRE_DESKTOP_TESTS)"
      exit 1
    fi
    echo "skipped: $tool is not installed (scripts/install-deps test installs it)"
    exit 77
  fi
done
if [ -z "${VESK_INSIDE_XVFB:-}" ]; then
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # A screen number of its own, from a random start: xvfb-run -a alone gives
  # two runs started at once the same screen.
  VESK_INSIDE_XVFB=1 exec xvfb-run -a -n $((100 + RANDOM % 8000)) -s "-screen 0 1280x1024x24" "$0" "$@"
fi
program=$1
instance=$2

# The calculator keeps its tape in a state folder of this check's own.
state=$(mktemp -d)
XDG_STATE_HOME=$state "$program" >/tmp/vesk-check-window.$$.log 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -f /tmp/vesk-check-window.$$.log; rm -rf "$state"' EXIT

window=""
for _ in $(seq 1 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: $program ended by itself:" >&2
    cat /tmp/vesk-check-window.$$.log >&2
    exit 1
  fi
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "FAIL: no visible window of $program within 10 seconds" >&2
  exit 1
fi

status=0
class=$(xprop -id "$window" WM_CLASS)
echo "$class"
if [[ "$class" != *"= \"$instance\","* ]]; then
  echo "FAIL: window class instance is not \"$instance\"" >&2
  status=1
fi
icon=$(xprop -id "$window" -notype _NET_WM_ICON)
if [[ "$icon" != "_NET_WM_ICON ="* ]]; then
  echo "FAIL: the window has no icon (_NET_WM_ICON not set)" >&2
  status=1
else
  echo "window icon set"
fi
exit $status
