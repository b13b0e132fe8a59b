#!/usr/bin/env bash
# Beside Orca, really running (under openbox, on a session bus of the test's
# own, speaking through speech-dispatcher): a calculator run with the sounds
# dialog, three answers and the screen review. One voice at a time: the
# program's own speech all goes through Orca's speech server (the program's
# recording holds no speech of its own), a digit typed is echoed once (by
# Orca), a review line is read once (by Orca), and Orca says nothing about the
# main window between an answer and the next line. Orca stopped and started
# while the program runs is followed within 2 s. Without Orca the program
# speaks for itself as before.
if [ -z "${GEOMETRIE_IN_SESSION:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/geometrie-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
  GEOMETRIE_IN_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
trap 'cleanup; rm -rf "$XDG_RUNTIME_DIR"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
start_display
prepare_folder
start_orca
accessible=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR"
  QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
started=$(date +%s.%N)
start_speaking_program "${accessible[@]}"
wait_for_speech $'ScreenReaderListening\ton' 5
echo "the program knows that Orca listens"

# The sounds dialog, then a run: 1 (figure), 1 (area), the review, 1 (square,
# typed as Braille chords), 5.
keys_to "$main" ctrl+d
dialog=$(wait_for_window '^Nastavení zvuků$' 10)
sleep 1
xdotool key Escape
wait_for_no_window '^Nastavení zvuků$' 5
# Orca reads the main window it is back in; then the run starts.
for _ in $(seq 50); do
  [ "$(grep -c "SPEECH OUTPUT: 'Překladač Talvor Basicu - geometrie read only text" "$orca_log")" -ge 2 ] && break
  sleep 0.1
done
sleep 0.5
keys_to "$main" ctrl+s
for answer in 1 1 review chords 7; do
  dialog=$(wait_for_window '^Vlož data$' 60)
  focus_window "$dialog"
  sleep 1.5  # Orca reads the dialog and its question
  if [ "$answer" = review ]; then
    xdotool key Down
    wait_for_window '^Obrazovka$' 10 >/dev/null
    sleep 1
    xdotool key Down
    sleep 1.5
    xdotool key Escape
    wait_for_window '^Vlož data$' 10 >/dev/null
    sleep 1
    continue
  fi
  if [ "$answer" = chords ]; then
    xdotool key ctrl+b
    wait_for_line "$run/geometrie.ini" 'braillekeys=1' 5
    type_chords "3456 1"
    sleep 1
    xdotool key ctrl+b Return
    wait_for_no_window '^Vlož data$' 10
    continue
  fi
  [ "$answer" = 7 ] && xdotool key BackSpace  # nothing to delete: a click and a beep
  xdotool key "$answer"
  sleep 1
  [ "$answer" = 7 ] && { xdotool key BackSpace 5; sleep 1; answer=5; }
  xdotool key Return
  wait_for_no_window '^Vlož data$' 10
done
wait_for_speech $'SpeakAndWait\tcentimetrů čtverečních.' 30
sleep 2
report=$(python3 "$here/beside_orca_report.py" "$run/speech.log" "$orca_log" "$started")
echo "$report"
figure() { awk -v k="$1" '$1 == k { print $2 }' <<<"$report"; }

# Typed keys are echoed by Orca alone; the program speaks characters only to
# preview a chord's cell, which Orca cannot know.
[ "$(grep -c "SPEECH OUTPUT: '7 '" "$orca_log")" = 1 ] || fail "7 was not echoed once by Orca"
grep -q $'ScreenReaderCharacter\tsedm' "$run/speech.log" || fail "the echo of 7 was not left to Orca"
grep -q $'SpeakCharacter\tsedm' "$run/speech.log" && fail "the program echoed 7 too"
[ "$(grep -c $'ScreenReaderCharacter\tjedna' "$run/speech.log")" -ge 2 ] ||
  fail "the typed 1s were not left to Orca"
# Down in the review reads the second row, the end of the opening line.
line='ovrchu těles.'
[ "$(grep -c "SPEECH OUTPUT: '$line" "$orca_log")" = 1 ] || fail "Orca did not read the review's line once"
grep -q $'ScreenReader\t'"$line" "$run/speech.log" || fail "the review's line was not left to Orca"
grep -q $'SpeakAndWait\t'"$line" "$run/speech.log" && fail "the program read the review's line too"
[ "$(figure frames_during_run)" = 0 ] || fail "Orca read the main window between the answers"
# During the run (from Ctrl+S, Orca's second "left control" on), Orca's Braille
# line for the screen area shows the newest output, never the empty row where
# the cursor waits.
run_start=$(grep -n "SPEECH OUTPUT: 'left control" "$orca_log" | sed -n 2p | cut -d: -f1)
empty=$(tail -n +"${run_start:-1}" "$orca_log" |
  grep -c "BRAILLE LINE:  'Překladač Talvor Basicu - geometrie  \$l rdonly'" || true)
[ "$empty" = 0 ] || fail "Orca's Braille line showed an empty row $empty times"
# Chords: the program previews the cell (Orca echoes the keys it sees, as letters).
grep -q $'SpeakCharacter\tjedna' "$run/speech.log" || fail "the chord's cell was not previewed"
wait_for_recording 1000
loud=$(probe loud_ms)
[ "$loud" -lt 1500 ] || fail "the program spoke with a voice of its own beside Orca ($loud ms of sound)"
grep -q $'SpeakAndWait\tobsah čtverce je ' "$run/speech.log" || fail "the result was not spoken"
echo "one voice at a time: $loud ms of the program's own sound (chords, clicks, beeps)"

# Orca stopped, then started again, while the program runs.
stopped=$(date +%s%N)
pkill -f "orca --replace --user-prefs $work/orca-prefs"
wait_for_speech $'ScreenReaderListening\toff' 3
echo "Orca stopped: followed after $((($(date +%s%N) - stopped) / 1000000)) ms (polled)"
HOME="$work/orca-home" orca --replace --user-prefs "$work/orca-prefs" --debug-file "$work/orca2.log" \
  >/dev/null 2>&1 &
orca_pid=$!
wait_for_line "$work/orca2.log" "SPEECH OUTPUT: 'Screen reader on.'" 30
back=$(date +%s%N)
wait_for_count $'ScreenReaderListening\ton' 2 3
echo "Orca started: followed after $((($(date +%s%N) - back) / 1000000)) ms (polled)"
kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
stop_orca

# Without Orca (the accessibility bus still up): the program says everything itself.
rm -f "$run/speech.log" "$run/out.wav"
start_speaking_program "${accessible[@]}"
keys_to "$main" ctrl+s
dialog=$(wait_for_window '^Vlož data$' 60)
focus_window "$dialog"
xdotool key 7
wait_for_speech $'SpeakCharacter\tsedm' 5
grep -q 'ScreenReader' "$run/speech.log" && fail "without Orca something was left to a screen reader"
echo "without Orca: the program speaks for itself"
