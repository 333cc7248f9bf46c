// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "key_window/form2.h"

/// The key window over an editor, made as the running program makes them, for tests of the key window
/// that need nothing of the program around it. It stands in for RunningProgram in ProgramWith.
class KeyWindowAlone
{
public:
    KeyWindowAlone(Clipboard &clipboard, FontChooser &fontChooser)
        : m_keyWindow(m_editor, clipboard, fontChooser)
    {}

    void show()
    {
        m_keyWindow.show();
        m_editor.form1().show();
    }
    EditorWindowHost &editor() { return m_editor; }
    Form2 &keyWindow() { return m_keyWindow; }

private:
    EditorWindowHost m_editor;
    Form2 m_keyWindow;
};
