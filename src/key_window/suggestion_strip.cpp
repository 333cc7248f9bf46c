// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/suggestion_strip.h"
#include "key_window/keyboard_scale.h"

#include "core/twips.h"
#include "key_window/push_button.h"

namespace {

constexpr qsizetype ShownCharacters = 64;

} // namespace

SuggestionStrip::SuggestionStrip(QWidget *window)
    : QObject(window)
    , m_window(window)
{}

void SuggestionStrip::setShown(bool shown)
{
    if (shown == isShown())
        return;
    for (int slot = 0; slot < SlotCount; ++slot) {
        PushButton *&button = m_buttons[size_t(slot)];
        if (!shown) {
            // Later: the button may be the one whose click is running.
            button->hide();
            button->deleteLater();
            button = nullptr;
            continue;
        }
        button = new PushButton(QString(), m_window);
        button->setObjectName(QStringLiteral("suggestion%1").arg(slot + 1));
        placeDesigned(button, twipsRect(120 + slot * (1635 + 105), 3600, 1635, 495));
        connect(button, &PushButton::clicked, this, [this, slot] { emit chosen(slot); });
        showWord(slot);
        button->show();
    }
}

void SuggestionStrip::setWords(const QStringList &words)
{
    const QStringList previous = m_words;
    m_words = words.mid(0, SlotCount);
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (previous.value(slot) != m_words.value(slot))
            showWord(slot);
    }
}

void SuggestionStrip::showWord(int slot)
{
    PushButton *button = m_buttons[size_t(slot)];
    if (!button)
        return;
    const QString word = m_words.value(slot);
    // The name first: a screen reader hears the name change, and the text change that follows repaints.
    // Spoken texts carry no colon and no typographic quotes.
    if (word.isEmpty()) {
        button->setAccessibleName(QStringLiteral("Kein Vorschlag"));
        button->setAccessibleDescription(QStringLiteral("Vorschlag %1, leer").arg(slot + 1));
    } else {
        button->setAccessibleName(word);
        button->setAccessibleDescription(
            QStringLiteral("Vorschlag %1, schreibt %2 und ein Leerzeichen").arg(slot + 1).arg(word));
    }
    // A button is a word wide; like a key, it lays out no more than its first characters.
    QString shown = word.left(ShownCharacters);
    if (shown.size() < word.size() && shown.back().isHighSurrogate())
        shown.chop(1);
    if (shown.size() < word.size())
        shown += u'…';
    button->setText(shown.replace(u'&', QStringLiteral("&&")));
    button->setEnabled(!word.isEmpty());
}
