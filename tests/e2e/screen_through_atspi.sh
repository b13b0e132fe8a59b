#!/usr/bin/env bash
# What a screen reader finds while the program waits: under a session bus with
# the accessibility bus, each time the program waits for a printed text to be
# spoken, and at the first INPUT, the screen area's text read through AT-SPI
# already holds what was printed.
# A runtime folder of its own before the session bus starts: the accessibility
# bus puts its socket there, not in the ~/.cache/at-spi that other tests share.
if [ -z "${GEOMETRIE_IN_SESSION:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/geometrie-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
  GEOMETRIE_IN_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
trap 'cleanup; rm -rf "$XDG_RUNTIME_DIR"' EXIT
start_display
prepare_folder
printf '[voice]\nvoiceallowed=1\n' >"$run/geometrie.ini"
start_program DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR"
main=$(wait_for_window 'Basicu')
keys_to "$main" ctrl+s
/usr/bin/python3 "$(dirname "$0")/screen_through_atspi.py" "$run/speech.log" ||
  fail "the screen area did not hold what was printed"
