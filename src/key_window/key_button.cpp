#include "key_window/key_button.h"

namespace {

// A key is a few characters wide; laying out more than this on every paint only costs time.
constexpr qsizetype ShownCharacters = 64;

} // namespace

KeyButton::KeyButton(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
}

void KeyButton::setLabel(const QString &label)
{
    m_label = label;
    QString shown = label.left(ShownCharacters);
    if (shown.size() < label.size() && shown.back().isHighSurrogate())
        shown.chop(1);
    setText(shown.replace(u'&', QStringLiteral("&&")));
}
