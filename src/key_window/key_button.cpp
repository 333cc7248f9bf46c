// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/key_button.h"

#include "assist/echo/spoken_text.h"
#include "core/letter_case.h"
#include "core/stand_in.h"

namespace {

// A key is a few characters wide; laying out more than this on every paint only costs time.
constexpr qsizetype ShownCharacters = 64;

} // namespace

KeyButton::Face KeyButton::faceOf(const KeyLabel &label)
{
    QString shown = label.text().left(ShownCharacters);
    if (shown.size() < label.text().size() && shown.back().isHighSurrogate())
        shown.chop(1);
    // Only what the key can show is looked at: a label whose first characters show nothing would look
    // blank, whatever follows them. An RTF document shows its source.
    if (!label.isRtf() && StandIn::isAllInvisible(shown))
        return {StandIn::withStandIns(shown), true};
    return {shown, false};
}

KeyButton::KeyButton(QWidget *parent)
    : PushButton(QString(), parent)
{
    setAccessibleName(QStringLiteral("leere Taste"));
}

void KeyButton::setLabel(const KeyLabel &label)
{
    m_label = label;
    // The name first: changing the text tells a screen reader that the name changed, and it must hear
    // the new one.
    const QString spoken = spokenText(label.text(), label.isRtf());
    const QString name = spoken.isEmpty() ? QStringLiteral("leere Taste") : spoken;
    if (name != accessibleName())
        setAccessibleName(name);
    describe();

    Face face = faceOf(label);
    setTextDimmed(face.standIns);
    setText(face.text.replace(u'&', QStringLiteral("&&")));
    emit labelChanged();
}

void KeyButton::setDescription(const QString &description)
{
    m_description = description;
    describe();
}

void KeyButton::describe()
{
    // A capital sounds like its small letter: the description says which it is.
    const QString description = LetterCase::isLoneCapital(accessibleName())
                                    ? LetterCase::capitalWord() + QStringLiteral(", ") + m_description
                                    : m_description;
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}
