#!/usr/bin/env bash
# Heard through the desktop's sound server: with a PulseAudio server (null
# sink) and no --audio-out, the greeting, the calculator's opening lines and
# Ctrl+B's signal reach the server's monitor, in order: the greeting, then the
# first line, then the signal's 400 Hz and 600 Hz halves one after the other.
# Between sounds the program's stream is paused (corked); nothing is said on
# standard error. Without any server, the program says once that nothing can
# be heard.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder
start_pulse
NO_RECORDING=1 start_speaking_program XDG_RUNTIME_DIR="$pulse_runtime"
wait_for_speech $'SpeakAsync\tPřekladač' 5
# The greeting is said; a second after, the output pauses.
paused=""
for _ in $(seq 100); do
  XDG_RUNTIME_DIR="$pulse_runtime" pactl list sink-inputs | grep -q 'Corked: yes' && { paused=1; break; }
  sleep 0.1
done
[ -n "$paused" ] || fail "the program's stream was not paused while nothing sounded"
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\tvšechny délky' 20
sleep 3
keys_to "$main" Escape
sleep 2
keys_to "$main" ctrl+b
sleep 1.5
stop_monitor
monitor_probe duration_ms >/dev/null || fail "no recording of the server's monitor"
segments=$("$WAV_PROBE" "$work/monitor.wav" --segments)
echo "the monitor's loud stretches (ms):" $segments
# Stretches less than 0.8 s apart are one utterance (pauses between words);
# the greeting, the lines and the signal are each a second or more apart.
utterances=$(awk 'NR == 1 || $1 - end >= 800 { if (NR > 1) print begin, end, loud; begin = $1; loud = 0 }
                  { end = $2; loud += $2 - $1 } END { if (NR) print begin, end, loud }' <<<"$segments")
echo "utterances (begin end loud, ms):" $utterances
[ "$(wc -l <<<"$utterances")" -ge 3 ] ||
  fail "the greeting, the lines and the signal did not all reach the server"
[ "$(head -1 <<<"$utterances" | cut -d' ' -f3)" -ge 1500 ] || fail "the greeting was not heard whole"
signal=$(tail -1 <<<"$segments")
start=$(cut -d' ' -f1 <<<"$signal")
low=$(monitor_probe tone_400 --tones 400 --at $((start + 5)) --for 40)
high=$(monitor_probe tone_600 --tones 600 --at $((start + 55)) --for 40)
awk -v low="$low" -v high="$high" 'BEGIN { exit !(low > -40 && high > -40) }' ||
  fail "the signal's halves did not arrive in order (400 Hz $low dB, then 600 Hz $high dB)"
echo "through the server: the greeting, the lines, and the signal (400 Hz $low dB, then 600 Hz $high dB)"
[ ! -s "$run/stderr.txt" ] || fail "the program printed: $(cat "$run/stderr.txt")"
kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""

# No server and no sound card: said once on standard error, and the program runs.
mkdir -p -m 0700 "$work/empty-runtime"
rm -f "$run/speech.log"
NO_RECORDING=1 start_speaking_program XDG_RUNTIME_DIR="$work/empty-runtime"
wait_for_speech $'SpeakAsync\tPřekladač' 5
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\tvšechny délky' 20
[ "$(grep -c 'nothing the program says or plays can be heard' "$run/stderr.txt")" = 1 ] ||
  fail "no output, and it was not said once: $(cat "$run/stderr.txt")"
[ "$(wc -l <"$run/stderr.txt")" = 1 ] || fail "the program printed more: $(cat "$run/stderr.txt")"
echo "without any output: said once on standard error"
