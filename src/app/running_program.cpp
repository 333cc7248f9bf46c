// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/running_program.h"

#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "key_window/form2.h"

// The editor is built first because the key window takes it by reference; the header declares
// m_editor before m_keyWindow, which fixes this order.
RunningProgram::RunningProgram(Clipboard &clipboard, FontChooser &fontChooser)
    : m_editor(std::make_unique<EditorWindowHost>())
    , m_keyWindow(std::make_unique<Form2>(*m_editor, clipboard, fontChooser))
{}

// Defined here, where both window types are complete, so the unique_ptrs can delete them.
RunningProgram::~RunningProgram() = default;

void RunningProgram::show()
{
    m_keyWindow->show();
    m_editor->form1().show();
}

void RunningProgram::bringForward()
{
    for (QWidget *window : {static_cast<QWidget *>(m_keyWindow.get()), static_cast<QWidget *>(&m_editor->form1())}) {
        // Only the minimized flag is cleared, so a maximized window stays maximized.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
    }
    m_editor->form1().activateWindow();
}
