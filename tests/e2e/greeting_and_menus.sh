#!/usr/bin/env bash
# A self-voicing program on a desktop with a window manager: the start is
# heard with no key pressed (the title and how to start), Alt+P is heard (the
# menu's title and its first item), moving says each item with its shortcut
# and check state; during a run a menu says which items cannot be chosen,
# and the program's next line waits until the menu is closed.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder
start_speaking_program

wait_for_speech $'SpeakAsync\tPřekladač Talvor Basicu - geometrie. Program spustíš klávesami Ctrl+S.' 5
wait_for_quiet 15
greeted=$(spoken_at_ms 'Program spustíš')
[ "$(probe loud_ms --from "$greeted")" -ge 1000 ] || fail "the greeting was not heard"
echo "the greeting was heard ($(probe loud_ms --from "$greeted") ms)"

keys_to "$main" alt+p
wait_for_speech $'SpeakAsync\tProgram$' 5
wait_for_speech $'SpeakAsync\tSpustit, Ctrl+S$' 5
opened=$(spoken_at_ms $'SpeakAsync\tProgram$')
xdotool key Down Down
wait_for_speech $'SpeakAsync\tKonec$' 5
xdotool key Escape Escape
wait_for_quiet 10
[ "$(probe loud_ms --from "$opened")" -ge 500 ] || fail "the menu was not heard"
keys_to "$main" alt+s
wait_for_speech $'SpeakAsync\tBraillská klávesnice, Ctrl+B, nezaškrtnuto' 5
xdotool key Escape Escape
echo "Alt+P and Alt+S were heard: the titles and the items"

# During a run: the menu says that Start cannot be chosen, and the run waits.
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\ttento program' 10
xdotool key alt+p
wait_for_speech $'SpeakAsync\tSpustit, Ctrl+S, nedostupné' 5
lines=$(grep -c 'SpeakAndWait' "$run/speech.log")
sleep 3
[ "$(grep -c 'SpeakAndWait' "$run/speech.log")" = "$lines" ] || fail "the run spoke over the open menu"
xdotool key Escape Escape
wait_for_speech $'SpeakAndWait\t1 =obrazec, 2 =těleso' 15
echo "during a run the menu was heard and the run waited until it closed"
