#!/usr/bin/env bash
# Runs a test program as on a desktop with a screen reader: a private X display
# (Xvfb) with a window manager (openbox) and Qt's X11 platform, and a session
# bus of its own on which the accessibility bus is up. Qt's accessibility layer is active only there; the
# offscreen platform has none.
set -euo pipefail
if [ -z "${GEOMETRIE_IN_SESSION:-}" ]; then
  # A runtime folder of its own, set before the session bus starts: the
  # accessibility bus it launches puts its socket there, not in the shared
  # ~/.cache/at-spi, where tests running side by side would collide.
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/geometrie-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
  GEOMETRIE_IN_SESSION=1 exec dbus-run-session -- "$0" "$@" 2> >(grep -v 'fd limit' >&2)
fi
dir=$(mktemp -d /tmp/geometrie-desktop.XXXXXX)
exec 3>"$dir/display"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
wm=""
trap 'kill $wm $xvfb 2>/dev/null || true; rm -rf "$dir" "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  sleep 0.05
done
[ -s "$dir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$dir/display")"
HOME="$dir" openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
# Qt turns its accessibility on once the accessibility bus is registered.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null 2>&1 || true
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
