#!/usr/bin/env bash
# Names that do not stand for regular files never hang the program, never
# exhaust its memory and are never written through: a ram.dat that is a FIFO
# (it used to block the start before any window), a czech.tbt that is a link
# to /dev/zero (it used to eat the memory until the program aborted in
# silence), and a ram.dat that is a link to a user's file, in a folder that
# refuses new files (its target used to be truncated) and in one that does not.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder czech.tbt

dismiss_box() {  # the message box that says $1: heard, then closed with Enter
  local box
  wait_for_speech $'Message\t'"$1" 10
  box=$(wait_for_window '^geometrie$')
  keys_to "$box" Return
}

mkfifo "$run/ram.dat"
ln -s /dev/zero "$run/czech.tbt"
printf '[voice]\nvoiceallowed=1\n' >"$run/geometrie.ini"
start_program
dismiss_box 'Soubor .*ram.dat nelze přečíst. Není to obyčejný soubor.'
dismiss_box 'Soubor .*czech.tbt nelze přečíst. Není to obyčejný soubor.'
wait_for_no_window '^geometrie$' 5
main=$(wait_for_window 'Basicu')
keys_to "$main" alt+F4
wait_for_end 5
[ "$exit_status" = 0 ] || fail "the program ended with $exit_status"
[ -p "$run/ram.dat" ] || fail "the FIFO ram.dat was replaced"
echo "a FIFO ram.dat and czech.tbt a link to /dev/zero: both told, the program ran and ended"
rm -f "$run/ram.dat" "$run/czech.tbt" "$run/speech.log" "$run/out.wav"
cp "$DATA_FILES/czech.tbt" "$run/czech.tbt"

# A link to a user's file, the folder closed to new files: told, and the
# file stays whole; the second Alt+F4 ends the program.
head -c 205000 /dev/urandom >"$work/users-text.txt"
chmod 666 "$work/users-text.txt"
sum=$(md5sum <"$work/users-text.txt")
ln -s "$work/users-text.txt" "$run/ram.dat"
chmod 755 "$work" "$run"
chmod 777 "$work/home"
chmod 666 "$run/geometrie.ini"
touch "$run/speech.log" "$run/out.wav"
chmod 666 "$run/speech.log" "$run/out.wav"
if [ "$(id -u)" = 0 ]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); else as_user=(); fi
(cd "$run" && exec "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY" \
  LANG=cs_CZ.UTF-8 ./geometrie --speech-log speech.log --audio-out out.wav \
  >"$run/stdout.txt" 2>"$run/stderr.txt") &
program_pid=$!
main=$(wait_for_window 'Basicu')
keys_to "$main" alt+F4
dismiss_box 'Do souboru .*ram.dat nelze zapsat. Přístup byl odepřen.'
wait_for_no_window '^geometrie$' 5
keys_to "$main" alt+F4
wait_for_end 5
[ "$(md5sum <"$work/users-text.txt")" = "$sum" ] || fail "the link's target was changed"
[ -L "$run/ram.dat" ] || fail "the link was replaced in a folder closed to new files"
echo "ram.dat a link, the folder closed: told, the user's file untouched"

# The same link in a folder open to new files: the link becomes a file of our own.
chmod 777 "$run"
rm -f "$run/speech.log" "$run/out.wav"
start_program
main=$(wait_for_window 'Basicu')
keys_to "$main" alt+F4
wait_for_end 5
[ "$(md5sum <"$work/users-text.txt")" = "$sum" ] || fail "the link's target was changed"
[ -f "$run/ram.dat" ] && [ ! -L "$run/ram.dat" ] || fail "ram.dat is not a regular file now"
[ "$(stat -c %s "$run/ram.dat")" = 65536 ] || fail "ram.dat was not saved whole"
echo "ram.dat a link, the folder open: replaced by the image, the user's file untouched"
