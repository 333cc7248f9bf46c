#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Ends the real program as a person does and starts it again: the text typed with the real pointer is
there again after the restart, read over the AT-SPI bus as a screen reader reads it. A start while the
program runs ends by itself and brings the running program's windows forward, its text untouched.

Windows are closed as a window manager closes them when a person clicks their close button: with the
WM_DELETE_WINDOW message of the ICCCM, sent through libX11. The test display runs no window manager
that could do it, and xdotool's windowclose would destroy the window instead of asking it to close.

    tst_restart.py PATH_TO_TASTENBRETT

Each start gets the same temporary HOME and XDG folders, so the program keeps its state there and never in
the user's own. Like the other tests that need X11, it runs only on the display that ./test starts (see
x11_program).
"""

import ctypes
import ctypes.util
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from x11_program import TIMEOUT, Failure, Program, check, click, is_process, pump_until, pyatspi, skip

# How long a second start may take to hand over to the running program and end.
HANDOVER = 8.0


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0
CURRENT_TIME = 0

library = ctypes.util.find_library("X11")
if not library:
    skip("libX11 is missing; it comes with xdotool, which ./test installs")
xlib = ctypes.CDLL(library)
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XGetWMProtocols.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_int)]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


def close_window(window_id, title):
    """Asks a window to close, as a window manager does for its close button; only a window that takes
    part in WM_DELETE_WINDOW is asked that way."""
    display = xlib.XOpenDisplay(None)
    check(display, "libX11 cannot open the display")
    try:
        delete = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", False)
        protocols = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_int()
        listed = []
        if xlib.XGetWMProtocols(display, window_id, ctypes.byref(protocols), ctypes.byref(count)):
            listed = [protocols[index] for index in range(count.value)]
            xlib.XFree(protocols)
        check(delete in listed, f"the window {title!r} does not take part in WM_DELETE_WINDOW: a window "
              "manager would destroy it")
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window_id
        event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", False)
        event.xclient.format = 32
        event.xclient.data[0] = delete
        event.xclient.data[1] = CURRENT_TIME
        check(xlib.XSendEvent(display, window_id, False, NO_EVENT_MASK, ctypes.byref(event)),
              f"the close message to {title!r} could not be sent")
        xlib.XSync(display, False)
    finally:
        xlib.XCloseDisplay(display)


def windows_of(process, title):
    """The shown X windows of a process with the given title."""
    command = ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(process.pid), "--name", f"^{title}$"]
    found = subprocess.run(command, capture_output=True, text=True, timeout=TIMEOUT)
    return [int(window) for window in found.stdout.split()]


def shows(process, title):
    return bool(windows_of(process, title))


class Run:
    """The program started with the test's folders, and what it says."""

    def __init__(self, path, environment, work, name):
        self.output_path = work / f"{name}.log"
        self.output = open(self.output_path, "w")
        self.process = subprocess.Popen([path], env=environment, stdout=self.output, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL)
        self.name = name

    def on_the_bus(self):
        def application():
            check(self.process.poll() is None,
                  f"the {self.name} ended early with exit code {self.process.returncode}")
            desktop = pyatspi.Registry.getDesktop(0)
            return next((a for a in desktop if is_process(a, self.process.pid)), None)

        return Program(pump_until(application, f"the {self.name} on the accessibility bus"))

    def close(self, title):
        windows = pump_until(lambda: windows_of(self.process, title), f"the {self.name}'s window {title!r}")
        close_window(windows[0], title)
        pump_until(lambda: not shows(self.process, title) or self.process.poll() is not None,
                   f"the {self.name}'s window {title!r} to close")

    def end_as_a_person_does(self):
        """Closes the editor, then the key window; the program must then end by itself, and well."""
        self.close("Form1")
        self.close("Tastatur")
        try:
            code = self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the {self.name} did not end within {TIMEOUT} s after both windows were closed")
        check(code == 0, f"the {self.name} ended with exit code {code}")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.output.close()

    def said(self):
        self.output.flush()
        return self.output_path.read_text(errors="replace")


def test(path, work):
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    folders = {"HOME": "home", "XDG_STATE_HOME": "state", "XDG_DATA_HOME": "data", "XDG_CONFIG_HOME": "config",
               "XDG_CACHE_HOME": "cache", "XDG_RUNTIME_DIR": "runtime"}
    for variable, name in folders.items():
        (work / name).mkdir(mode=0o700)
        environment[variable] = str(work / name)
    kept = work / "state" / "tastenbrett"
    runs = []

    def start(name):
        runs.append(Run(path, environment, work, name))
        return runs[-1]

    try:
        first = start("first start")
        program = first.on_the_bus()
        check(program.text() == "", f"a first start with an empty state folder shows {program.text()!r}")
        typed = ""
        for name in ("h", "a", "l", "l", "o"):
            click(program.control(name))
            typed += name
        click(program.control("Zeilenumbruch"))
        # The return key writes two line breaks: an empty paragraph between two.
        typed += "\n\n"
        for name in ("w", "e", "l", "t"):
            click(program.control(name))
            typed += name
        program.expect_text(typed, "typed with the pointer")
        first.end_as_a_person_does()
        check((kept / "document.rtf").is_file(), f"no document.rtf in {kept} after the end: "
              f"{sorted(entry.name for entry in kept.iterdir()) if kept.is_dir() else 'no such folder'}")

        second = start("second start")
        program = second.on_the_bus()
        program.expect_text(typed, "after the restart")

        # The person closes the editor and starts the program again, as from the menu: the new start ends
        # by itself, and the running program's editor comes back with its text.
        second.close("Form1")
        check(second.process.poll() is None, "the program ended when only its editor was closed")
        third = start("third start")
        began = time.monotonic()
        try:
            code = third.process.wait(timeout=HANDOVER)
        except subprocess.TimeoutExpired:
            raise Failure(f"a start while the program runs did not end within {HANDOVER} s")
        print(f"the third start ended after {time.monotonic() - began:.1f} s")
        check(code == 0, f"a start while the program runs ended with exit code {code}")
        pump_until(lambda: shows(second.process, "Form1"), "the running program's editor to come forward")
        check(second.process.poll() is None, "the running program ended when it was started again")
        program.keep_text(typed, "the running program after another start", 1.0)

        second.end_as_a_person_does()
        return None
    except (Failure, subprocess.SubprocessError, OSError) as failure:
        said = "".join(f"--- the {run.name} said:\n{run.said()}\n" for run in runs)
        return f"{failure}\n{said}"
    finally:
        for run in runs:
            run.stop()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with tempfile.TemporaryDirectory(prefix="tastenbrett-restart-") as work:
        failure = test(sys.argv[1], Path(work))
    if failure:
        print(f"FAIL: {failure}")
        return 1
    print("PASS: the text typed with the pointer comes back after the end, and a second start brings the "
          "running program forward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
