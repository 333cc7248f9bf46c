# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program on the test display, for the tests that use it as a person does: real X input through
xdotool, the controls found by their accessible names over the AT-SPI bus, and the document read there.

Imported, it checks that it runs on the display that scripts/with-test-display.sh starts (DISPLAY equal to
TASTENBRETT_TEST_DISPLAY) and skips the test with a message elsewhere; under ./test, which sets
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
        self.application = application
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

    def window(self, name):
        """A window of the program, once it shows."""
        return pump_until(lambda: next((w for w in self.application
                                        if w and w.name == name and w.getState().contains(pyatspi.STATE_SHOWING)),
                                       None), f"the window {name!r}")

    def find_controls(self):
        """Finds the key window's controls again: those that show only now, and new names."""
        self.controls = {control.name: control for control in descendants(self.keys)
                         if control.getRole() in BUTTON_ROLES}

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


def is_process(application, pid):
    """Whether an application on the accessibility bus is the given process; one that is just ending is not."""
    try:
        return application is not None and application.get_process_id() == pid
    except Exception:
        return False



def run(path, test, passed):
    """Starts the program at `path`, hands its application on the accessibility bus to test(application),
    and reports."""
    # A first start: the program keeps nothing of another test's run, and nothing in the user's own folders.
    with tempfile.TemporaryDirectory(prefix="tastenbrett-state-") as state, \
            tempfile.TemporaryFile(mode="w+") as output:
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_STATE_HOME=state)
        program = subprocess.Popen([path], env=environment, stdout=output, stderr=subprocess.STDOUT)
        try:
            def running_application():
                check(program.poll() is None, "tastenbrett ended early")
                desktop = pyatspi.Registry.getDesktop(0)
                # Ours by its process: a test beside this one may run another tastenbrett on the same bus.
                return next((a for a in desktop if is_process(a, program.pid)), None)

            test(pump_until(running_application, "tastenbrett on the accessibility bus"))
        except (Failure, subprocess.SubprocessError) as failure:
            output.seek(0)
            print(f"FAIL: {failure}\n--- tastenbrett's output:\n{output.read()}")
            return 1
        finally:
            program.terminate()
            program.wait(timeout=10)
    print(f"PASS: {passed}")
    return 0
