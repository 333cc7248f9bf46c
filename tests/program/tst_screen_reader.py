#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads tastenbrett's controls as a screen reader does: the real program on the test display, its
accessibility tree over the AT-SPI bus. Both windows must be frames that say what they are; every key,
button, the list and the editor must have a German name, a key labelled with a punctuation mark or
symbol its German name, and the list's entries German descriptions; giving a key a new label and
pressing Shift, both done through the bus as a screen reader user would, must change the names and
announce the change, and a capital's description must say so.

    tst_screen_reader.py PATH_TO_TASTENBRETT

Like the other tests that need X11, it runs only on the display that ./test starts (see x11_program).
"""

import sys

from x11_program import Failure, check, descendants, pump_until, pyatspi, run


def find(node, role, name=None, description_start=None):
    for child in descendants(node):
        if child.getRole() != role:
            continue
        if name is not None and child.name != name:
            continue
        if description_start is not None and not child.description.startswith(description_start):
            continue
        return child
    raise Failure(f"no {pyatspi.Accessible.getRoleName(node)} child with role {role}, name {name!r}, "
                  f"description {description_start!r}")


def press(control):
    actions = control.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    for wanted in ("Press", "Toggle"):
        if wanted in names:
            actions.doAction(names.index(wanted))
            return
    raise Failure(f"{control.name!r} offers no press action, only {names}")


CONTROL_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
                 pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_LIST,
                 pyatspi.ROLE_SCROLL_BAR}
# The first labels by the names a synthesiser speaks: letters as they are, symbols by their German names.
KEY_NAMES = (list("qwertzuiopü") + ["Pluszeichen"] + list("asdfghjklöä") + ["Raute", "Kleiner-als-Zeichen"]
             + list("yxcvbnm") + ["Komma", "Punkt", "Bindestrich"])
FUNCTION_NAMES = ["Shift", "Zeilenumbruch", "Neu belegen", "Schriftart", "Einfügen", "Kopieren", "Rücktaste",
                  "Verweilen", "Abtasten", "Kürzer warten", "Länger warten"]


def test(application):
    keyboard = pump_until(lambda: next((w for w in application if w and w.name == "Tastatur"), None),
                          "the key window")
    editor_window = pump_until(lambda: next((w for w in application if w and w.name == "Form1"), None),
                               "the editor window")
    for window, says in ((keyboard, "Bildschirmtastatur, "), (editor_window, "Textfenster, ")):
        check(window.getRole() == pyatspi.ROLE_FRAME,
              f"the window {window.name!r} is a {window.getRoleName()}, not a frame")
        check(window.description.startswith(says),
              f"the window {window.name!r} is described as {window.description!r}")

    # Every control has a name, and it is the German one.
    controls = [c for window in (keyboard, editor_window) for c in descendants(window)
                if c.getRole() in CONTROL_ROLES and c.parent.getRole() != pyatspi.ROLE_LIST]
    nameless = [c.getRoleName() for c in controls if not c.name.strip()]
    check(not nameless, f"controls without a name: {nameless}")
    names = sorted(c.name for c in controls)
    expected = sorted(KEY_NAMES + ["leere Taste"] * 16 + FUNCTION_NAMES
                      + ["Zeichen"] * 3 + ["Textfenster", "Bildlauf senkrecht", "Bildlauf waagerecht", "Vorschläge"])
    check(names == expected, f"names heard: {names}\nnames expected: {expected}")

    keys = [c for c in controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and c.name not in FUNCTION_NAMES]
    check(len(keys) == 51, f"{len(keys)} keys")
    for key in keys:
        check(key.description.startswith("Reihe ") and "Schreibmarke" in key.description,
              f"key {key.name!r} is described as {key.description!r}")
    shift = find(keyboard, pyatspi.ROLE_CHECK_BOX, "Shift")
    check(not shift.getState().contains(pyatspi.STATE_CHECKED), "Shift starts checked")

    entries = find(find(keyboard, pyatspi.ROLE_COMBO_BOX, "Zeichen"), pyatspi.ROLE_LIST)
    for code, name, description in ((0xE9, "é", "Zeichencode 233, hexadezimal E9, e mit Akut"),
                                    (0xFF, "ÿ", "Zeichencode 255, hexadezimal FF, y mit Trema"),
                                    (0x80, "Eurozeichen", "Zeichencode 128, hexadezimal 80, Eurozeichen")):
        entry = entries.getChildAtIndex(code)
        check(entry.name == name and entry.description == description,
              f"entry {code:#x} reads {entry.name!r}, {entry.description!r}")

    announced = []

    def on_name_changed(event):
        # The name as a screen reader reads it when the event comes.
        announced.append((event.source.description, event.source.name))

    pyatspi.Registry.registerEventListener(on_name_changed, "object:property-change:accessible-name")

    def heard(place, name):
        # A capital's description begins with "Großbuchstabe", before the place.
        return any(place in description and said == name for description, said in announced)

    # Give the first blank key the label "é": type into the field, press "Neu belegen", press the key.
    field = find(keyboard, pyatspi.ROLE_TEXT, "Zeichen")
    field.queryEditableText().setTextContents("é")
    # A toggle: checked while a label waits for its key.
    reassign = find(keyboard, pyatspi.ROLE_CHECK_BOX, "Neu belegen")
    check(not reassign.getState().contains(pyatspi.STATE_CHECKED), "Neu belegen starts checked")
    press(reassign)
    pump_until(lambda: reassign.description.startswith("Vorgemerkt ist é."),
               "Neu belegen to tell that é is pending")
    pump_until(lambda: reassign.getState().contains(pyatspi.STATE_CHECKED), "Neu belegen to be checked")
    blank = find(keyboard, pyatspi.ROLE_PUSH_BUTTON, "leere Taste", "Reihe 4, Taste 1;")
    place = "Reihe 4, Taste 1;"
    press(blank)
    pump_until(lambda: heard(place, "é"), "the key to announce its new name é")
    check(blank.name == "é", f"the reassigned key is called {blank.name!r}")
    pump_until(lambda: not reassign.getState().contains(pyatspi.STATE_CHECKED),
               "Neu belegen to be unchecked once the key took the label")

    q = next(key for key in keys if key.description.startswith("Reihe 1, Taste 1;"))
    press(shift)
    pump_until(lambda: shift.getState().contains(pyatspi.STATE_CHECKED), "Shift to be checked")
    pump_until(lambda: heard("Reihe 1, Taste 1;", "Q"), "key q to announce its name Q")
    pump_until(lambda: heard(place, "É"), "the reassigned key to announce its name É")
    check(q.name == "Q" and blank.name == "É", f"after Shift the keys are called {q.name!r} and {blank.name!r}")
    check(q.description.startswith("Großbuchstabe, Reihe 1, Taste 1;"),
          f"the key Q is described as {q.description!r}")

    press(shift)
    pump_until(lambda: heard("Reihe 1, Taste 1;", "q"), "key q to announce its name q again")
    check(not shift.getState().contains(pyatspi.STATE_CHECKED), "Shift stays checked")
    pyatspi.Registry.deregisterEventListener(on_name_changed, "object:property-change:accessible-name")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    return run(sys.argv[1], test, "both windows are frames that say what they are; every control has a German "
               "name, symbols theirs; names follow reassignment and Shift and are announced")


if __name__ == "__main__":
    sys.exit(main())
