#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Types with the real program as people do who cannot click precisely: the delete key "Rücktaste",
dwell ("Verweilen": resting the pointer clicks) and one-switch scanning ("Abtasten": Space chooses the
lit row, then the lit key). The pointer and the keys are real X input (xdotool, through XTEST); the
controls are found by their accessible names over the AT-SPI bus, and the document is read there too.
The program runs on its own clock, so this test waits in real time, a few seconds in all.

    tst_pointer_and_switch.py PATH_TO_TASTENBRETT

Like the other tests that need X11, it runs only on the display that scripts/with-test-display.sh starts
(DISPLAY equal to TASTENBRETT_TEST_DISPLAY) and skips with a message elsewhere; under ./test, which sets
TASTENBRETT_NO_SKIPS, a missing display, library or program fails instead.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77  # the test's SKIP_RETURN_CODE in CTest
TIMEOUT = 20.0
STEP = 1.0  # the wait time of dwell and scanning at start, in seconds


def skip(reason):
    if os.environ.get("TASTENBRETT_NO_SKIPS"):
        print(f"FAIL: {reason}")
        sys.exit(1)
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


display = os.environ.get("DISPLAY", "")
if not display:
    skip("no X display (DISPLAY is unset); ./test starts a virtual one for this test")
if display != os.environ.get("TASTENBRETT_TEST_DISPLAY"):
    skip(f"DISPLAY {display} was not started by this test run; run ./test, whose virtual X display "
         "keeps this test's pointer and keys away from your desktop")
