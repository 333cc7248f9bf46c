// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>

class EditorWindowHost;
class QWidget;

// How the program hangs together: Startup owns the two top-level windows for the whole run. The
// EditorWindowHost owns the editor window Form1 with its document RichTextBox1. Form2, the key window,
// owns the keys, their labels and its state (PendingCaption, ShiftState); the editor window only knows it
// as the window it shows when it loads, made by a factory that main() passes in. A click on a key reaches
// the document like this: the button group Command1 calls Form2::keyClicked with the key's index; unless
// a reassignment is pending, the handler asks the host for RichTextBox1 and writes the label through the
// RichTextSurface operations, which insert it at the editor's caret. Neither window owns the other;
// closing the editor only hides it, and any click in the key window brings it back with its document.
// The program ends when both are closed.

/// The running program: both windows, the key window shown first, then the editor.
class Startup
{
public:
    /// Makes the key window, which works on the editor that the host holds.
    using KeyWindowFactory = std::function<std::unique_ptr<QWidget>(EditorWindowHost &editor)>;

    explicit Startup(const KeyWindowFactory &makeKeyWindow);
    ~Startup();
    Startup(const Startup &) = delete;
    Startup &operator=(const Startup &) = delete;

    /// Shows the key window, then the editor window.
    void show();

    EditorWindowHost &editor() const { return *m_editor; }
    QWidget &keyWindow() const { return *m_keyWindow; }

private:
    std::unique_ptr<EditorWindowHost> m_editor;
    std::unique_ptr<QWidget> m_keyWindow;
};
