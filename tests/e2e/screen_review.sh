#!/usr/bin/env bash
# The screen review with real X key events: Up in the main window during a run
# opens it with its chord (300 and 450 Hz) and "Obrazovka", Down reads the
# lines, F2 says the position, Esc closes it with the chord and "konec
# obrazovky". During an INPUT, Down opens it too, and after Esc the answer
# being typed is taken as usual.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder
start_speaking_program
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\ttento program' 10
sleep 0.5
keys_to "$main" Up
review=$(wait_for_window '^Obrazovka$' 10)
wait_for_speech $'SpeakAsync\tObrazovka' 5
opened=$(spoken_at_ms $'SpeakAsync\tObrazovka')
focus_window "$review"
xdotool key --delay 300 Down Down F2
wait_for_speech 'řádek 3, sloupec 1' 10
grep -q $'SpeakAndWait\tovrchu těles.' "$run/speech.log" || fail "Down did not read the second line"
xdotool key Escape
wait_for_speech $'SpeakAndWait\tkonec obrazovky' 10
closed=$(spoken_at_ms $'SpeakAndWait\tkonec obrazovky')
wait_for_recording $((closed + 200))
for at in "$opened" "$closed"; do
  for tone in 300 450; do
    level=$(probe "tone_$tone" --tones "$tone" --at $((at - 110)) --for 100)
    awk -v level="$level" 'BEGIN { exit !(level > -40) }' ||
      fail "no $tone Hz in the chord before $at ms ($level dB)"
  done
done
echo "review opened at $opened ms and closed at $closed ms, each with its chord"

# During an INPUT: type, open the review with Down, close it, and confirm.
dialog=$(wait_for_window '^Vlož data$' 60)
focus_window "$dialog"
xdotool key 1
wait_for_speech $'SpeakCharacter\tjedna' 5
xdotool key Down
wait_for_window '^Obrazovka$' 10 >/dev/null
wait_for_count $'SpeakAsync\tObrazovka' 2 5
xdotool key Escape
wait_for_count $'SpeakAndWait\tkonec obrazovky' 2 10
wait_for_window '^Vlož data$' 5 >/dev/null
xdotool key Return
wait_for_speech $'SpeakAndWait\t1 =obsah, 2 =obvod' 15
echo "the answer typed before the review was taken after it"
