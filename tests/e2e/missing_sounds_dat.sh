#!/usr/bin/env bash
# Without sounds.dat the program cannot go on: its message is spoken as the
# box appears (and logged), heard to its end in the recording, and then the
# program ends.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder sounds.dat
start_program
box=$(wait_for_window '^geometrie$')
wait_for_speech $'Message\tNelze nalézt soubor sounds.dat' 5
keys_to "$box" Return
wait_for_end 30
[ "$exit_status" = 1 ] || fail "the program ended with $exit_status"
said=$(spoken_at_ms 'Nelze nalézt')
[ "$(probe first_loud_ms)" -ge $((said - 20)) ] || fail "the message was not heard"
[ "$(probe loud_ms)" -ge 800 ] || fail "only $(probe loud_ms) ms of the message were heard"
echo "message heard from $(probe first_loud_ms) ms for $(probe loud_ms) ms; ended with $exit_status"