try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    skip(f"the AT-SPI bindings are missing ({error}); ./test installs Debian's python3-pyatspi")
if not shutil.which("xdotool"):
    skip("xdotool is missing; ./test installs Debian's xdotool")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump_until(condition, what, timeout=TIMEOUT):
    """Runs the main loop, which delivers AT-SPI events, until condition() holds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while True:
        while context.pending():
            context.iteration(False)
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.02)


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


BUTTON_ROLES = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON)


def find(node, name, roles):
    for child in descendants(node):
        if child.getRole() in roles and child.name == name:
            return child
    raise Failure(f"no control named {name!r}")


def xdotool(*arguments):
    subprocess.run(["xdotool", *[str(argument) for argument in arguments]], check=True)


def middle(control, offset=(0, 0)):
    x, y, width, height = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + width // 2 + offset[0], y + height // 2 + offset[1]


def point_at(control, offset=(0, 0)):
    xdotool("mousemove", *middle(control, offset))


def below(control):
    """A point just below a control, in the gap between the rows of keys."""
    x, y, width, height = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + width // 2, y + height + 6


def click(control):
    point_at(control)
    xdotool("click", "1")


def sleep_until(moment):
    time.sleep(max(0.0, moment - time.monotonic()))


class Program:
    def __init__(self, application):
        self.keys = pump_until(lambda: next((w for w in application if w and w.name == "Tastatur"), None),
                               "the key window")
        editor_window = pump_until(lambda: next((w for w in application if w and w.name == "Form1"), None),
                                   "the editor window")
        self.editor = find(editor_window, "Textfenster", (pyatspi.ROLE_TEXT,))
        # Found once: every question over the bus is a round trip.
        self.controls = {control.name: control for control in descendants(self.keys)
                         if control.getRole() in BUTTON_ROLES}
        self.key_window_id = self.window_id("Tastatur")
        self.editor_window_id = self.window_id("Form1")

    @staticmethod
    def window_id(title):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$"],
                               check=True, capture_output=True, text=True, timeout=TIMEOUT)
        return found.stdout.split()[0]

    def control(self, name):
        check(name in self.controls, f"no control named {name!r}")
        return self.controls[name]

    def text(self):
        text = self.editor.queryText()
        return text.getText(0, text.characterCount)

    def expect_text(self, expected, what):
        pump_until(lambda: self.text() == expected, f"{what}: the document to read {expected!r}, "
                   f"not {self.text()!r}", timeout=3)

    def keep_text(self, expected, what, seconds):
        """The document reads `expected` now and still after `seconds`."""
        check(self.text() == expected, f"{what}: the document reads {self.text()!r}, not {expected!r}")
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            check(self.text() == expected, f"{what}: the document changed to {self.text()!r}")
            time.sleep(0.05)

    def focus(self, window_id):
        xdotool("windowfocus", "--sync", window_id)


def checked(control):
    return control.getState().contains(pyatspi.STATE_CHECKED)


def focused(control):
    return control.getState().contains(pyatspi.STATE_FOCUSED)


def test_delete_key(program):
    for name in ("q", "w", "e"):
        click(program.control(name))
    program.expect_text("qwe", "three keys")
    click(program.control("Rücktaste"))
    program.expect_text("qw", "“Rücktaste” after q, w, e")

    # Everything selected in the editor, then "Rücktaste".
    program.focus(program.editor_window_id)
    xdotool("key", "--clearmodifiers", "ctrl+a")
    pump_until(lambda: program.editor.queryText().getNSelections() == 1, "everything to be selected")
    click(program.control("Rücktaste"))
    program.expect_text("", "“Rücktaste” with everything selected")


def test_dwell(program):
    dwell = program.control("Verweilen")
    q = program.control("q")
    w = program.control("w")
    click(dwell)
    pump_until(lambda: checked(dwell), "“Verweilen” to be on")

    point_at(q)
    start = time.monotonic()
    program.keep_text("", "the pointer resting on q for a moment", STEP * 0.8)
    program.expect_text("q", "resting on q for the wait time")
    sleep_until(start + 2.5)
    program.keep_text("q", "resting 2.5 s on q", 0.0)
    # Three seconds more with a tremor of 2 pixels.
    start = time.monotonic()
    for step in range(30):
        point_at(q, ((2, 0), (0, 2), (-2, 0), (0, -2))[step % 4])
        sleep_until(start + 0.1 * (step + 1))
    program.keep_text("q", "3 s more on q with a 2-pixel tremor", 0.0)
    # Passing 0.3 s over w, then resting on the window in the gap below it, on no control.
    point_at(w)
    time.sleep(0.3)
    xdotool("mousemove", *below(w))
    program.keep_text("q", "passing 0.3 s over w", STEP * 1.5)

    click(dwell)
    pump_until(lambda: not checked(dwell), "“Verweilen” to be off after a real click")
    program.keep_text("q", "the click that turned dwell off", 0.0)


def test_scanning(program, before):
    scan = program.control("Abtasten")
    q, w, a = program.control("q"), program.control("w"), program.control("a")
    program.focus(program.key_window_id)
    click(scan)
    pump_until(lambda: checked(scan), "“Abtasten” to be on")
    # Row 1 lights at once; each Space comes half a step after what it means to press is lit.
    row1 = time.monotonic()
    typed = before

    def space(moment):
        sleep_until(moment)
        xdotool("key", "space")
        return time.monotonic()

    keys_of_row1 = space(row1 + STEP / 2)
    pump_until(lambda: focused(q), "q, lit first in row 1, to have the focus")
    row1 = space(keys_of_row1 + STEP / 2)
    typed += "q"
    program.expect_text(typed, "row 1, then q")

    keys_of_row1 = space(row1 + STEP / 2)
    row1 = space(keys_of_row1 + STEP + STEP / 2)
    typed += "w"
    program.expect_text(typed, "row 1, then w a step later")

    keys_of_row2 = space(row1 + STEP + STEP / 2)
    pump_until(lambda: focused(a), "a, lit first in row 2, to have the focus")
    space(keys_of_row2 + STEP / 2)
    typed += "a"
    program.expect_text(typed, "row 2 a step later, then a")

    # A real click on "Abtasten" turns it off, and a click types as before.
    click(scan)
    pump_until(lambda: not checked(scan), "“Abtasten” to be off after a click on it")
    click(w)
    typed += "w"
    program.expect_text(typed, "a click after scanning")
    program.keep_text(typed, "the time after scanning", STEP * 1.5)


def is_process(application, pid):
    """Whether an application on the accessibility bus is the given process; one that is just ending is not."""
    try:
        return application is not None and application.get_process_id() == pid
    except Exception:
        return False


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    with tempfile.TemporaryFile(mode="w+") as output:
        program = subprocess.Popen([sys.argv[1]], env=environment, stdout=output, stderr=subprocess.STDOUT)
        try:
            def running_application():
                check(program.poll() is None, "tastenbrett ended early")
                desktop = pyatspi.Registry.getDesktop(0)
                # Ours by its process: a test beside this one may run another tastenbrett on the same bus.
                return next((a for a in desktop if is_process(a, program.pid)), None)

            windows = Program(pump_until(running_application, "tastenbrett on the accessibility bus"))
            test_delete_key(windows)
            test_dwell(windows)
            test_scanning(windows, windows.text())
        except (Failure, subprocess.SubprocessError) as failure:
            output.seek(0)
            print(f"FAIL: {failure}\n--- tastenbrett's output:\n{output.read()}")
            return 1
        finally:
            program.terminate()
            program.wait(timeout=10)
    print("PASS: the delete key, dwell and scanning type with a real pointer and real keys")
    return 0


if __name__ == "__main__":
    sys.exit(main())
