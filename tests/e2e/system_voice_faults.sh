#!/usr/bin/env bash
# The system voice chosen, and its server failing during a run: stopped (as a
# deadlocked server is), killed in the middle of a line, or a socket that
# never answers. The program never freezes: keys are handled and Alt+F4 ends
# it; eSpeak NG takes over and says so within seconds.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder
fallback=$'SpeakAndWait\tSystémový hlas není k dispozici'

start_with_system_voice() {  # extra VAR=value arguments go to the program
  rm -f "$run/speech.log" "$run/out.wav" "$run/ram.dat"
  printf '[voice]\nvoiceallowed=1\nSAPI5=1\n' >"$run/geometrie.ini"
  start_program "$@"
  main=$(wait_for_window 'Basicu')
}

# Stopped: a key is handled at once, the fallback is heard, Alt+F4 ends it.
start_private_speechd
start_with_system_voice SPEECHD_ADDRESS="unix_socket:$speechd_socket"
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\ttento program' 10
kill -STOP "$speechd_pid"
sleep 0.3
stops=$(grep -c 'StopSpeech' "$run/speech.log")
xdotool key Escape
wait_for_count 'StopSpeech' $((stops + 1)) 2  # the key reached the program
wait_for_speech "$fallback" 5
said=$(spoken_at_ms "$fallback")
wait_for_recording $((said + 1000))
[ "$(probe loud_ms --from "$said" --to $((said + 1000)))" -gt 300 ] || fail "the fallback was not heard"
keys_to "$main" alt+F4
wait_for_end 2
[ "$(stat -c %s "$run/ram.dat")" = 65536 ] || fail "ram.dat was not saved"
stop_private_speechd
echo "a stopped server: keys handled, the fallback heard $((said)) ms after the start, Alt+F4 ended it"

# Killed in the middle of a line: the fallback at once, the line said again by eSpeak NG.
start_private_speechd
start_with_system_voice SPEECHD_ADDRESS="unix_socket:$speechd_socket"
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\ttento program' 10
sleep 0.5
kill -9 "$speechd_pid"
speechd_pid=""
wait_for_speech "$fallback" 3
said=$(spoken_at_ms "$fallback")
wait_for_speech $'SpeakAndWait\tvšechny délky' 30
wait_for_recording $((said + 500))
[ "$(probe loud_ms --from "$said" --to $((said + 500)))" -gt 200 ] || fail "nothing was heard after the kill"
kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
echo "a server killed mid-line: the fallback heard, the run went on"

# A socket that takes connections and never answers.
mute="$work/mute.sock"
python3 -c "
import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(8)
held = []
while True:
    c, _ = s.accept(); held.append(c)" "$mute" &
mute_pid=$!
trap 'kill $mute_pid 2>/dev/null; cleanup' EXIT
for _ in $(seq 50); do [ -S "$mute" ] && break; sleep 0.1; done
start_with_system_voice SPEECHD_ADDRESS="unix_socket:$mute"
wait_for_speech "$fallback" 6
keys_to "$main" ctrl+s
wait_for_speech $'SpeakAndWait\ttento program' 10
keys_to "$main" alt+F4
wait_for_end 2
echo "a server that never answers: given up, the run spoke with eSpeak NG"
