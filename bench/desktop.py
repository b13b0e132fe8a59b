"""What the benchmarks that drive the real program share: a private X display
(Xvfb, optionally with openbox), real key events through XTest (the time is
taken as the key goes down, without a helper process's start-up in it), and
waits on the program's windows and speech log."""
import ctypes
import os
import subprocess
import time


class Keyboard:
    """Real key events through XTest, as a user's keyboard gives them."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.display = self.x.XOpenDisplay(display.encode())
        if not self.display:
            raise SystemExit("cannot open the display " + display)

    def _event(self, name, down):
        code = self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x.XSync(self.display, 0)

    def press(self, combination):
        """Presses a combination such as 'alt+F4'; returns the time the last key went down."""
        names = combination.split("+")
        for name in names[:-1]:
            self._event(self._keysym(name), True)
        pressed = time.monotonic()
        self._event(names[-1], True)
        for name in reversed(names):
            self._event(self._keysym(name), False)
        return pressed

    @staticmethod
    def _keysym(name):
        return {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L"}.get(name, name)


def start_display(work, window_manager=False):
    """Starts Xvfb (and openbox); sets DISPLAY; returns the processes to kill."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    os.environ["DISPLAY"] = ":" + os.read(read, 16).decode().strip()
    processes = [xvfb]
    if window_manager:
        processes.append(subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL, env=dict(os.environ, HOME=work)))
    time.sleep(1)
    return processes


def wait_for(predicate, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if predicate():
            return
        time.sleep(0.02)
    raise RuntimeError("timed out waiting for " + what)


def window(name):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def said(log, text):
    try:
        with open(log, encoding="utf-8") as f:
            return text in f.read()
    except FileNotFoundError:
        return False
