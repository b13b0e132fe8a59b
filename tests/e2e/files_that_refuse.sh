#!/usr/bin/env bash
# Files that cannot be read or written never trap the user:
#  - a ram.dat that is a folder is reported, the sounds still load, and
#    Alt+F4 ends the program, leaving the folder alone;
#  - a saved voice that is not installed is reported at Ctrl+S and the
#    calculator runs with the default voice;
#  - run by a user who cannot write the program's folder, Ctrl+S runs the
#    calculator after the failed settings write has been reported;
#  - --audio-out to a path that cannot be written is refused before any window.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder

dismiss_box() {  # the message box that says $1: heard, then closed with Enter
  local box
  box=$(wait_for_window '^geometrie$')
  wait_for_speech $'Message\t'"$1" 10
  keys_to "$box" Return
  wait_for_no_window '^geometrie$' 5
}

mkdir "$run/ram.dat"
printf '[voice]\nvoiceallowed=1\n' >"$run/geometrie.ini"
start_program
dismiss_box 'Soubor .*ram.dat nelze přečíst. Je to složka.'  # during the start, before the window shows
main=$(wait_for_window 'Basicu')
wait_for_quiet 15  # the greeting has been said
keys_to "$main" ctrl+b  # the item's signal sounds: the sounds were loaded
pressed=$(grep $'StopSpeech' "$run/speech.log" | tail -1 | cut -f1)
wait_for_recording $((pressed + 500))
[ "$(probe loud_ms --from "$pressed" --to $((pressed + 500)))" -gt 0 ] ||
  fail "the Braille keyboard item's signal was not heard"
# Nothing was loaded, so there is nothing to save over it: Alt+F4 ends at once.
keys_to "$main" alt+F4
wait_for_end 10
[ -d "$run/ram.dat" ] || fail "the folder ram.dat was touched"
echo "ram.dat a folder: reported, sounds loaded, Alt+F4 ended it ($exit_status)"
rm -rf "$run/ram.dat" "$run/speech.log" "$run/out.wav"

printf '[voice]\nvoiceallowed=1\nperson=Nobody\n' >"$run/geometrie.ini"
start_program
main=$(wait_for_window 'Basicu')
keys_to "$main" ctrl+s
dismiss_box 'Nelze nalézt hlas uvedený v ini souboru: Nobody'
wait_for_speech $'SpeakAndWait\ttento program' 20
grep -q 'person=Nobody' "$run/geometrie.ini" || fail "the saved voice's name was rewritten"
kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
echo "person=Nobody: reported, the calculator runs"
rm -f "$run/speech.log" "$run/out.wav" "$run/geometrie.ini"

# The folder stays root's; the user "nobody" may read it, and write only the
# two files the test reads.
chmod 755 "$work" "$run"
chmod 777 "$work/home"
touch "$run/speech.log" "$run/out.wav"
chmod 666 "$run/speech.log" "$run/out.wav"
if [ "$(id -u)" = 0 ]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); else as_user=(); fi
(cd "$run" && exec "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY" \
  LANG=cs_CZ.UTF-8 ./geometrie --speech-log speech.log --audio-out out.wav \
  >"$run/stdout.txt" 2>"$run/stderr.txt") &
program_pid=$!
dismiss_box 'Do souboru .*geometrie.ini nelze zapsat. Přístup byl odepřen.'
main=$(wait_for_window 'Basicu')
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\ttento program' 20
[ "$(grep -c $'Message\tDo souboru' "$run/speech.log")" = 1 ] || fail "told more than once"
kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
echo "a folder that cannot be written: told once, the calculator runs"

status=0
(cd "$run" && env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY" \
  ./geometrie --audio-out /no/such/folder/out.wav >"$work/out.txt" 2>&1) || status=$?
[ "$status" != 0 ] || fail "--audio-out to a folder that does not exist was accepted"
grep -q -- '--audio-out: Unable to write to /no/such/folder/out.wav' "$work/out.txt" ||
  fail "no message naming the option: $(cat "$work/out.txt")"
echo "--audio-out refused: $(cat "$work/out.txt")"
