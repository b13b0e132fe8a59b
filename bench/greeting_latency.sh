#!/usr/bin/env bash
# From the main window being ready to the first sample of its greeting: the
# program is started again and again on a private Xvfb display with
# --audio-out; the greeting's line in the speech log is written when the
# window is ready and idle, and the recording shares the log's time line.
#   bench/greeting_latency.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build}
runs=${1:-10}
work=$(mktemp -d)
pid=""
trap '{ [ -n "$pid" ] && kill -9 $pid; kill $xvfb; } 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$build/run/." "$work/"
printf '[voice]\nvoiceallowed=1\n' >"$work/geometrie.ini"
Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
probe() { "$build/tests/wav_probe" "$work/out.wav" | awk -v k="$1" '$1 == k { print $2 }'; }

latencies=()
for _ in $(seq "$runs"); do
  rm -f "$work/speech.log" "$work/out.wav"
  (cd "$work" && exec ./geometrie --speech-log speech.log --audio-out out.wav >/dev/null 2>&1) &
  pid=$!
  for _ in $(seq 100); do grep -q 'SpeakAsync' "$work/speech.log" 2>/dev/null && break; sleep 0.05; done
  sleep 1.5  # the greeting's first second is recorded
  kill -9 $pid; wait $pid 2>/dev/null || true; pid=""
  ready=$(grep -m1 'SpeakAsync' "$work/speech.log" | cut -f1)
  latencies+=($(($(probe first_loud_ms) - ready)))
  echo "ready at $ready ms, greeting heard from $(probe first_loud_ms) ms"
done
printf '%s\n' "${latencies[@]}" | sort -n | awk '{ a[NR] = $1 } END {
  printf "window ready to the greeting'\''s first sample, %d runs: median %d ms, max %d ms\n",
    NR, (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2), a[NR] }'
