// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assist/echo/echo_text.h"

#include "assist/echo/spoken_text.h"
#include "core/letter_case.h"

#include <QStringList>

namespace {

// A text as the key that types it is named, but a lone capital says that it is one: it sounds like its
// small letter.
QString inWords(const QString &text)
{
    if (LetterCase::isLoneCapital(text))
        return LetterCase::capitalWord() + u' ' + text;
    // Spaces at the ends are no words; a text of nothing but spaces is said in words anyway.
    return spokenPlainText(text).trimmed();
}

// The text's beginning stands for all of it: the words say where it was cut.
QString beginningInWords(const QString &beginning, qsizetype length)
{
    if (beginning.size() >= length)
        return inWords(beginning);
    QString words = spokenPlainText(beginning).trimmed();
    if (!words.endsWith(u'…'))
        words += u'…';
    return words;
}

} // namespace

QString echoText(const DocumentChange &change, EchoKind kind)
{
    if (kind == EchoKind::Formatted)
        return {};
    QStringList parts;
    if (change.insertedLength > 0) {
        parts << (kind == EchoKind::Pasted ? QStringLiteral("%1 Zeichen eingefügt").arg(change.insertedLength)
                                           : beginningInWords(change.inserted, change.insertedLength));
    }
    if (change.removedLength > 0) {
        parts << (change.removedKnown
                      ? QStringLiteral("%1 gelöscht").arg(beginningInWords(change.removed, change.removedLength))
                      : QStringLiteral("%1 Zeichen gelöscht").arg(change.removedLength));
    }
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}
