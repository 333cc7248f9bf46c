#pragma once

#include <memory>

class Clipboard;
class EditorWindowHost;
class FontChooser;
class Form2;

/// The running program: the editor window and the key window, shown in that order of creation, the
/// key window first. Both are top-level windows that neither owns the other.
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
