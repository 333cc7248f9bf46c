#pragma once

#include <memory>

class Form1;
class RichTextSurface;

/// Owns the editor window for the whole run. The key window asks it for the document; once the user
/// has closed the editor, the next request opens a fresh editor with an empty document, so a key click
/// never types into a document nobody can see.
class EditorWindowHost
{
public:
    EditorWindowHost();
    ~EditorWindowHost();
    EditorWindowHost(const EditorWindowHost &) = delete;
    EditorWindowHost &operator=(const EditorWindowHost &) = delete;

    /// The current editor window, which may be closed.
    Form1 &form1() const { return *m_form1; }
    /// The document of an open editor window, reopening the window when it was closed.
    RichTextSurface &RichTextBox1();

private:
    std::unique_ptr<Form1> m_form1;
};
