#!/usr/bin/env bash
# Starts a fake 40-cell Braille display and BRLTTY with its virtual driver,
# then measures PRINT to the display (bench_braille_latency).
#   bench/braille_latency.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build}
work=$(mktemp -d)
port=$((20000 + RANDOM % 20000))
number=$((RANDOM % 10000 + 50))
mkfifo "$work/keys"
exec 7<>"$work/keys"
python3 "$here/../tests/e2e/fake_braille_display.py" "$port" "$work/display.log" "$work/keys" &
display=$!
for _ in $(seq 50); do [ -f "$work/display.log.ready" ] && break; sleep 0.1; done
brltty -n -e -q -b vr -d "client:127.0.0.1:$port" -x no -s no -A "Auth=none,Host=:$number" \
  -f /dev/null -P "$work/pid" -W "$work" >/dev/null 2>&1 &
brltty=$!
trap '{ kill -9 $brltty $display; wait; } 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
BRLAPI_HOST=":$number" BRLAPI_AUTH=none "$build/bench/bench_braille_latency" "$work/display.log"
