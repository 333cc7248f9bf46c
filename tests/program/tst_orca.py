#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Listens to tastenbrett with Orca, the screen reader of GNOME, in German: what Orca says is what a
blind person hears. On the focused key "q", Space must make Orca say "q", each time; Tab must walk the
key window in reading order, with the comma key said as "Komma" and the bottom row from left to right.

    tst_orca.py PATH_TO_TASTENBRETT

Orca runs on the test display with a window manager for the focus, speech-dispatcher with its dummy
module (no sound), a German locale built into a temporary directory, and its debug log, read line by
line as it grows: its "SPEECH OUTPUT" lines are what it says.

Like the C++ tests that need X11, it runs only on the display that scripts/with-test-display.sh starts
(DISPLAY equal to TASTENBRETT_TEST_DISPLAY) and skips with a message elsewhere; under ./test, which sets
TASTENBRETT_NO_SKIPS, a missing display or program fails instead.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SKIP = 77  # the test's SKIP_RETURN_CODE in CTest
# How long Orca may take to say what a key press makes it say; it answers in well under a second.
ANSWER_TIMEOUT = 15.0
# How long Orca must stay silent before a press, so that all it says after is what that press made it say.
QUIET = 1.0
START_TIMEOUT = 60.0


def skip(reason):
    if os.environ.get("TASTENBRETT_NO_SKIPS"):
        print(f"FAIL: {reason}")
        sys.exit(1)
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


class Failure(Exception):
    pass


# Orca refuses to start while another Orca of the same user runs (it asks pgrep for a process named
# "orca"), and several test runs may share this machine. This starts Orca's own launcher without that
# check and under another process name, so neither run stops the other.
ORCA_LAUNCHER = """
import runpy, sys
launcher = runpy.run_path('/usr/bin/orca', run_name='orca_launcher')
launcher['otherOrcas'] = lambda: []
launcher['setProcessName'] = lambda name: False
sys.argv = ['orca'] + sys.argv[1:]
sys.exit(launcher['main']())
"""

# Orca writes its debug log in blocks; opened line-buffered, each line can be read as it is written.
LINE_BUFFERED_LOG = """
import builtins
_open = builtins.open
def open(file, *args, **kwargs):
    if file == {log!r}:
        kwargs['buffering'] = 1
    return _open(file, *args, **kwargs)
builtins.open = open
"""

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*\})?$")


class Speech:
    """What Orca says, one utterance after the other, as its debug log grows."""

    def __init__(self, log, orca):
        self._log = log
        self._orca = orca
        self._file = None
        self._partial = ""
        self.heard = []

    def _lines(self):
        if self._file is None:
            if not self._log.exists():
                return
            self._file = open(self._log, encoding="utf-8", errors="replace")
        while True:
            chunk = self._file.readline()
            if not chunk:
                return
            self._partial += chunk
            if self._partial.endswith("\n"):
                line, self._partial = self._partial, ""
                yield line.rstrip("\n")

    def next(self, what, timeout=ANSWER_TIMEOUT):
        """The next utterance; fails after timeout seconds of silence, or when Orca has ended."""
        deadline = time.monotonic() + timeout
        while True:
            for line in self._lines():
                match = SPEECH.search(line)
                if match:
                    # Orca ends some utterances with a full stop.
                    said = match.group(1).strip().rstrip(".").strip()
                    self.heard.append(said)
                    return said
            if self._orca.poll() is not None:
                raise Failure(f"Orca ended (exit code {self._orca.returncode}) while waiting for {what}")
            if time.monotonic() > deadline:
                raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(0.02)

    def until(self, predicate, what, timeout=ANSWER_TIMEOUT):
        """Skips utterances until one satisfies predicate, and returns it."""
        deadline = time.monotonic() + timeout
        start = len(self.heard)
        while True:
            try:
                said = self.next(what, max(0.1, deadline - time.monotonic()))
            except Failure as failure:
                raise Failure(f"{failure}; Orca said meanwhile: {self.heard[start:]}") from None
            if predicate(said):
                return said

    def settle(self, quiet=QUIET, timeout=ANSWER_TIMEOUT):
        """Reads what Orca still says until it has been silent for quiet seconds; returns how many
        utterances were heard in all."""
        start = len(self.heard)
        deadline = time.monotonic() + timeout
        silent_since = time.monotonic()
        while time.monotonic() - silent_since < quiet:
            for line in self._lines():
                match = SPEECH.search(line)
                if match:
                    self.heard.append(match.group(1).strip().rstrip(".").strip())
                    silent_since = time.monotonic()
            if self._orca.poll() is not None:
                raise Failure(f"Orca ended (exit code {self._orca.returncode}) while waiting for it to fall "
                              "silent")
            if time.monotonic() > deadline:
                raise Failure(f"Orca did not fall silent within {timeout:.0f} s; it said {self.heard[start:]}")
            time.sleep(0.02)
        return len(self.heard)

    def line_seen(self, pattern, what, timeout=START_TIMEOUT):
        """Waits for any log line that contains pattern (Orca's own progress messages)."""
        deadline = time.monotonic() + timeout
        while True:
            for line in self._lines():
                match = SPEECH.search(line)
                if match:
                    self.heard.append(match.group(1).strip())
                if pattern in line:
                    return
            if self._orca.poll() is not None:
                raise Failure(f"Orca ended (exit code {self._orca.returncode}) while waiting for {what}")
            if time.monotonic() > deadline:
                raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(0.02)


