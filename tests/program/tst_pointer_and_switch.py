#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Types with the real program as people do who cannot click precisely: the delete key "Rücktaste",
dwell ("Verweilen": resting the pointer clicks) and one-switch scanning ("Abtasten": Space chooses the
lit row, then the lit key). The pointer and the keys are real X input (xdotool, through XTEST); the
controls are found by their accessible names over the AT-SPI bus, and the document is read there too.
The program runs on its own clock, so this test waits in real time, a few seconds in all.

    tst_pointer_and_switch.py PATH_TO_TASTENBRETT

Like the other tests that need X11, it runs only on the display that ./test starts (see x11_program).
"""

import sys
import time

from x11_program import STEP, Program, below, checked, click, focused, point_at, pump_until, run, sleep_until, \
    xdotool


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


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2

    def test(application):
        windows = Program(application)
        test_delete_key(windows)
        test_dwell(windows)
        test_scanning(windows, windows.text())

    return run(sys.argv[1], test, "the delete key, dwell and scanning type with a real pointer and real keys")


if __name__ == "__main__":
    sys.exit(main())
