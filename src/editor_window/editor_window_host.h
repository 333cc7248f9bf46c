// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <memory>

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
    /// Shows the editor again if the user closed it, leaving the focus where it is. Every action of the
    /// key window begins here, so this also tells aboutToAct().
    void bringBack();
    /// The editor's document, its window brought back first.
    RichTextSurface &RichTextBox1();

signals:
    /// The key window is about to act on the document: sent each time it brings the editor back or asks
    /// for the document, before it changes anything there.
    void aboutToAct();

private:
    const std::unique_ptr<Form1> m_form1;
};
