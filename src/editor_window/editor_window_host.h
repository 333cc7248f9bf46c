// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <memory>

class DocumentWatch;
class Form1;
class RichTextSurface;

/// Owns the one editor window for the whole run. Closing the editor only hides it, so its document,
/// formats, caret and selection stay as they were; the key window brings it back with the next click on
/// any of its buttons and then acts there, so a click never types into a document nobody can see.
class EditorWindowHost : public QObject
{
    Q_OBJECT

public:
    EditorWindowHost();
    ~EditorWindowHost() override;

    Form1 &form1() const { return *m_form1; }
    /// Shows the editor again if the user closed it, leaving the focus where it is. The key window calls
    /// it once at the start of every click, before it acts.
    void bringBack();
    /// Brings the editor back and in front of the other windows, leaving the focus where it is: a key
    /// window that fills the screen would otherwise hide it for good.
    void bringToFront();
    /// The editor's document, for the operations the key window performs on it.
    RichTextSurface &RichTextBox1() const;
    /// The one way to watch the document: changes, caret moves, reads of its text.
    DocumentWatch &watch() const;

private:
    const std::unique_ptr<Form1> m_form1;
};
