#!/usr/bin/python3
"""Key to the end of the process, for the ways out during a run.

Starts the program again and again on a private Xvfb display under a window
manager (openbox, which takes Alt+F4 as users' desktops do), starts the
calculator, and presses the keys of one way out: Exit from the Program menu
while a line is spoken, Alt+F4 in the main window while a line is spoken,
Alt+F4 in the input dialog, Alt+F4 in the screen review. The time runs from
the last key's press (sent through XTest) to the moment the process has ended
(pidfd). A way out that has not ended the process after 5 s counts as never.

    bench/exit_latency.py [RUNS] [--audio-out]

Needs the build's run folder (BUILD_DIR, default build/).
"""
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from desktop import Keyboard, said, start_display, wait_for, window

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.environ.get("BUILD_DIR", os.path.join(HERE, "..", "build"))
NEVER_S = 5.0


def one_run(folder, keyboard, way, record):
    for name in ("speech.log", "ram.dat", "out.wav"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    args = ["./geometrie", "--speech-log", "speech.log"]
    if record:
        args += ["--audio-out", "out.wav"]
    env = {"PATH": "/usr/bin:/bin", "HOME": folder, "DISPLAY": os.environ["DISPLAY"],
           "LANG": "cs_CZ.UTF-8"}
    program = subprocess.Popen(args, cwd=folder, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        log = os.path.join(folder, "speech.log")
        wait_for(lambda: window("Basicu"), 20, "the main window")
        main = window("Basicu")
        subprocess.run(["xdotool", "windowactivate", "--sync", main], capture_output=True)
        time.sleep(0.3)
        keyboard.press("ctrl+s")
        wait_for(lambda: said(log, "\ttento program"), 20, "the first line")
        if way in ("dialog", "review"):
            wait_for(lambda: window("^Vlož data$"), 60, "the input dialog")
            time.sleep(0.5)
        if way == "review":
            keyboard.press("Down")
            wait_for(lambda: said(log, "\tObrazovka"), 10, "the review")
            time.sleep(0.3)
        if way == "exit":
            keyboard.press("alt+p")
            time.sleep(0.3)
            pressed = keyboard.press("e")
        else:
            pressed = keyboard.press("alt+F4")
        pidfd = os.pidfd_open(program.pid)
        ready, _, _ = select.select([pidfd], [], [], NEVER_S)
        ended = time.monotonic()
        os.close(pidfd)
        if not ready:
            return None
        program.wait()
        size = os.path.getsize(os.path.join(folder, "ram.dat")) if os.path.exists(
            os.path.join(folder, "ram.dat")) else 0
        if size != 65536:
            print(f"  ({way}: ram.dat has {size} bytes)", file=sys.stderr)
        return (ended - pressed) * 1000
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 and sys.argv[1].isdigit() else 5
    record = "--audio-out" in sys.argv
    work = tempfile.mkdtemp()
    processes = []
    try:
        folder = os.path.join(work, "run")
        shutil.copytree(os.path.join(BUILD, "run"), folder)
        with open(os.path.join(folder, "geometrie.ini"), "w") as f:
            f.write("[voice]\nvoiceallowed=1\n")
        processes = start_display(work, window_manager=True)
        keyboard = Keyboard(os.environ["DISPLAY"])
        print(f"key to the end of the process, {runs} runs each"
              f"{' (with --audio-out)' if record else ''}:")
        for way, what in (("exit", "Exit from the menu while speaking"),
                          ("main", "Alt+F4 in the main window while speaking"),
                          ("dialog", "Alt+F4 in the input dialog"),
                          ("review", "Alt+F4 in the screen review")):
            times = [one_run(folder, keyboard, way, record) for _ in range(runs)]
            ended = [t for t in times if t is not None]
            never = len(times) - len(ended)
            figures = (f"median {statistics.median(ended):7.1f} ms, max {max(ended):7.1f} ms"
                       if ended else "never")
            print(f"  {what:42} {figures}"
                  f"{f' ({never} of {runs} never ended)' if never and ended else ''}")
    finally:
        for process in processes:
            process.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
