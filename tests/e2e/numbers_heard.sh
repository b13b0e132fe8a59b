#!/usr/bin/env bash
# A result with a negative exponent, heard with its sign: the rectangle
# 0.00001 (typed as 1e-5) x 1 is printed as 1E-5, and the speech log shows
# that the engine was given the word for minus.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder

start_speaking_program
keys_to "$main" ctrl+s
answer_dialogs 1 1 2 "1 e minus 5" 1
wait_for_speech $'SpeakAndWait\tcentimetrů čtverečních.' 60
result=$(grep -A1 $'SpeakAndWait\tobsah obdélníka je ' "$run/speech.log" | tail -1)
echo "the result in the speech log: $result"
[ "$(cut -f3 <<<"$result")" = "1E-5" ] || fail "the result was not printed as 1E-5"
[ "$(cut -f4 <<<"$result")" = "1 E mínus 5" ] || fail "the engine was not given the minus"
kill -9 "$program_pid"
wait "$program_pid" 2>/dev/null || true
