// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

class Clipboard;
class EditorWindowHost;
class FontChooser;
class Form2;

// How the program hangs together: RunningProgram owns the two top-level windows for the whole run. The
// EditorWindowHost owns the editor window Form1 with its document RichTextBox1. Form2, the key window,
// owns the keys, their labels and its state (PendingCaption, ShiftState), and reaches the document
// through the host; the editor window knows nothing of the key window. Between them, the assist library
// watches the document through the editor's DocumentWatch: word completion and the echo for screen
// readers, both owned by Form2. A click on a key reaches the document like this: the button group
// Command1 sends the key's index through Form2's one click path (act: bring the editor back, end the
// suggestion's space rule, start the echo) to Form2::keyClicked; unless a reassignment is pending, the
// handler asks the host for RichTextBox1 and writes the label through the RichTextSurface operations,
// which insert it at the editor's caret. Neither window owns the other;
// closing the editor only hides it, and any click in the key window brings it back with its document.
// The program ends when both are closed.

/// The running program: both windows, the key window shown first, then the editor. The clipboard and
/// the font dialog are the system's in the program, fakes in tests.
class RunningProgram
{
public:
    RunningProgram(Clipboard &clipboard, FontChooser &fontChooser);
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    /// Shows the key window, then the editor window.
    void show();
    /// Shows both windows in front of the others, the editor active: another start asked for them.
    void bringForward();

    EditorWindowHost &editor() const { return *m_editor; }
    Form2 &keyWindow() const { return *m_keyWindow; }

private:
    const std::unique_ptr<EditorWindowHost> m_editor;
    const std::unique_ptr<Form2> m_keyWindow;
};
