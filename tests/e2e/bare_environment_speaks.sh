#!/usr/bin/env bash
# A fresh start in a bare environment whose Czech locale is not generated, with
# no speech service: no message box, nothing printed, the greeting is heard
# with no key pressed, and Ctrl+S is heard.
source "$(dirname "$0")/lib.sh"
locale -a 2>/dev/null | grep -qi '^cs_CZ' && echo "note: cs_CZ is generated here; the locale is not missing"

start_display
prepare_folder
start_program
main=$(wait_for_window 'Basicu')
wait_for_speech $'SpeakAsync\tPřekladač Talvor Basicu - geometrie. Program spustíš klávesami Ctrl+S.' 5
greeted=$(spoken_at_ms 'SpeakAsync')
wait_for_quiet 15
first=$(probe first_loud_ms)
[ "$first" -ge "$greeted" ] && [ "$first" -le $((greeted + 500)) ] ||
  fail "the greeting (at $greeted ms) was not heard (first sound at $first ms)"
[ "$(probe loud_ms)" -ge 1000 ] || fail "the greeting was cut short: $(probe loud_ms) ms"
echo "greeted at $greeted ms, heard from $first ms for $(probe loud_ms) ms"
[ -z "$(xdotool search --onlyvisible --name '^geometrie$' 2>/dev/null)" ] || fail "a message box came up"
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\ttento program' 20
# The first text is long: once the second one is in the log, the first was heard.
wait_for_speech $'SpeakAndWait\tvšechny délky' 30
asked=$(spoken_at_ms 'tento program')
# The recording and the log share a time line.
heard=$(probe first_loud_ms --from $((asked - 20)))
[ "$heard" -ge 0 ] || fail "nothing was heard after Ctrl+S (speech at $asked ms)"
[ "$(probe loud_ms --from $((asked - 20)))" -ge 1000 ] || fail "less than a second of the run was heard"
[ ! -s "$run/stderr.txt" ] || fail "the program printed: $(cat "$run/stderr.txt")"
echo "the run heard from $heard ms; $(probe loud_ms --from $((asked - 20))) ms of sound"
