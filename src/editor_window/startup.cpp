#include "editor_window/startup.h"

#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "key_window/form2.h"

Startup::Startup(Clipboard &clipboard, FontChooser &fontChooser)
    : m_editor(std::make_unique<EditorWindowHost>())
    , m_form2(std::make_unique<Form2>(*m_editor, clipboard, fontChooser))
{}

Startup::~Startup() = default;

void Startup::show()
{
    m_form2->show();
    m_editor->form1().show();
}
