// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

/// The two questions about a letter's case that the keys, the suggestions, the echo and bench/entry all
/// ask, answered here once: in which state of the Shift lock a key types a character, and when a text is
/// spoken as a capital letter.
namespace LetterCase {

/// The state of the Shift lock in which a key types a character.
enum class ShiftLock { Either, On, Off };

/// Shift maps every key label with CaseMapping, so a character needs the lock on where it is the capital
/// of such a pair ("Ü" of "ü"), off where it is the small letter, and either way where Shift leaves it as
/// it is: ß, ẞ, µ, ﬁ, digits, marks.
ShiftLock shiftLockFor(char32_t character);

/// Whether a text is a single capital letter ("M", "Ü", "ẞ"), which a synthesiser says like its small
/// letter, so it is spoken with capitalWord() before it. A word in capitals is no letter.
bool isLoneCapital(QStringView text);

/// What is said before a lone capital.
QString capitalWord();

} // namespace LetterCase
