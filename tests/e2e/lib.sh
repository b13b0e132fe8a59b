# Shared by the end-to-end tests: each test gets a private X display (Xvfb)
# with a window manager (openbox, as users have one), a fresh folder with its
# own copy of the program (its settings file lies beside it), and a bare
# environment with a Czech LANG. Keys are real X key events.
# Needs GEOMETRIE, DATA_FILES (the folder of the data files the build lays out)
# and WAV_PROBE in the environment (CTest sets them).
set -euo pipefail
: "${GEOMETRIE:?}" "${DATA_FILES:?}" "${WAV_PROBE:?}"

work=$(mktemp -d /tmp/geometrie-e2e.XXXXXX)
run="$work/run"
mkdir -p "$run" "$work/home"
program_pid=""
xvfb_pid=""
wm_pid=""

cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null || true
  [ -n "${speechd_pid:-}" ] && { kill -CONT "$speechd_pid"; kill -9 "$speechd_pid"; } 2>/dev/null || true
  [ -n "${orca_pid:-}" ] && pkill -9 -f "orca --replace --user-prefs $work/orca-prefs" 2>/dev/null || true
  [ -n "${atspi_pid:-}" ] && kill "$atspi_pid" 2>/dev/null || true
  [ -n "${monitor_pid:-}" ] && kill "$monitor_pid" 2>/dev/null || true
  [ -n "${pulse_pid:-}" ] && kill "$pulse_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  for file in "$run/speech.log" "$run/stderr.txt"; do
    [ -f "$file" ] && { echo "--- $file" >&2; cat "$file" >&2; }
  done
  exit 1
}

# A display of our own; its number is written by Xvfb once it is ready. The
# window manager runs on it unless NO_WINDOW_MANAGER=1: it takes Alt+F4 and
# the close box, and moves the focus, as on a user's desktop.
start_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  [ "${NO_WINDOW_MANAGER:-0}" = 1 ] || start_window_manager
}

# openbox with its default configuration (Alt+F4 closes the active window);
# ready once it has claimed the screen.
start_window_manager() {
  HOME="$work/home" openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  fail "the window manager did not start"
}

# Gives a window the keyboard: the window manager activates it (without one,
# the focus is set directly).
focus_window() {
  if [ -n "$wm_pid" ]; then
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  else
    xdotool windowfocus --sync "$1"
  fi
}

# The program in its folder with its data files; the files named as arguments
# are left out.
prepare_folder() {
  cp "$GEOMETRIE" "$run/geometrie"
  local file
  for file in sounds.dat czech.tbt czech.tky english.tky slovak.tky; do
    [[ " $* " == *" $file "* ]] || cp "$DATA_FILES/$file" "$run/$file"
  done
}

