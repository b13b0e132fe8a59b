#!/usr/bin/env bash
# The system voice chosen in the settings but not reachable, in each way it
# happens on real machines: the program says so and speaks with eSpeak NG,
# shows no box, prints nothing, and keeps the choice for the next start.
source "$(dirname "$0")/lib.sh"
start_display
prepare_folder
fallback='Systémový hlas není k dispozici'

cases=(
  "not installed|SPEECHD_CMD=$work/not-installed XDG_RUNTIME_DIR=$work/xdg"
  "not startable|SPEECHD_CMD=/bin/false XDG_RUNTIME_DIR=$work/xdg"
  "no runtime folder|SPEECHD_CMD=/bin/false"
  "a socket that does not exist|SPEECHD_ADDRESS=unix_socket:$work/nowhere.sock"
)
for entry in "${cases[@]}"; do
  what=${entry%%|*}
  read -r -a environment <<<"${entry#*|}"
  rm -rf "$work/xdg" "$run/speech.log" "$run/out.wav"
  mkdir -m 0700 "$work/xdg"
  printf '[voice]\nvoiceallowed=1\nSAPI5=1\n' >"$run/geometrie.ini"
  start_program "${environment[@]}"
  main=$(wait_for_window 'Basicu')
  wait_for_speech $'SpeakAndWait\t'"$fallback" 20
  [ -z "$(xdotool search --onlyvisible --name '^geometrie$' 2>/dev/null)" ] || fail "$what: a box came up"
  [ ! -s "$run/stderr.txt" ] || fail "$what: the program printed: $(cat "$run/stderr.txt")"
  grep -q 'SAPI5=1' "$run/geometrie.ini" || fail "$what: the choice was not kept"
  if [ "$what" = "not startable" ]; then
    # The calculator is heard through eSpeak NG.
    keys_to "$main" ctrl+s
    wait_for_speech $'SpeakAndWait\tvšechny délky' 40
    heard_after 'tento program' || fail "$what: the run was not heard"
  fi
  kill -9 "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  echo "$what: fell back to eSpeak NG and said so"
done
