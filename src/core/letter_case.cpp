// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/letter_case.h"

#include "core/case_mapping.h"

#include <QChar>
#include <QList>

namespace LetterCase {

ShiftLock shiftLockFor(char32_t character)
{
    if (CaseMapping::toLower(character) != character)
        return ShiftLock::On;
    if (CaseMapping::toUpper(character) != character)
        return ShiftLock::Off;
    return ShiftLock::Either;
}

bool isLoneCapital(QStringView text)
{
    // At most two UTF-16 units make one character; anything longer is no single letter.
    if (text.size() > 2)
        return false;
    const QList<uint> characters = text.toUcs4();
    if (characters.size() != 1)
        return false;
    const QChar::Category category = QChar::category(characters.front());
    return category == QChar::Letter_Uppercase || category == QChar::Letter_Titlecase;
}

QString capitalWord()
{
    return QStringLiteral("Großbuchstabe");
}

} // namespace LetterCase
