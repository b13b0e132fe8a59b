#!/usr/bin/env bash
# The keys that steer what is heard, with real key events under the window
# manager: Shift+F3 after "Prosím přepiš" says the question again; key help
# (F1) says what Up does in the main window instead of opening the review;
# F3 repeats the greeting, and after three presses of F12 the same text is
# heard in less time and the settings file keeps the higher speed.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder

start_speaking_program
wait_for_speech $'SpeakAsync\t.*Program spustíš klávesami Ctrl+S.' 20
wait_for_quiet 20

# The greeting said again, timed in the recording.
duration_of_repeat() {  # $1: how many times it has been said by now
  local from first last
  wait_for_count $'SpeakAsync\t.*Program spustíš klávesami Ctrl+S.' "$1" 10
  wait_for_quiet 20
  from=$(grep -- $'SpeakAsync\t.*Program spustíš klávesami Ctrl+S.' "$run/speech.log" | sed -n "$1p" | cut -f1)
  first=$(probe first_loud_ms --from "$from")
  last=$(probe last_loud_ms --from "$from")
  echo $((last - first))
}
keys_to "$main" F3
before=$(duration_of_repeat 2)
keys_to "$main" F12
keys_to "$main" F12
keys_to "$main" F12
wait_for_speech $'SpeakAsync\trychlost ' 10
wait_for_quiet 10
keys_to "$main" F3
after=$(duration_of_repeat 3)
echo "the greeting took $before ms, after three presses of F12 $after ms"
[ "$after" -gt 0 ] && [ "$after" -lt $((before * 85 / 100)) ] ||
  fail "three presses of F12 did not make the speech faster ($before ms, then $after ms)"
speed=$(sed -n 's/^speed=//p' "$run/geometrie.ini")
[ -n "$speed" ] && [ "$speed" -gt 175 ] || fail "the settings file kept no higher speed ('$speed')"
echo "F12 made speech faster, and [Voice] speed=$speed was kept"

keys_to "$main" ctrl+s
dialog=$(wait_for_window '^Vlož data$' 60)
focus_window "$dialog"
xdotool key --delay 60 x Return
wait_for_speech $'SpeakAndWait\tProsím přepiš' 20
dialog=$(wait_for_window '^Vlož data$' 20)
focus_window "$dialog"
xdotool key shift+F3
wait_for_speech $'SpeakAsync\ttento program.*1 =obrazec, 2 =těleso\\\\nProsím přepiš' 10
echo "Shift+F3 after \"Prosím přepiš\" said the question again"
answer_dialogs 2 2 1 3  # a cube's surface
dialog=$(wait_for_window '^Vlož data$' 60)  # "chceš ukončit program?"
focus_window "$dialog"
xdotool key --delay 60 0 Return
wait_for_speech $'SpeakAndWait\tkonec programu.' 30

focus_window "$main"
xdotool key F1
wait_for_speech $'SpeakAsync\tNápověda ke klávesám' 10
xdotool key Up
wait_for_speech $'SpeakAsync\tšipka nahoru nebo dolů: otevře prohlížení obrazovky' 10
sleep 1
xdotool search --onlyvisible --name '^Obrazovka' >/dev/null 2>&1 && fail "key help opened the review"
xdotool key Escape
wait_for_speech $'SpeakAsync\tKonec nápovědy ke klávesám.' 10
xdotool key Up
wait_for_window '^Obrazovka' 10 >/dev/null
echo "key help said what Up does and did not open the review; after it Up opened it"
