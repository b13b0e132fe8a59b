#!/usr/bin/env bash
# CPU used and wake-ups while the program waits, on a private Xvfb display
# with no sound card: the main window idle, the input dialog waiting for an
# answer, and for comparison the first seconds of a run, while it speaks.
# With --audio-out the same figures are taken while recording.
#   bench/idle_cpu.sh [SECONDS] [--audio-out]
# Prints, for each state, the share of one core and the context switches per
# second of each thread (a thread that sleeps until woken makes none).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build}
seconds=${1:-20}
record=${2:-}
work=$(mktemp -d)
trap '{ kill -9 $pid && wait $pid; kill $xvfb; } 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$build/run/." "$work/"
printf '[voice]\nvoiceallowed=1\n' >"$work/geometrie.ini"

Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

args=(--speech-log speech.log)
[ "$record" = --audio-out ] && args+=(--audio-out out.wav)
(cd "$work" && exec ./geometrie "${args[@]}" >/dev/null 2>&1) &
pid=$!

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
switches() {  # "tid name switches" for each thread
  local task
  for task in /proc/$pid/task/*; do
    echo "$(basename "$task") $(tr ' ' _ <"$task/comm") $(awk '/ctxt_switches/ { n += $2 } END { print n }' "$task/status")"
  done
}
measure() {  # $1: what is measured, $2: seconds
  local before after t0 t1
  before=$(switches); t0=$(ticks)
  sleep "$2"
  after=$(switches); t1=$(ticks)
  local hz; hz=$(getconf CLK_TCK)
  awk -v what="$1" -v s="$2" -v d=$((t1 - t0)) -v hz="$hz" \
    'BEGIN { printf "%-34s %6.2f %% of a core (%d ticks in %d s)\n", what, 100 * d / hz / s, d, s }'
  join -o 1.2,1.3,2.3 <(sort <<<"$before") <(sort <<<"$after") |
    awk -v s="$2" '{ r = ($3 - $2) / s; if (r >= 0.05) printf "    %-16s %7.1f wake-ups/s\n", $1, r }'
}

window() {
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window $1" >&2; exit 1
}

main=$(window Basicu)
sleep 3  # the start-up's loading and first speech are over
measure "main window idle" "$seconds"
xdotool windowfocus --sync "$main" key ctrl+s
measure "speaking the introduction" 3
window '^Vlož data$' >/dev/null
sleep 10  # the question has been said
measure "input dialog waiting" "$seconds"
