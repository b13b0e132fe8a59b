#!/usr/bin/env bash
# The screen on a Braille display, through BRLTTY with its virtual driver and
# a fake 40-cell display: the calculator's output, the question with the
# answer, the review's line; the display's LnDn and routing keys in the
# review; a daemon that is stopped or killed never stops the program; and
# with the voice off, a result read by panning before the next answer.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder
here=$(cd "$(dirname "$0")" && pwd)

port=$((20000 + RANDOM % 20000))
number=$((RANDOM % 10000 + 50))  # the BrlAPI server of this test: BRLAPI_HOST=:number
shown="$work/display.log"
keys="$work/keys"
mkfifo "$keys"
exec 7<>"$keys"  # held open, so that the display's reader never sees an end
python3 "$here/fake_braille_display.py" "$port" "$shown" "$keys" &
display_pid=$!
brltty_pid=""
stop_braille() {
  [ -n "$brltty_pid" ] && kill -CONT "$brltty_pid" 2>/dev/null && kill -9 "$brltty_pid" 2>/dev/null
  kill "$display_pid" 2>/dev/null || true
}
trap 'stop_braille; cleanup' EXIT
for _ in $(seq 50); do [ -f "$shown.ready" ] && break; sleep 0.1; done
mkdir -p "$work/brltty"
brltty -n -e -q -b vr -d "client:127.0.0.1:$port" -x no -s no -A "Auth=none,Host=:$number" \
  -f /dev/null -P "$work/brltty/pid" -W "$work/brltty" >"$work/brltty.log" 2>&1 &
brltty_pid=$!
wait_for_shown() {  # $1: text the display must show (a pattern), within $2 seconds
  for _ in $(seq $((${2:-10} * 10))); do
    grep -q -- "$1" "$shown" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "--- the display showed:" >&2; cut -f2 "$shown" >&2
  fail "the Braille display never showed '$1'"
}
press() { echo "$1" >"$keys"; }

start_speaking_program BRLAPI_HOST=":$number" BRLAPI_AUTH=none
keys_to "$main" ctrl+s
answer_dialogs 1 1 1  # the square: its side is typed and read on the display first
dialog=$(wait_for_window '^Vlož data$' 60)
focus_window "$dialog"
xdotool key 5
wait_for_shown $'\tzadej stranu čtverce 5$'
xdotool key Return
wait_for_shown $'\tobsah čtverce je 25centimetrů' 30
echo "the display showed the question with the answer, and the result"

dialog=$(wait_for_window '^Vlož data$' 60)  # "chceš ukončit program?"
keys_to "$dialog" Up  # the screen review
wait_for_window '^Obrazovka' 10 >/dev/null
wait_for_shown $'\ttento program slouží k výpočtu obsahu a$' 10
press LnDn
wait_for_shown $'\tovrchu těles.' 10
wait_for_speech $'SpeakAndWait\tovrchu těles.' 10
press "Route 3"
wait_for_speech $'SpeakCharacter\tc$' 10  # the fourth character of "ovrchu"
echo "in the review LnDn read the next line, and a routing key said its character"

kill -STOP "$brltty_pid"
kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
rm -f "$run/speech.log"
start_program BRLAPI_HOST=":$number" BRLAPI_AUTH=none
main=$(wait_for_window 'Basicu' 20)
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\ttento program' 20
echo "with the daemon stopped the program started and ran"
kill -CONT "$brltty_pid"
sleep 4  # the program's watchdog gave up the stuck connection; it connects again
kill -9 "$brltty_pid"
sleep 1
kill -0 "$program_pid" || fail "the program ended when the daemon was killed"
dialog=$(wait_for_window '^Vlož data$' 60)
focus_window "$dialog"
xdotool key 1
wait_for_speech $'SpeakCharacter\tjedna' 10
echo "with the daemon killed mid-session the program went on"

# Beside a screen reader the display is the screen reader's: the program
# leaves BRLTTY's tty mode and shows nothing.
kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
brltty -n -e -q -b vr -d "client:127.0.0.1:$port" -x no -s no -A "Auth=none,Host=:$number" \
  -f /dev/null -P "$work/brltty/pid2" -W "$work/brltty" >"$work/brltty2.log" 2>&1 &
brltty_pid=$!
sleep 2
: >"$shown"
printf '[voice]\nvoiceallowed=1\n[speech]\nscreenreader=on\n' >"$run/geometrie.ini"
rm -f "$run/speech.log"
start_program BRLAPI_HOST=":$number" BRLAPI_AUTH=none
main=$(wait_for_window 'Basicu' 20)
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\tvšechny délky' 30
sleep 2
grep -q 'tento program\|všechny délky' "$shown" && fail "the program wrote to the display beside a screen reader"
echo "beside a screen reader the program left the display alone"


# With the voice off nothing waits for speech: the result and the next
# question come at once. The dialog's display starts at the result, and
# panning right reads on to the question.
kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
: >"$shown"
printf '[voice]\nvoiceallowed=0\n' >"$run/geometrie.ini"
start_program BRLAPI_HOST=":$number" BRLAPI_AUTH=none
main=$(wait_for_window 'Basicu' 20)
keys_to "$main" ctrl+s
# The dialog comes back at once, so each answer waits for the next question.
for step in "1:1 =obsah, 2 =obvod" "1:1 =čtverec" "1:zadej stranu čtverce" \
  "5:chceš ukončit program"; do
  dialog=$(wait_for_window '^Vlož data$' 60)
  focus_window "$dialog"
  xdotool key --delay 60 "${step%%:*}" Return
  wait_for_speech $'SpeakAndWait\t'"${step#*:}" 20
done
wait_for_shown $'\tobsah čtverce je 25centimetrů čtverečníc$' 10
press FwinRt
wait_for_shown $'\th\.$' 10
press FwinRt
wait_for_shown $'\tchceš ukončit program? 0 =ano, 1 =ne$' 10
echo "with the voice off the result was read by panning before the next answer"
