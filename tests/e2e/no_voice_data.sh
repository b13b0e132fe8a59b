#!/usr/bin/env bash
# Without eSpeak NG's voice data no voice works at all: the program still
# starts, and a message box comes with the beep (880 Hz) so that the user
# knows something needs attention. Esc dismisses the box and the program goes on.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder
mkdir -p "$work/no-voices/espeak-ng-data"
mkdir "$run/geometrie.ini"  # a settings file that cannot be written
start_program ESPEAK_DATA_PATH="$work/no-voices"
main=$(wait_for_window 'Basicu')
keys_to "$main" ctrl+b
box=$(wait_for_window '^geometrie$')
wait_for_speech $'Message\tDo souboru .*geometrie.ini nelze zapsat. Je to složka.' 5
keys_to "$box" Escape
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^geometrie$' 2>/dev/null)" ] || fail "Esc left the box up"
kill -0 "$program_pid" || fail "the program ended"
said=$(spoken_at_ms 'nelze zapsat')
wait_for_recording $((said + 500))
beep=$(probe tone_880 --tones 880 --at "$said" --for 400)
echo "beep at the message: $beep dB"
awk -v level="$beep" 'BEGIN { exit !(level > -40) }' || fail "no beep at the message ($beep dB)"
[ ! -s "$run/stderr.txt" ] || fail "the program printed: $(cat "$run/stderr.txt")"
