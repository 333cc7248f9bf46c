#include "editor_window/editor_window_host.h"

#include "editor_window/form1.h"

EditorWindowHost::EditorWindowHost()
    : m_form1(std::make_unique<Form1>())
{}

EditorWindowHost::~EditorWindowHost() = default;

RichTextSurface &EditorWindowHost::RichTextBox1()
{
    if (m_form1->isClosed()) {
        m_form1 = std::make_unique<Form1>();
        m_form1->show();
    }
    return m_form1->surface();
}
