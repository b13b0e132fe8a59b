#!/usr/bin/env bash
# Alt+F4 under a window manager, which takes the key and closes the active
# window: in the input dialog, in the screen review and in the main window
# while a line is spoken, it saves ram.dat and ends the program at once; held
# down, it ends it once. In a settings dialog it is Cancel and the program
# goes on; with a message box up it closes the box. The same with the voice off.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder

# Ends within 2 s of the key, with status 0 and a whole ram.dat.
expect_end() {
  local what=$1 start=$SECONDS
  wait_for_end 2
  [ "$exit_status" = 0 ] || fail "$what: status $exit_status"
  [ "$(stat -c %s "$run/ram.dat" 2>/dev/null)" = 65536 ] || fail "$what: ram.dat was not saved"
  echo "$what: ended within $((SECONDS - start + 1)) s, ram.dat saved"
  rm -f "$run/ram.dat" "$run/speech.log" "$run/out.wav"
}

start_speaking_program
keys_to "$main" ctrl+s
dialog=$(wait_for_window '^Vlož data$' 60)
keys_to "$dialog" alt+F4
expect_end "Alt+F4 in the input dialog"

start_speaking_program
keys_to "$main" ctrl+s
dialog=$(wait_for_window '^Vlož data$' 60)
keys_to "$dialog" Down
review=$(wait_for_window '^Obrazovka$' 10)
keys_to "$review" alt+F4
expect_end "Alt+F4 in the screen review"

start_speaking_program
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\ttento program' 10
keys_to "$main" alt+F4
expect_end "Alt+F4 in the main window while a line is spoken"

# Held down: the key repeats; the first press ends the program.
start_speaking_program
keys_to "$main" ctrl+s
dialog=$(wait_for_window '^Vlož data$' 60)
focus_window "$dialog"
xdotool keydown alt keydown F4
sleep 0.6
xdotool keyup F4 keyup alt
expect_end "Alt+F4 held down in the input dialog"

# A settings dialog: Cancel. The program goes on and ends later as usual.
start_speaking_program
keys_to "$main" ctrl+d
dialog=$(wait_for_window '^Nastavení zvuků$' 10)
wait_for_speech $'SpeakAndWait\tNastavení zvuků' 10
keys_to "$dialog" alt+F4
wait_for_no_window '^Nastavení zvuků$' 5
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "Alt+F4 in the sounds dialog ended the program"
grep -q 'sndvolume' "$run/geometrie.ini" && fail "the cancelled sounds dialog wrote its settings"
echo "Alt+F4 in the sounds dialog: cancelled, the program goes on"
keys_to "$main" alt+F4
expect_end "Alt+F4 in the main window, idle"

# A message box: Alt+F4 closes it; the next Alt+F4 ends the program.
start_speaking_program
keys_to "$main" ctrl+e
dialog=$(wait_for_window '^Nastavení prostředí$' 10)
focus_window "$dialog"
xdotool key --delay 300 Down Return  # English: the box says it applies after a restart
box=$(wait_for_window '^geometrie$' 10)
wait_for_speech $'Message\tYour changes' 10
keys_to "$box" alt+F4
wait_for_no_window '^geometrie$' 5
kill -0 "$program_pid" 2>/dev/null || fail "Alt+F4 on a message box ended the program"
echo "Alt+F4 on a message box closed it"
keys_to "$main" alt+F4
expect_end "then Alt+F4 in the main window"

# The voice off: the same way out from the input dialog.
printf '[voice]\nvoiceallowed=0\n' >"$run/geometrie.ini"
start_program
main=$(wait_for_window 'Basicu')
keys_to "$main" ctrl+s
dialog=$(wait_for_window '^Vlož data$' 60)
keys_to "$dialog" alt+F4
expect_end "Alt+F4 in the input dialog with the voice off"
