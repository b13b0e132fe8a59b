#!/usr/bin/env bash
# The program beside Orca 43, really running (private session bus, openbox,
# speech-dispatcher into a null ALSA device): a calculator run with the sounds
# dialog, three answers typed digit by digit, the screen review, and ten more
# digits. Prints, for the build in BUILD_DIR (default build/):
#  - texts spoken by both (the program and Orca, within 3 s of each other);
#  - double echoes: typed digits echoed by both;
#  - the program's own speech while Orca runs (seconds of its recording that
#    are speech, not its short sounds), and Orca's utterances that fell on it
#    (an utterance's length estimated at 70 ms a character): the overlaps;
#  - key to echo (the first of the program's echo and Orca's), median and max;
#  - how often Qt's accessibility bridge gave up waiting for Orca.
#   bench/beside_orca.sh
if [ -z "${GEOMETRIE_IN_SESSION:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/geometrie-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
  GEOMETRIE_IN_SESSION=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v dbus-daemon >&2)
fi
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build}
export GEOMETRIE=$build/run/geometrie DATA_FILES=$build/run WAV_PROBE=$here/../build/tests/wav_probe
source "$here/../tests/e2e/lib.sh"
trap 'cleanup; rm -rf "$XDG_RUNTIME_DIR"' EXIT
start_display
prepare_folder
start_orca
start_speaking_program DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" GEOMETRIE_TIMELINE=1 \
  XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The speech log's 0 ms on the monotonic clock, from the start-up's timeline
# (a build without that mark is taken to start 40 ms after the timeline).
origin=$(awk '/timeline starts at/ { base = $4 } /speech log.s and the recording.s 0 ms/ { print base + $2; found = 1; exit }
              END { if (!found) print base + 40 }' "$run/stderr.txt")
press() {  # the monotonic time (ms) at which the key went down, and the wall clock's offset
  python3 -c "
import sys, time
sys.path.insert(0, '$here')
from desktop import Keyboard
k = Keyboard('$DISPLAY')
at = k.press(sys.argv[1])
print(f'{at * 1000:.3f}:{(time.time() - time.monotonic()) * 1000:.3f}')" "$1"
}
pressed=()
keys_to "$main" ctrl+d
wait_for_window '^Nastavení zvuků$' 10 >/dev/null
sleep 2
xdotool key Escape
sleep 1
keys_to "$main" ctrl+s
for answer in 1 1 review 1 5; do
  dialog=$(wait_for_window '^Vlož data$' 60)
  focus_window "$dialog"
  sleep 2
  if [ "$answer" = review ]; then
    xdotool key Down
    sleep 1.5
    xdotool key Down
    sleep 2
    xdotool key Escape
    sleep 1.5
    continue
  fi
  pressed+=("$(press "$answer")")
  sleep 1
  xdotool key Return
  wait_for_no_window '^Vlož data$' 10
done
dialog=$(wait_for_window '^Vlož data$' 60)
focus_window "$dialog"
sleep 2
for i in $(seq 10); do
  pressed+=("$(press $((i % 10)))")
  sleep 0.5
done
sleep 2
wait_for_recording 1000
"$WAV_PROBE" "$run/out.wav" --segments >"$work/segments" 2>/dev/null || true
python3 - "$run/speech.log" "$orca_log" "$origin" "$work/segments" "${pressed[@]}" <<'PY'
import datetime, re, statistics, sys
log, orca_log, origin, segments = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
pressed = [float(t.split(":")[0]) / 1000 for t in sys.argv[5:]]
wall_offset = float(sys.argv[5].split(":")[1]) / 1000
start = origin / 1000  # the speech log's 0 ms, in monotonic seconds
names = {"0": "nula", "1": "jedna", "2": "dva", "3": "tři", "4": "čtyři", "5": "pět",
         "6": "šest", "7": "sedm", "8": "osm", "9": "devět"}
ours, spoken = [], []
for line in open(log, encoding="utf-8"):
    f = line.rstrip("\n").split("\t")
    if len(f) < 3:
        continue
    at = start + int(f[0]) / 1000
    if f[1] == "SpeakCharacter" and f[2] in names.values():
        ours.append(at)
    if f[1] in ("SpeakAndWait", "SpeakAsync", "SpeakCharacter", "Message") and f[2].strip():
        spoken.append((at, f[2]))
day = datetime.datetime.fromtimestamp(start + wall_offset).replace(
    hour=0, minute=0, second=0, microsecond=0).timestamp()
said, echoes = [], []
for line in open(orca_log, encoding="utf-8", errors="replace"):
    m = re.match(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'\s*(?:\{|$)", line)
    if m:
        at = day + int(m[1]) * 3600 + int(m[2]) * 60 + float(m[3]) - wall_offset
        said.append((at, m[4]))
        if re.fullmatch(r"\d ", m[4]):
            echoes.append(at)
def plain(text):
    return re.sub(r"[\W_]+", " ", text.lower()).strip()
both = [t for at, t in spoken if plain(t) and any(
    abs(at - when) <= 3 and (plain(t) in plain(o) or plain(o) in plain(t)) and plain(o)
    for when, o in said)]
def first_after(events, t):
    later = [e - t for e in events if e >= t - 0.005]
    return min(later) if later else None
doubles = sum(1 for t in pressed if first_after(ours, t) is not None and first_after(ours, t) < 1
              and first_after(echoes, t) is not None and first_after(echoes, t) < 1)
latency = [min(x for x in (first_after(ours, t), first_after(echoes, t)) if x is not None) * 1000
           for t in pressed if first_after(ours, t) is not None or first_after(echoes, t) is not None]
# The recording's speech: loud stretches of 150 ms and more (the sounds are shorter).
speech = []
for line in open(segments):
    begin, end = (int(v) for v in line.split())
    if end - begin >= 150:
        speech.append((start + begin / 1000, start + end / 1000))
# Orca's utterances, each until the next begins or its estimated length ends.
orca_spans = []
for i, (at, text) in enumerate(said):
    end = at + 0.07 * len(text)
    if i + 1 < len(said):
        end = min(end, said[i + 1][0])
    orca_spans.append((at, end))
overlapping = [b for b, e in orca_spans if any(min(e, se) > max(b, sb) for sb, se in speech)]
both_seconds = sum(max(0, min(e, se) - max(b, sb)) for b, e in orca_spans for sb, se in speech)
print(f"texts spoken by both: {len(both)}")
print(f"double echoes: {doubles} of {len(pressed)} digits")
print(f"the program's own speech: {sum(e - b for b, e in speech):.1f} s in {len(speech)} stretches")
print(f"overlaps with Orca: {len(overlapping)} utterances, {both_seconds:.1f} s of both voices")
if latency:
    print(f"key to echo: median {statistics.median(latency):.1f} ms, max {max(latency):.1f} ms")
PY
echo "the bridge's waits for Orca that timed out: $(grep -c keyEventError "$run/stderr.txt")"
