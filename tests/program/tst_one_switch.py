#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Does a person's whole job with the real program and one switch, the Space key, once "Abtasten" is on:
gives a key without a label a space through the grid of characters, types "Hallo Welt", replaces the
second word, selects everything with the caret's strip and copies it with "Kopieren". The editor has the
keyboard focus, as at start: there too Space is the switch. Every press is a real key through xdotool;
a group is pressed half a wait time into its turn, a control once it has the focus (which scanning gives
the lit control, and the AT-SPI bus reports). It takes a few minutes of real time.

    tst_one_switch.py PATH_TO_TASTENBRETT

Like the other tests that need X11, it runs only on the display that ./test starts (see x11_program).
"""

import shutil
import subprocess
import sys
import time

from x11_program import STEP, TIMEOUT, BUTTON_ROLES, Program, check, checked, click, descendants, focused, pump_until, \
    run, skip, sleep_until, xdotool

if not shutil.which("xclip"):
    skip("xclip is missing; ./test installs Debian's xclip")

# The groups while scanning is on (the suggestions off): four rows of keys, the function row, the caret's strip.
ROW_1, ROW_2, ROW_3, ROW_4, FUNCTION_ROW, CARET_STRIP = range(6)
# Where the keys are: their group and their name.
LETTERS = {letter: (ROW_1, letter) for letter in "qwertzuiop"}
LETTERS.update({letter: (ROW_2, letter) for letter in "asdfghjkl"})
LETTERS.update({letter: (ROW_3, letter) for letter in "yxcvbnm"})
# The first control of each row, lit first when the row is chosen.
FIRST = {ROW_1: "q", ROW_2: "a", ROW_3: "Kleiner-als-Zeichen"}


class Switch:
    """The one switch, and when scanning last started over."""

    def __init__(self):
        self.started = time.monotonic()

    def press(self):
        xdotool("key", "space")
        self.started = time.monotonic()

    def group(self, index):
        """Presses while group `index` is lit: the groups light one a wait time from the last press."""
        sleep_until(self.started + index * STEP + STEP / 2)
        self.press()

    def control(self, control, what, first=None):
        """Presses once `control`, lit in its group, has the focus. `first`, the group's first control, has
        it at once: waiting for that first keeps a focus left from before from counting."""
        if first is not None and first is not control:
            pump_until(lambda: focused(first), f"the first control of the group of {what} to be lit", timeout=3)
        pump_until(lambda: focused(control), f"{what} to be lit", timeout=TIMEOUT)
        self.press()

    def first_control(self):
        """Presses while the first control of a group just chosen is lit."""
        sleep_until(self.started + STEP / 2)
        self.press()


def choose(switch, program, group, name, first):
    switch.group(group)
    switch.control(program.control(name), repr(name), program.control(first))


def type_text(switch, program, text):
    for character in text:
        if character == " ":
            switch.group(ROW_4)
            switch.first_control()
        elif character.isupper():
            choose(switch, program, ROW_3, "Shift", FIRST[ROW_3])
            group, name = LETTERS[character.lower()]
            # With Shift locked, the keys name themselves in capitals; the objects stay the same.
            choose(switch, program, group, name, FIRST[group])
            choose(switch, program, ROW_3, "Shift", FIRST[ROW_3])
        else:
            group, name = LETTERS[character]
            choose(switch, program, group, name, FIRST[group])


def test(application):
    program = Program(application)
    scan = program.control("Abtasten")
    # Someone turns scanning on for the person; from here on, only Space.
    click(scan)
    pump_until(lambda: checked(scan), "“Abtasten” to be on")
    switch = Switch()
    program.focus(program.editor_window_id)
    program.find_controls()

    # A space for the first key of row 4, which has no label: the list, the grid's row of the space, the
    # space, "Neu belegen" (lit next), the key.
    switch.group(FUNCTION_ROW)
    switch.first_control()
    grid = program.window("Zeichen wählen")
    entries = [control for control in descendants(grid) if control.getRole() in BUTTON_ROLES]
    check(len(entries) == 257, f"the grid holds {len(entries)} buttons, not 256 entries and “Schließen”")
    switch.group(ord(" ") // 16)
    switch.control(entries[ord(" ")], "the space in the grid", entries[ord(" ") // 16 * 16])
    switch.control(program.control("Neu belegen"), "“Neu belegen”")
    switch.group(ROW_4)
    switch.first_control()
    program.find_controls()
    check("Leerzeichen" in program.controls, "no key is named “Leerzeichen” after it got a space")

    type_text(switch, program, "Hallo Welt")
    program.expect_text("Hallo Welt", "“Hallo Welt” by switch")

    # The second word replaced: "Rücktaste", the last control of row 1, four times, then another word.
    for _ in range(4):
        choose(switch, program, ROW_1, "Rücktaste", "q")
    program.expect_text("Hallo ", "four times “Rücktaste”")
    type_text(switch, program, "du")
    program.expect_text("Hallo du", "the second word replaced")

    # Everything selected with the caret's strip, then copied.
    choose(switch, program, CARET_STRIP, "Alles markieren", "Zeichen zurück")
    pump_until(lambda: program.editor.queryText().getNSelections() == 1, "everything to be selected")
    switch.group(FUNCTION_ROW)
    switch.control(program.control("Kopieren"), "“Kopieren”")

    def clipboard():
        copied = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True,
                                timeout=TIMEOUT)
        return copied.stdout if copied.returncode == 0 else None

    pump_until(lambda: clipboard() == "Hallo du", f"the clipboard to hold “Hallo du”, not {clipboard()!r}", timeout=5)
    program.expect_text("Hallo du", "the text after copying")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    return run(sys.argv[1], test, "one switch gives a key a space, types, corrects a word and copies it all")


if __name__ == "__main__":
    sys.exit(main())
