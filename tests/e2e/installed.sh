#!/usr/bin/env bash
# The installed program, as a user who cannot write it: installed into a
# read-only prefix and started from a folder that holds no data file and
# cannot be written, with HOME and the XDG folders in a temporary place. It
# finds its data files in the installed share/geometrie, runs the calculator,
# keeps its settings and ram.dat in the user's XDG folders, and a changed
# setting survives a restart. The menu entry and the metainfo are validated.
source "$(dirname "$0")/lib.sh"
: "${GEOMETRIE_BUILD_DIR:?}"
start_display

prefix="$work/prefix"
cmake --install "$GEOMETRIE_BUILD_DIR" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/org.talvor.geometrie.desktop" ||
  fail "the desktop file is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/org.talvor.geometrie.metainfo.xml" ||
  fail "the metainfo is not valid"
[ -f "$prefix/share/man/man1/geometrie.1" ] && [ -f "$prefix/share/man/cs/man1/geometrie.1" ] ||
  fail "a manual page is missing"
chmod -R a-w "$prefix"

mkdir -p "$work/empty" "$work/xdg" "$work/logs"
chmod 755 "$work" "$work/empty"
chmod 777 "$work/home" "$work/xdg" "$work/logs"
run="$work/logs"  # where lib.sh reads the speech log
if [ "$(id -u)" = 0 ]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); else as_user=(); fi
start_installed() {
  (cd "$work/empty" && exec "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" \
    XDG_CONFIG_HOME="$work/xdg/config" XDG_DATA_HOME="$work/xdg/data" DISPLAY="$DISPLAY" \
    LANG=cs_CZ.UTF-8 "$prefix/bin/geometrie" --speech-log "$run/speech.log" \
    >"$run/stdout.txt" 2>"$run/stderr.txt") &
  program_pid=$!
}

start_installed
main=$(wait_for_window 'Basicu')
keys_to "$main" ctrl+s
answer_dialogs 1 1 1 5 0  # the square of 5, then end the calculator
wait_for_speech $'SpeakAndWait\thotovo' 30
grep -A1 $'SpeakAndWait\tobsah čtverce je ' "$run/speech.log" | grep -q $'SpeakAndWait\t25$' ||
  fail "the square of 5 was not 25"
keys_to "$main" ctrl+b  # a setting changed: Braille keyboard on
keys_to "$main" alt+F4
wait_for_end 10
settings="$work/xdg/config/geometrie/geometrie.ini"
memory="$work/xdg/data/geometrie/ram.dat"
grep -q 'braillekeys=1' "$settings" 2>/dev/null || fail "the settings are not in $settings"
[ "$(stat -c %s "$memory" 2>/dev/null)" = 65536 ] || fail "ram.dat is not in $memory"
[ -z "$(ls -A "$work/empty")" ] || fail "the program wrote into the current directory"
echo "installed: the calculator ran; settings in $settings, ram.dat in $memory"

start_installed  # the setting survives: Ctrl+B now turns it off
main=$(wait_for_window 'Basicu')
keys_to "$main" ctrl+b
for _ in $(seq 50); do grep -q 'braillekeys=0' "$settings" && break; sleep 0.1; done
grep -q 'braillekeys=0' "$settings" || fail "the saved setting was not read back"
echo "the Braille keyboard setting survived the restart"
