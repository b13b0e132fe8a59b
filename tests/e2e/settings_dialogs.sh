#!/usr/bin/env bash
# The settings dialogs with real X key events: Ctrl+E, Down, Enter chooses
# English and the message is spoken; after a restart the program is English.
# Then Ctrl+D, Tab, Space, Enter turns the sound effects off, and the next
# Ctrl+B, which was heard before, is silent in the recording.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder
start_speaking_program
keys_to "$main" ctrl+e
dialog=$(wait_for_window '^Nastavení prostředí$' 10)
focus_window "$dialog"
# Pressed while the title is being said: the keys reach the focused control.
xdotool key --delay 300 Down Return
wait_for_speech $'Message\tYour changes will be applied after you restart the program.' 10
box=$(wait_for_window '^geometrie$' 5)
keys_to "$box" Return
grep -q 'language=2000' "$run/geometrie.ini" || fail "English was not saved"
kill -9 "$program_pid"
wait "$program_pid" 2>/dev/null || true
echo "English chosen, and the message was spoken"

rm -f "$run/speech.log" "$run/out.wav"
start_program
main=$(wait_for_window '^Talvor Basic Zavozavezer - geometrie$' 20)
echo "restarted in English"

# Ctrl+B with the sound effects on: its signal (400 then 600 Hz) is heard.
wait_for_quiet 15  # the greeting has been said
before=$(probe duration_ms)
keys_to "$main" ctrl+b
wait_for_recording $((before + 800))
[ "$(probe loud_ms --from "$before" --to $((before + 800)))" -gt 0 ] || fail "Ctrl+B was not heard"

keys_to "$main" ctrl+d
dialog=$(wait_for_window '^Sounds settings$' 10)
# Before any run and before any message, the dialog is heard as it opens.
wait_for_speech $'SpeakAndWait\tSounds settings' 10
said=$(spoken_at_ms $'SpeakAndWait\tSounds settings')
wait_for_recording $((said + 500))
[ "$(probe loud_ms --from "$said" --to $((said + 500)))" -gt 100 ] || fail "the dialog was not heard"
echo "the sounds dialog was heard as it opened"
focus_window "$dialog"
xdotool key --delay 400 Tab space Return
wait_for_no_window '^Sounds settings$' 10
# Saved once the announcement that was being said when Enter came has ended.
wait_for_line "$run/geometrie.ini" 'talvorsounds=0' 5
sleep 2  # the announcements end
before=$(probe duration_ms)
keys_to "$main" ctrl+b
wait_for_recording $((before + 800))
loud=$(probe loud_ms --from "$before" --to $((before + 800)))
[ "$loud" = 0 ] || fail "Ctrl+B was heard ($loud ms) with the sound effects off"
echo "Ctrl+B silent with the sound effects off"
