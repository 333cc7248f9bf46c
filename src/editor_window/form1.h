// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class DocumentWatch;
class RichTextBox;
class RichTextSurface;

/// The editor window: one rich-text document, filling the window as designed. It knows nothing of the
/// key window; the key window reaches its document through the surface operations. Closing it hides it:
/// the document stays for the whole run.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

    RichTextBox *richTextBox() const { return RichTextBox1; }
    RichTextSurface &surface() const;
    /// How others watch the document: its changes, its caret, its text.
    DocumentWatch &watch() const { return *m_watch; }

private:
    RichTextBox *const RichTextBox1;
    DocumentWatch *const m_watch;
};
