#!/usr/bin/env bash
# Typing answers by ear with real X key events: the calculator answered with
# six-key Braille chords (keydown and keyup), the previews in the speech log;
# then, with the Braille keyboard off, the echo of a typed digit, Backspace
# speaking what it deletes, and Left at the start speaking, then beeping.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder

printf '[voice]\nvoiceallowed=1\n[keyboard]\nbraillekeys=1\n' >"$run/geometrie.ini"
start_program
main=$(wait_for_window 'Basicu')
keys_to "$main" ctrl+s
for answer in "3456 1" "3456 1" "3456 1" "3456 15"; do
  dialog=$(wait_for_window '^Vlož data$' 60)
  focus_window "$dialog"
  type_chords "$answer"
  xdotool key Return
  wait_for_no_window '^Vlož data$' 10
done
wait_for_speech $'SpeakAndWait\tcentimetrů čtverečních.' 60
grep -A1 $'SpeakAndWait\tobsah čtverce je ' "$run/speech.log" | grep -q $'SpeakAndWait\t25$' ||
  fail "the result was not 25"
grep -q $'SpeakCharacter\tpět' "$run/speech.log" || fail "the chord for 5 was not previewed"
kill -9 "$program_pid"
wait "$program_pid" 2>/dev/null || true
echo "the calculator answered by chords: 25"

printf '[voice]\nvoiceallowed=1\n[keyboard]\nbraillekeys=0\n' >"$run/geometrie.ini"
rm -f "$run/speech.log" "$run/out.wav"
start_program
main=$(wait_for_window 'Basicu')
keys_to "$main" ctrl+s
dialog=$(wait_for_window '^Vlož data$' 60)
focus_window "$dialog"
xdotool key 5
wait_for_speech $'SpeakCharacter\tpět' 5
xdotool key BackSpace
wait_for_count $'SpeakCharacter\tpět' 2 5  # the 5 it deleted
xdotool key 1 2 Left Left  # "jedna" typed, then "dva" and "jedna" read by Left
wait_for_count $'SpeakCharacter\tjedna' 2 5
xdotool key Left           # at the start: the first character again, and the beep
wait_for_count $'SpeakCharacter\tjedna' 3 5
last=$(grep $'SpeakCharacter\tjedna' "$run/speech.log" | tail -1 | cut -f1)
wait_for_recording $((last + 1500))
beep=$(probe tone_880 --tones 880 --at "$last" --for 1000)
echo "the second Left at the start: beep at $beep dB"
awk -v level="$beep" 'BEGIN { exit !(level > -40) }' || fail "no beep at the start of the text"

# Under a Czech layout the key beside the right Shift (X keycode 61, "/" on a
# US layout) types "-": it is named by what it types, and the 5 after it too.
xmodmap -e 'keycode 61 = minus underscore'
python3 - <<'PY'
import ctypes
x, xtst = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x.XOpenDisplay(None)
for down in (1, 0):
    xtst.XTestFakeKeyEvent(display, 61, down, 0)
    x.XSync(display, 0)
PY
wait_for_speech $'SpeakCharacter\tpomlčka' 5
xdotool key 5
wait_for_count $'SpeakCharacter\tpět' 3 5
echo "keycode 61 under a Czech layout: heard as the minus it types"
