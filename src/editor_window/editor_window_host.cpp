// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/editor_window_host.h"

#include "editor_window/form1.h"

EditorWindowHost::EditorWindowHost()
    : m_form1(std::make_unique<Form1>())
{}

EditorWindowHost::~EditorWindowHost() = default;

void EditorWindowHost::bringBack()
{
    if (m_form1->isVisible())
        return;
    // The person is working in the key window: the editor comes back without taking its focus, so the
    // next click, Tab or screen reader announcement continues there.
    m_form1->setAttribute(Qt::WA_ShowWithoutActivating);
    m_form1->show();
    m_form1->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

RichTextSurface &EditorWindowHost::RichTextBox1() const
{
    return m_form1->surface();
}

DocumentWatch &EditorWindowHost::watch() const
{
    return m_form1->watch();
}

void EditorWindowHost::bringToFront()
{
    bringBack();
    m_form1->raise();
}