def wait_for(condition, what, timeout=START_TIMEOUT):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(0.02)


# The controls in the order Tab walks them, from the first key: each key by the place its description
# begins with, the return key and Shift by their names.
def reading_order():
    order = [f"Reihe 1, Taste {column};" for column in range(1, 13)]
    order.append("Zeilenumbruch")
    order += [f"Reihe 2, Taste {column};" for column in range(1, 13)]
    order += [f"Reihe 3, Taste {column};" for column in range(1, 12)]
    order.append("Shift")
    order += [f"Reihe 4, Taste {column};" for column in range(1, 17)]
    return order


PLACE = re.compile(r"^(Großbuchstabe, )?(Reihe \d+, Taste \d+;)")


def focused_control(said):
    """Which control an utterance names when Orca presents the focus, or None."""
    place = PLACE.match(said)
    if place:
        return place.group(2)
    for name in ("Zeilenumbruch", "Shift"):
        if said == name or said.startswith(name + " "):
            return name
    return None


def key(environment, name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=environment, check=True, timeout=10)


def listen(environment, speech, program):
    # Orca presents the key window and its first key once the window is active.
    window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Tastatur$"], env=environment, check=True,
                            capture_output=True, text=True, timeout=START_TIMEOUT).stdout.split()[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", window], env=environment, check=True, timeout=30)
    speech.until(lambda said: said.startswith("Reihe 1, Taste 1;"), "Orca to present the focused key q",
                 START_TIMEOUT)

    # Space presses the key; Orca says what it typed, not only the key pressed. Twice: the second press
    # types the same text, and must be said again. All that was said before a press is heard out first,
    # so that a "q" said late for the first press does not pass for the second.
    for press in (1, 2):
        heard_before = speech.settle()
        key(environment, "space")
        speech.until(lambda said: said == "q", f"Orca to say 'q' after press {press} of Space on the key q "
                     f"(last said before it: {speech.heard[max(0, heard_before - 3):heard_before]})")
        if program.poll() is not None:
            raise Failure("tastenbrett ended")

    # Tab walks the window in reading order. The focus has not moved from q.
    for expected in reading_order()[1:]:
        key(environment, "Tab")
        names = []
        while True:
            said = speech.next(f"Tab onto {expected!r}")
            control = focused_control(said)
            if control:
                break
            names.append(said)
        if control != expected:
            raise Failure(f"Tab went to {control!r} where {expected!r} comes in reading order "
                          f"(heard so far: {speech.heard})")
        if expected == "Reihe 3, Taste 9;" and not any(name.startswith("Komma") for name in names):
            raise Failure(f"Tab onto the comma key: Orca said {names}, not 'Komma'")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    display = os.environ.get("DISPLAY", "")
    if not display:
        skip("no X display (DISPLAY is unset); ./test starts a virtual one for this test")
    if display != os.environ.get("TASTENBRETT_TEST_DISPLAY"):
        skip(f"DISPLAY {display} was not started by this test run; run ./test, whose virtual X display "
             "has an accessibility bus of its own")
    for program in ("/usr/bin/orca", "openbox", "speech-dispatcher", "xdotool", "localedef"):
        if not shutil.which(program):
            skip(f"{program} is missing; ./test installs Debian's orca, speech-dispatcher, openbox and xdotool")
    if not Path("/usr/share/i18n/locales/de_DE").exists():
        skip("the German locale's source (Debian's locales) is missing")

    work = Path(tempfile.mkdtemp(prefix="tastenbrett-orca-"))
    processes = []
    log = work / "orca-debug.log"
    try:
        environment = dict(os.environ)
        for folder in ("home", "config", "data", "cache", "runtime", "locale", "orca", "python"):
            (work / folder).mkdir()
        (work / "runtime").chmod(0o700)
        environment.update(HOME=str(work / "home"), XDG_CONFIG_HOME=str(work / "config"),
                           XDG_DATA_HOME=str(work / "data"), XDG_CACHE_HOME=str(work / "cache"),
                           XDG_RUNTIME_DIR=str(work / "runtime"), LOCPATH=str(work / "locale"),
                           LANG="de_DE.UTF-8", LANGUAGE="de", LC_ALL="de_DE.UTF-8",
                           GSETTINGS_BACKEND="memory", PYTHONPATH=str(work / "python"), QT_QPA_PLATFORM="xcb")
        environment.pop("PYTHONHOME", None)
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", str(work / "locale" / "de_DE.UTF-8")],
                       check=True, capture_output=True, timeout=120)
        (work / "python" / "sitecustomize.py").write_text(LINE_BUFFERED_LOG.format(log=str(log)))
        speechd_config = work / "config" / "speech-dispatcher"
        speechd_config.mkdir()
        # The dummy module plays one recorded sentence whatever it is given, through libao's null driver:
        # the test display has no sound.
        (speechd_config / "speechd.conf").write_text(
            'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n')
        (work / "home" / ".libao").write_text("default_driver=null\n")

        def start(command, output):
            process = subprocess.Popen(command, env=environment, stdout=output, stderr=subprocess.STDOUT,
                                       stdin=subprocess.DEVNULL)
            processes.append(process)
            return process

        with open(work / "output.log", "w") as output:
            # The window manager gives the key window the focus; it says when it is ready.
            start(["openbox", "--sm-disable", "--startup", f"touch {work / 'window-manager-ready'}"], output)
            wait_for((work / "window-manager-ready").exists, "the window manager")
            # Speech goes to the dummy module; started here, so that Orca does not start one that outlives it.
            start(["speech-dispatcher", "--run-single", "--timeout", "0"], output)
            wait_for((work / "runtime" / "speech-dispatcher" / "speechd.sock").exists, "speech-dispatcher")
            # Orca's own interpreter, whatever Python runs this test.
            orca = start(["/usr/bin/python3", "-c", ORCA_LAUNCHER, "--user-prefs", str(work / "orca"),
                          "--debug-file", str(log)], output)
            speech = Speech(log, orca)
            speech.line_seen("ORCA: Starting registry", "Orca to start")
            program = start([sys.argv[1]], output)
            try:
                listen(environment, speech, program)
            except Failure as failure:
                output.flush()
                print(f"FAIL: {failure}")
                print("--- tastenbrett, Orca, speech-dispatcher and openbox said:")
                print((work / "output.log").read_text(errors="replace")[-4000:])
                return 1
    except (subprocess.SubprocessError, OSError, Failure) as error:
        print(f"FAIL: {error}")
        if (work / "output.log").exists():
            print("--- tastenbrett, Orca, speech-dispatcher and openbox said:")
            print((work / "output.log").read_text(errors="replace")[-4000:])
        if log.exists():
            print("--- the end of Orca's log:")
            print(log.read_text(errors="replace")[-4000:])
        return 1
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for process in reversed(processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("PASS: Orca says what the keys type, each time, names the comma key Komma, and Tab walks the "
          "key window in reading order, the bottom row from left to right")
    return 0


if __name__ == "__main__":
    sys.exit(main())
