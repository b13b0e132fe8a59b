#!/usr/bin/env bash
# A fractional length typed as a Czech user types it: under LANG=cs_CZ.UTF-8
# the square of "2,5" is 6,25, and so is the square of "2.5".
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder

start_speaking_program
keys_to "$main" ctrl+s
# figure, area, square, the side; go on; figure, area, square, the side
answer_dialogs 1 1 1 "2 comma 5" 1 1 1 1 "2 period 5"
wait_for_count $'SpeakAndWait\tcentimetrů čtverečních.' 2 60
results=$(grep -A1 $'SpeakAndWait\tobsah čtverce je ' "$run/speech.log" | grep -v 'obsah' |
  cut -f3 | grep -v '^--$' | tr '\n' ' ')
echo "the squares of 2,5 and 2.5: $results"
[ "$results" = "6,25 6,25 " ] || fail "the squares were not 6,25 and 6,25"
kill -9 "$program_pid"
wait "$program_pid" 2>/dev/null || true
