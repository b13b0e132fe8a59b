#!/usr/bin/env bash
# Answering as experienced users do, under a window manager: "2" and Enter
# typed while the opening lines are spoken answer the first question (the
# keys cut the lines short, and are not lost); a digit typed ahead without
# Enter stands in the dialog; letters typed ahead are met with "Prosím
# přepiš". Esc at a question never goes on with the previous answer: the
# question is said again with how to answer or leave. Ctrl+B in the input
# dialog switches the Braille keyboard on, and a chord answers.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder
start_speaking_program

keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\ttento program' 10
xdotool key --delay 150 2 Return
wait_for_speech $'SpeakAndWait\t1 =objem, 2 =povrch' 20
grep -q $'SpeakAndWait\t2$' "$run/speech.log" || fail "the answer typed ahead was not said back"
# The dialog came up only for the second question.
dialog=$(wait_for_window '^Vlož data$' 20)
echo "2 and Enter typed during the opening lines answered the first question"

# A digit typed ahead without Enter, while the question is said: it stands in
# the dialog of the next question; Enter confirms it. (1: volume)
keys_to "$dialog" Return  # an empty answer is 0: the wrong-choice message, then the question again
wait_for_speech $'SpeakAndWait\tnapsal jsi špatné číslo.' 10
xdotool key 1
dialog=$(wait_for_window '^Vlož data$' 20)
wait_for_count $'SpeakAsync\t1$' 1 5  # said back as the dialog opens
focus_window "$dialog"
xdotool key Return
wait_for_speech $'SpeakAndWait\t1 =krychle' 20
echo "a digit typed ahead stood in the dialog and was confirmed"

# Esc, pressed again and again: the question again and the hint; no answer.
dialog=$(wait_for_window '^Vlož data$' 20)
keys_to "$dialog" Escape Escape Escape
wait_for_count $'SpeakAsync\tNapiš odpověď a stiskni Enter, nebo zvol Ukončit program.' 3 10
sleep 1
xdotool search --onlyvisible --name '^Vlož data$' >/dev/null || fail "Esc closed the dialog"
grep -q 'zadej hranu krychle' "$run/speech.log" && fail "Esc went on with an answer"
[ "$(grep -c $'SpeakAsync\t1 =krychle' "$run/speech.log")" = 3 ] || fail "the question was not said again"
echo "Esc said the question again and the dialog stayed"

# Ctrl+B here: the rising signal, the setting saved; then a chord answers (1: the cube).
keys_to "$dialog" ctrl+b
wait_for_line "$run/geometrie.ini" 'braillekeys=1' 5
pressed=$(grep 'StopSpeech' "$run/speech.log" | tail -1 | cut -f1)
wait_for_recording $((pressed + 300))
rising=$(probe tone_400 --tones 400 --at "$pressed" --for 120)
awk -v level="$rising" 'BEGIN { exit !(level > -40) }' || fail "no rising signal ($rising dB)"
type_chords "3456 1"
xdotool key Return
wait_for_speech $'SpeakAndWait\tzadej hranu krychle' 15
echo "Ctrl+B in the dialog switched the Braille keyboard on; a chord answered"

# Letters typed ahead (while the question is said): "Prosím přepiš", and the
# dialog asks again, empty.
dialog=$(wait_for_window '^Vlož data$' 20)
keys_to "$dialog" ctrl+b  # the Braille keyboard off again
wait_for_line "$run/geometrie.ini" 'braillekeys=0' 5
xdotool key 3 Return
wait_for_speech $'SpeakAndWait\tchceš ukončit program' 20
main_window=$(xdotool search --onlyvisible --name 'Basicu' | head -1)
focus_window "$main_window"
xdotool key --delay 100 x y Return
wait_for_speech $'SpeakAndWait\tProsím přepiš' 20
dialog=$(wait_for_window '^Vlož data$' 20)
focus_window "$dialog"
xdotool key 0 Return
wait_for_speech $'SpeakAndWait\tkonec programu.' 20
echo "letters typed ahead were met with the retype message"
