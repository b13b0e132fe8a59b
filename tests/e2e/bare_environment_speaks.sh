#!/usr/bin/env bash
# A fresh start in a bare environment whose Czech locale is not generated, with
# no speech service: no message box, nothing printed, and Ctrl+S is heard.
source "$(dirname "$0")/lib.sh"
locale -a 2>/dev/null | grep -qi '^cs_CZ' && echo "note: cs_CZ is generated here; the locale is not missing"

start_display
prepare_folder
start_program
main=$(wait_for_window 'Basicu')
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^geometrie$' 2>/dev/null)" ] || fail "a message box came up"
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\ttento program' 20
# The first text is long: once the second one is in the log, the first was heard.
wait_for_speech $'SpeakAndWait\tvšechny délky' 30
heard=$(probe first_loud_ms)
asked=$(spoken_at_ms 'tento program')
# Nothing sounds before the run; the recording and the log share a time line.
[ "$heard" -ge $((asked - 20)) ] || fail "nothing was heard after Ctrl+S (first sound $heard ms, speech at $asked ms)"
[ "$(probe loud_ms)" -ge 1000 ] || fail "less than a second of speech was heard"
[ ! -s "$run/stderr.txt" ] || fail "the program printed: $(cat "$run/stderr.txt")"
echo "heard from $heard ms; $(probe loud_ms) ms of sound"
