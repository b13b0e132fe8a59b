#!/usr/bin/env bash
# Talvor BASIC programs from files, with real key events under the window
# manager: the calculator in BASIC says what the built-in one says, line for
# line; a program with errors is told with each line and the program stays;
# a run-time error ends the run with its line and the ready line; a loop
# without end is stopped by Exit and by Alt+F4, with ram.dat saved.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder
mkdir -p "$run/programs"
cp "$DATA_FILES/programs/geometrie.bas" "$run/programs/"

# One run of the calculator, answered 1 1 1 5 0; its speech log without
# times goes to the file $1.
calculator_run() {
  rm -f "$run/speech.log"
  start_speaking_program
  keys_to "$main" ctrl+s
  answer_dialogs 1 1 1 5
  dialog=$(wait_for_window '^Vlož data$' 60)
  focus_window "$dialog"
  xdotool key --delay 60 0 Return
  wait_for_speech $'SpeakAndWait\thotovo' 30
  kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
  grep -v $'\tStopSpeech' "$run/speech.log" | grep -v $'\tSpeakAsync\tPřekladač' | cut -f2- >"$1"
}
calculator_run "$work/built_in"
PROGRAM_ARGS=programs/geometrie.bas calculator_run "$work/in_basic"
diff "$work/built_in" "$work/in_basic" >&2 || fail "the calculator in BASIC said something else"
grep -q 'obsah čtverce je ' "$work/in_basic" || fail "the runs said no result"
echo "the calculator in BASIC said what the built-in one says, line for line"

printf 'PRINT "a"\nPRINTT 5\nGOTO nikam\n' >"$run/programs/chyby.bas"
PROGRAM_ARGS=programs/chyby.bas start_speaking_program
xdotool search --name 'chyby' >/dev/null || fail "the title does not name the program"
keys_to "$main" ctrl+s
wait_for_speech $'Message\tchyba na řádku 2: neznámý příkaz „PRINTT“\\\\nchyba na řádku 3: řádek ani návěští NIKAM neexistuje' 20
xdotool key Return  # closes the message box
wait_for_speech $'SpeakAndWait\thotovo' 10
grep -q $'SpeakAndWait\ta$' "$run/speech.log" && fail "a program with errors ran"
kill -0 "$program_pid" || fail "the program ended"
echo "the errors were told with their lines, and nothing ran"
kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""

printf 'PRINT "před"\nX = 1 / 0\n' >"$run/programs/nula.bas"
rm -f "$run/speech.log"
PROGRAM_ARGS=programs/nula.bas start_speaking_program
keys_to "$main" ctrl+s
wait_for_speech $'Message\tchyba na řádku 2: dělení nulou' 20
xdotool key Return
wait_for_speech $'SpeakAndWait\thotovo' 10
echo "a run-time error was told with its line, then the ready line"
kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""

printf 'znovu: X = X + 1: GOTO znovu\n' >"$run/programs/smycka.bas"
for way in exit alt+F4; do
  rm -f "$run/speech.log" "$run/ram.dat"
  PROGRAM_ARGS=programs/smycka.bas start_speaking_program
  keys_to "$main" ctrl+s
  sleep 1
  if [ "$way" = exit ]; then
    keys_to "$main" alt+p
    sleep 0.5
    xdotool key Up Return  # Program: the last item is Exit
  else
    keys_to "$main" alt+F4
  fi
  wait_for_end 5
  [ "$exit_status" = 0 ] || fail "$way: status $exit_status"
  [ "$(stat -c %s "$run/ram.dat" 2>/dev/null)" = 65536 ] || fail "$way: ram.dat was not saved"
  echo "a loop without end was stopped by $way, ram.dat saved"
done