# Starts the program in a bare environment; extra VAR=value arguments are
# added to it. Records speech and sound (with NO_RECORDING=1 it plays its
# sound to whatever output it finds instead). PROGRAM_ARGS go after the options.
start_program() {
  local record=(--audio-out out.wav)
  [ "${NO_RECORDING:-0}" = 1 ] && record=()
  (cd "$run" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY" \
    LANG=cs_CZ.UTF-8 "$@" ./geometrie --speech-log speech.log "${record[@]}" ${PROGRAM_ARGS:-} \
    >"$run/stdout.txt" 2>"$run/stderr.txt") &
  program_pid=$!
}

# Waits (up to $2 seconds) until a window whose title matches $1 is shown;
# prints its id.
wait_for_window() {
  local id=""
  for _ in $(seq $((${2:-20} * 10))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window named '$1'"
}

# Gives the window the keyboard and types keys.
keys_to() {
  local window=$1
  shift
  focus_window "$window"
  xdotool key --delay 80 "$@"
}

# Waits (up to $2 seconds) until the speech log has a line matching $1.
wait_for_speech() {
  for _ in $(seq $((${2:-20} * 10))); do
    grep -q -- "$1" "$run/speech.log" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the speech log never said '$1'"
}

# Waits (up to $3 seconds) until the file $1 has a line matching $2.
wait_for_line() {
  for _ in $(seq $((${3:-10} * 10))); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "$1 never had a line '$2'"
}

# Waits (up to $3 seconds) until the speech log has $2 lines matching $1.
wait_for_count() {
  for _ in $(seq $((${3:-10} * 10))); do
    [ "$(grep -c -- "$1" "$run/speech.log" 2>/dev/null)" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "the speech log did not say '$1' $2 times"
}

# Milliseconds since the program started at which the log line matching $1 was written.
spoken_at_ms() {
  grep -m1 -- "$1" "$run/speech.log" | cut -f1
}

# True when the recording has sound from the log line matching $1 on (the
# recording and the log share one time line, to within a render block).
heard_after() {
  local said
  said=$(spoken_at_ms "$1")
  [ "$(probe last_loud_ms)" -ge $((said - 20)) ] && [ "$(probe first_loud_ms)" -ge 0 ]
}

# Waits (up to $2 seconds) until the recording, made in real time, reaches $1 ms.
wait_for_recording() {
  for _ in $(seq $((${2:-10} * 10))); do
    [ "$(probe duration_ms)" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "the recording did not reach $1 ms"
}

# Waits (up to $1 seconds) until the recording ends in 400 ms of silence:
# what was being said (the greeting, a line) has been heard to its end.
wait_for_quiet() {
  local duration last
  for _ in $(seq $((${1:-15} * 10))); do
    duration=$(probe duration_ms)
    last=$(probe last_loud_ms)
    [ -n "$duration" ] && [ "$duration" -ge 400 ] && [ $((duration - last)) -ge 400 ] && return 0
    sleep 0.1
  done
  fail "the recording never fell quiet"
}

# A figure of the recording (see wav_probe): probe KEY [options].
probe() {
  local key=$1
  shift
  "$WAV_PROBE" "$run/out.wav" "$@" | awk -v k="$key" '$1 == k { print $2 }'
}

# Waits (up to $1 seconds) for the program to end; sets exit_status.
wait_for_end() {
  for _ in $(seq $((${1:-20} * 10))); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
  exit_status=0
  wait "$program_pid" || exit_status=$?
  program_pid=""
}

# Waits (up to $2 seconds) until no window whose title matches $1 is shown.
wait_for_no_window() {
  for _ in $(seq $((${2:-20} * 10))); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  fail "the window '$1' stayed"
}

# Types Braille cells such as "3456 1" into the focused window: the keys of
# each cell (F D S J K L for dots 1 to 6) go down together, then come up.
type_chords() {
  local keys=(f d s j k l) cell dot down up
  for cell in $1; do
    down=() up=()
    for ((i = 0; i < ${#cell}; i++)); do
      dot=${cell:i:1}
      down+=("${keys[dot - 1]}")
    done
    xdotool keydown --delay 30 "${down[@]}"
    xdotool keyup --delay 30 "${down[@]}"
  done
}

# Starts the program with speech allowed and waits for its main window, whose
# id goes into $main; extra VAR=value arguments go to start_program.
start_speaking_program() {
  printf '[voice]\nvoiceallowed=1\n' >"$run/geometrie.ini"
  start_program "$@"
  main=$(wait_for_window 'Basicu')
}

# Answers the calculator's input dialogs in turn: each argument is the keys
# of one answer (xdotool key names, blank-separated), confirmed with Enter.
answer_dialogs() {
  local answer dialog
  for answer in "$@"; do
    dialog=$(wait_for_window '^Vlož data$' 60)
    focus_window "$dialog"
    # shellcheck disable=SC2086
    xdotool key --delay 60 $answer Return
    wait_for_no_window '^Vlož data$' 10
  done
}

# A speech-dispatcher of the test's own (eSpeak NG into a null ALSA device),
# answering on $speechd_socket; the program finds it through
# SPEECHD_ADDRESS="unix_socket:$speechd_socket".
speechd_pid=""
start_private_speechd() {
  local home="$work/speechd"
  mkdir -p "$home/config/speech-dispatcher" "$home/runtime" "$home/logs" "$home/cache"
  chmod 0700 "$home/runtime"
  printf 'AudioOutputMethod "alsa"\nAudioALSADevice "null"\nDefaultVolume 100\n' \
    >"$home/config/speech-dispatcher/speechd.conf"
  speechd_socket="$home/runtime/speechd.sock"
  env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
    XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    speech-dispatcher --run-single --timeout 0 --log-dir "$home/logs" \
    --config-dir "$home/config/speech-dispatcher" -S "$speechd_socket" >/dev/null 2>&1 &
  speechd_pid=$!
  for _ in $(seq 100); do
    [ -S "$speechd_socket" ] && python3 -c "
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])" "$speechd_socket" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the private speech-dispatcher did not start"
}
stop_private_speechd() {
  [ -n "$speechd_pid" ] && { kill -CONT "$speechd_pid"; kill -9 "$speechd_pid"; } 2>/dev/null
  speechd_pid=""
}

# The screen reader users run (Orca), on the test's own session bus (run the
# test under dbus-run-session): the accessibility bus, speech-dispatcher with
# eSpeak NG into a null ALSA device at its usual place in XDG_RUNTIME_DIR
# (where both Orca and the program find it), and Orca with preferences and a
# debug log of its own ($orca_log: every SPEECH OUTPUT with its time).
orca_pid="" atspi_pid=""
start_orca() {
  local home="$work/orca-home"
  mkdir -p "$home/.config/speech-dispatcher" "$work/orca-prefs"
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$home/.asoundrc"
  printf '%s\n' 'AudioOutputMethod "alsa"' 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"' \
    'DefaultModule espeak-ng' 'DefaultVolume 100' 'DefaultLanguage "cs"' \
    >"$home/.config/speech-dispatcher/speechd.conf"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  atspi_pid=$!
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  HOME="$home" XDG_CONFIG_HOME="$home/.config" speech-dispatcher --run-single --timeout 0 \
    >/dev/null 2>&1 &
  speechd_pid=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done
  orca_log="$work/orca.log"
  HOME="$home" orca --replace --user-prefs "$work/orca-prefs" --debug-file "$orca_log" \
    >/dev/null 2>&1 &
  orca_pid=$!
  wait_for_line "$orca_log" "SPEECH OUTPUT: 'Screen reader on.'" 30
}
# Stops every Orca of this test for good (Orca 43 may go on handling events
# for a while after SIGTERM); returns once the accessibility registry has
# dropped its listeners.
stop_orca() {
  pkill -9 -f "orca --replace --user-prefs $work/orca-prefs" 2>/dev/null
  orca_pid=""
  local bus
  bus=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus     org.a11y.Bus.GetAddress 2>/dev/null | awk -F'"' '/string/ { print $2 }')
  for _ in $(seq 50); do
    dbus-send --bus="$bus" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/registry       org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null | grep -q string || return 0
    sleep 0.1
  done
}

# A PulseAudio server of the test's own, as desktops run one (PipeWire's
# PulseAudio service speaks the same protocol), with a null sink, in its own
# XDG_RUNTIME_DIR ($pulse_runtime); its monitor is recorded into
# $work/monitor.wav from now on (stop_monitor completes the file).
pulse_pid="" monitor_pid=""
start_pulse() {
  pulse_runtime="$work/pulse-runtime"
  mkdir -p "$pulse_runtime" "$work/pulse-home"
  chmod 0700 "$pulse_runtime"
  XDG_RUNTIME_DIR="$pulse_runtime" HOME="$work/pulse-home" pulseaudio -n --daemonize=no \
    --exit-idle-time=-1 --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=nullsink" --load=module-always-sink >/dev/null 2>&1 &
  pulse_pid=$!
  for _ in $(seq 100); do
    XDG_RUNTIME_DIR="$pulse_runtime" pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  XDG_RUNTIME_DIR="$pulse_runtime" parec -d nullsink.monitor --file-format=wav \
    --format=s16le --rate=44100 --channels=2 --latency-msec=10 "$work/monitor.wav" &
  monitor_pid=$!
}
stop_monitor() {
  kill -INT "$monitor_pid" 2>/dev/null
  wait "$monitor_pid" 2>/dev/null || true
  monitor_pid=""
}
# A figure of the monitor's recording (see wav_probe).
monitor_probe() {
  local key=$1
  shift
  "$WAV_PROBE" "$work/monitor.wav" "$@" | awk -v k="$key" '$1 == k { print $2 }'
}
