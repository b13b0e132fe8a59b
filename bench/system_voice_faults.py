#!/usr/bin/python3
"""The system voice's server failing during a run.

On a private Xvfb display with a private speech-dispatcher (eSpeak NG into a
null ALSA device), the program runs the calculator with the system voice:
  - the server stopped (SIGSTOP, as a deadlocked one): each Esc in the main
    window, from the key's press (XTest) to its StopSpeech line in the speech
    log; "never" when none comes within 5 s;
  - the server killed in the middle of a line: from the kill to the next sound
    the program plays (the recording of --audio-out holds the program's own
    sound only, so it is silent while the server speaks).

    bench/system_voice_faults.py [KEYS] [SECONDS listened to after the kill, 20]
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from desktop import Keyboard, said, start_display, wait_for, window

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.environ.get("BUILD_DIR", os.path.join(HERE, "..", "build"))


def start_speechd(work):
    home = os.path.join(work, "speechd")
    shutil.rmtree(home, ignore_errors=True)
    for name in ("config/speech-dispatcher", "runtime", "logs", "cache"):
        os.makedirs(os.path.join(home, name))
    os.chmod(os.path.join(home, "runtime"), 0o700)
    with open(os.path.join(home, "config/speech-dispatcher/speechd.conf"), "w") as f:
        f.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\nDefaultVolume 100\n')
    socket = os.path.join(home, "runtime/speechd.sock")
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_RUNTIME_DIR": home + "/runtime",
           "XDG_CONFIG_HOME": home + "/config", "XDG_CACHE_HOME": home + "/cache"}
    server = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0", "--log-dir",
                               home + "/logs", "--config-dir", home + "/config/speech-dispatcher",
                               "-S", socket], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    wait_for(lambda: os.path.exists(socket), 10, "the speech server")
    time.sleep(0.3)
    return server, socket


def start_program(folder, socket, keyboard):
    for name in ("speech.log", "out.wav"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    with open(os.path.join(folder, "geometrie.ini"), "w") as f:
        f.write("[voice]\nvoiceallowed=1\nSAPI5=1\n")
    env = dict(os.environ, SPEECHD_ADDRESS="unix_socket:" + socket)
    program = subprocess.Popen(["./geometrie", "--speech-log", "speech.log", "--audio-out",
                                "out.wav"], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    wait_for(lambda: window("Basicu"), 20, "the main window")
    subprocess.run(["xdotool", "windowfocus", "--sync", window("Basicu")], capture_output=True)
    started = time.monotonic()
    keyboard.press("ctrl+s")
    log = os.path.join(folder, "speech.log")
    wait_for(lambda: said(log, "\ttento program"), 20, "the first line")
    return program, started


def log_lines(folder, what):
    with open(os.path.join(folder, "speech.log"), encoding="utf-8") as f:
        return [line for line in f if what in line]


def first_sound_after(folder, from_ms):
    probe = os.path.join(BUILD, "tests", "wav_probe")
    out = subprocess.run([probe, os.path.join(folder, "out.wav"), "--from", str(from_ms)],
                         capture_output=True, text=True).stdout
    for line in out.splitlines():
        key, value = line.split()
        if key == "first_loud_ms":
            return int(value)
    return -1


def main():
    keys = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    listen_s = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    work = tempfile.mkdtemp()
    processes = []
    try:
        folder = os.path.join(work, "run")
        shutil.copytree(os.path.join(BUILD, "run"), folder)
        processes = start_display(work)
        keyboard = Keyboard(os.environ["DISPLAY"])

        server, socket = start_speechd(work)
        processes.append(server)
        program, _ = start_program(folder, socket, keyboard)
        processes.append(program)
        os.kill(server.pid, signal.SIGSTOP)
        time.sleep(0.2)
        times = []
        for _ in range(keys):
            before = len(log_lines(folder, "StopSpeech"))
            pressed = keyboard.press("Escape")
            handled = None
            while time.monotonic() - pressed < 5:
                if len(log_lines(folder, "StopSpeech")) > before:
                    handled = (time.monotonic() - pressed) * 1000
                    break
                time.sleep(0.001)
            times.append(handled)
            if handled is None:
                break
            time.sleep(0.3)
        ended = [t for t in times if t is not None]
        figures = (f"median {statistics.median(ended):.1f} ms, max {max(ended):.1f} ms"
                   if ended else "")
        print(f"Esc with the server stopped, key to handled: {figures}"
              f"{' never' if len(ended) < len(times) else ''} ({len(times)} keys)")
        os.kill(server.pid, signal.SIGCONT)
        for process in (program, server):
            process.kill()
            process.wait()

        server, socket = start_speechd(work)
        processes.append(server)
        program, started = start_program(folder, socket, keyboard)
        processes.append(program)
        first = int(log_lines(folder, "\ttento program")[0].split("\t")[0])
        seen = time.monotonic()
        time.sleep(0.5)
        killed_at = first + int((time.monotonic() - seen) * 1000)  # on the program's clock
        server.kill()
        time.sleep(listen_s)
        heard = first_sound_after(folder, killed_at)
        if heard >= 0:
            print(f"killed in the middle of a line: {heard - killed_at} ms of silence")
        else:
            print(f"killed in the middle of a line: silence for the {listen_s} s listened to")
    finally:
        for process in processes:
            try:
                os.kill(process.pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
            process.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
