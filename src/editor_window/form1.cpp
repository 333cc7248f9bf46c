// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/form1.h"

#include "core/twips.h"
#include "editor_window/document_watch.h"
#include "editor_window/rich_text_box.h"
#include "platform/accessible_window.h"

Form1::Form1(QWidget *parent)
    : QWidget(parent)
    , RichTextBox1(new RichTextBox(this))
    , m_watch(new DocumentWatch(*RichTextBox1))
{
    describeWindow(this, QStringLiteral("Textfenster, der Text, in den die Tasten der Bildschirmtastatur schreiben"));
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // The window's client area; the text area keeps its design size when the window is resized.
    setGeometry(twipsRect(1875, 345, 7260, 3960));
    RichTextBox1->setGeometry(twipsRect(0, 0, 7215, 3975));
}

RichTextSurface &Form1::surface() const
{
    return *RichTextBox1;
}
