#pragma once

#include <memory>

class Clipboard;
class EditorWindowHost;
class FontChooser;
class Form2;

// How the program hangs together: Startup owns the two top-level windows for the whole run. The
// EditorWindowHost owns the editor window Form1 with its document RichTextBox1, and replaces a closed
// editor by a fresh one when the document is needed again. Form2, the key window, owns the keys, their
// labels and its state (PendingCaption, ShiftState). A click on a key reaches the document like this:
// the button group Command1 calls Form2::keyClicked with the key's index; unless a reassignment is
// pending, the handler asks the host for RichTextBox1 and writes the label through the RichTextSurface
// operations, which insert it at the editor's caret. Neither window owns the other; the program ends
// when both are closed.

/// The running program: both windows, the key window shown first, then the editor.
class Startup
{
public:
    Startup(Clipboard &clipboard, FontChooser &fontChooser);
    ~Startup();
    Startup(const Startup &) = delete;
    Startup &operator=(const Startup &) = delete;

    /// Shows the key window, then the editor window.
    void show();

    EditorWindowHost &editor() const { return *m_editor; }
    Form2 &form2() const { return *m_form2; }

private:
    std::unique_ptr<EditorWindowHost> m_editor;
    std::unique_ptr<Form2> m_form2;
};
