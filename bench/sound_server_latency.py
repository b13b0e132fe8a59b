#!/usr/bin/python3
"""Heard through the desktop's sound server.

Starts a private PulseAudio server with a null sink, records its monitor with
parec (each read time-stamped on the monotonic clock), and runs the program
on a private Xvfb display with no --audio-out, so that it plays through the
server. Measures:
  - key to echo: a digit typed into the input dialog (XTest) to its spoken
    name's first sample at the monitor, with the keys 0.9 s apart (each
    name heard to its end, and the output not yet paused);
  - the first sound after 10 s of silence (the output paused meanwhile);
  - the CPU the program uses while the input dialog waits (ticks in 20 s).

    bench/sound_server_latency.py [KEYS] [--alsoft-conf FILE] [--speech-minutes M]

--speech-minutes keeps the calculator talking for M minutes (its menus,
answered again and again) and counts the underruns the server logs for the
program's stream (PulseAudio's "Underrun on" at debug level).

--alsoft-conf gives OpenAL Soft another configuration (for example its own
defaults, 1024 frames a period and 3 periods) to compare.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from desktop import Keyboard, start_display, wait_for, window

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.environ.get("BUILD_DIR", os.path.join(HERE, "..", "build"))
RATE = 44100
THRESHOLD = 300


class Monitor:
    """The sink's monitor, read as it comes: the monotonic times of loud samples."""

    def __init__(self, env):
        self.process = subprocess.Popen(
            ["parec", "-d", "nullsink.monitor", "--format=s16le", "--rate=%d" % RATE,
             "--channels=1", "--raw", "--latency-msec=1", "--process-time-msec=1"],
            stdout=subprocess.PIPE, env=env)
        self.onsets = []  # monotonic times of the first loud sample after a quiet stretch
        self.last_loud = 0.0
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        fd = self.process.stdout.fileno()
        while True:
            data = os.read(fd, 256)
            now = time.monotonic()
            if not data:
                return
            samples = len(data) // 2
            for i in range(samples):
                value = int.from_bytes(data[2 * i:2 * i + 2], "little", signed=True)
                if abs(value) > THRESHOLD:
                    at = now - (samples - i) / RATE
                    if at - self.last_loud > 0.15:
                        self.onsets.append(at)
                    self.last_loud = at

    def first_after(self, t, within=2.0):
        later = [o - t for o in self.onsets if o >= t - 0.002]
        return min(later) if later and min(later) < within else None

    def stop(self):
        self.process.kill()


def ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def main():
    keys = int(sys.argv[1]) if len(sys.argv) > 1 and sys.argv[1].isdigit() else 10
    conf = sys.argv[sys.argv.index("--alsoft-conf") + 1] if "--alsoft-conf" in sys.argv else None
    work = tempfile.mkdtemp()
    processes = []
    try:
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=work)
        server_log = open(os.path.join(work, "server.log"), "w")
        server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "-vvvv",
             "--load=module-native-protocol-unix", "--load=module-null-sink sink_name=nullsink",
             "--load=module-always-sink"], env=env, stdout=subprocess.DEVNULL,
            stderr=server_log)
        processes.append(server)
        wait_for(lambda: subprocess.run(["pactl", "info"], env=env,
                                        capture_output=True).returncode == 0, 10, "the server")
        monitor = Monitor(env)
        processes.append(monitor.process)
        processes += start_display(work)
        keyboard = Keyboard(os.environ["DISPLAY"])
        folder = os.path.join(work, "run")
        shutil.copytree(os.path.join(BUILD, "run"), folder)
        with open(os.path.join(folder, "geometrie.ini"), "w") as f:
            f.write("[voice]\nvoiceallowed=1\n")
        program_env = dict(env, DISPLAY=os.environ["DISPLAY"], LANG="cs_CZ.UTF-8")
        if conf:
            program_env["ALSOFT_CONF"] = conf
            os.remove(os.path.join(folder, "alsoft.conf"))
        program = subprocess.Popen(["./geometrie"], cwd=folder, env=program_env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(program)
        wait_for(lambda: window("Basicu"), 20, "the main window")
        subprocess.run(["xdotool", "windowfocus", "--sync", window("Basicu")], capture_output=True)
        time.sleep(0.5)
        keyboard.press("ctrl+s")
        wait_for(lambda: window("^Vlož data$"), 60, "the input dialog")
        time.sleep(6)
        echoes = []
        for i in range(keys):
            pressed = keyboard.press(str(i % 10))
            time.sleep(0.9)
            heard = monitor.first_after(pressed)
            if heard is not None:
                echoes.append(heard * 1000)
        time.sleep(10)
        pressed = keyboard.press("5")
        time.sleep(1)
        after_silence = monitor.first_after(pressed)
        time.sleep(6)
        before = ticks(program.pid)
        time.sleep(20)
        idle = ticks(program.pid) - before
        label = f" (ALSOFT_CONF={conf})" if conf else ""
        print(f"through the sound server{label}:")
        if echoes:
            print(f"  key to echo: median {statistics.median(echoes):.1f} ms, "
                  f"max {max(echoes):.1f} ms ({len(echoes)} of {keys} heard)")
        else:
            print(f"  key to echo: never heard ({keys} keys)")
        print("  the first sound after 10 s of silence: "
              + (f"{after_silence * 1000:.1f} ms" if after_silence is not None else "never heard"))
        hz = os.sysconf("SC_CLK_TCK")
        print(f"  waiting at INPUT: {idle} ticks in 20 s ({100 * idle / hz / 20:.2f} % of a core)")
        if "--speech-minutes" in sys.argv:
            minutes = float(sys.argv[sys.argv.index("--speech-minutes") + 1])
            with open(os.path.join(work, "server.log")) as f:
                before_underruns = f.read().count("Underrun on")
            end = time.monotonic() + minutes * 60
            keyboard.press("ctrl+a")  # the digits typed above go
            keyboard.press("BackSpace")
            # From the first question: 2 (solid), 1 (volume), 1 (cube), 3; then 1 = again.
            answers = ["2", "1", "1", "3", "1"]
            cycles = 0
            while time.monotonic() < end:
                for answer in answers:
                    wait_for(lambda: window("^Vlož data$"), 120, "the input dialog")
                    subprocess.run(["xdotool", "windowfocus", "--sync", window("^Vlož data$")],
                                   capture_output=True)
                    time.sleep(0.3)
                    keyboard.press(answer)
                    keyboard.press("Return")
                    wait_for(lambda: not window("^Vlož data$"), 10, "the answer")
                cycles += 1
            with open(os.path.join(work, "server.log")) as f:
                underruns = f.read().count("Underrun on") - before_underruns
            print(f"  {minutes:g} minutes of speech ({cycles} rounds of the menus): "
                  f"{underruns} underruns logged by the server")
    finally:
        for process in processes:
            process.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
