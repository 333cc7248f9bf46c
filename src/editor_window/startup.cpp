// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/startup.h"

#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"

#include <QWidget>

// m_editor is declared before m_keyWindow, so the host exists when the factory receives it; on
// destruction the key window goes first.
Startup::Startup(const KeyWindowFactory &makeKeyWindow)
    : m_editor(std::make_unique<EditorWindowHost>())
    , m_keyWindow(makeKeyWindow(*m_editor))
{}

// Defined here, where EditorWindowHost is a complete type, so the unique_ptr can delete it.
Startup::~Startup() = default;

void Startup::show()
{
    m_keyWindow->show();
    m_editor->form1().show();
}
