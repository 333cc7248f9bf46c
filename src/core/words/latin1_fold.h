// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>

/// Case folding for comparing words without case: a character's lower case where it has one of the same
/// length, umlauts and ß as they are ("Ä" folds to "ä", never to "a"; "ß" stays "ß").
namespace Latin1Fold {

inline char16_t fold(char16_t character)
{
    if (character < 0x80)
        return (character >= u'A' && character <= u'Z') ? char16_t(character + 32) : character;
    if (character < 0x100)
        return (character >= 0xC0 && character <= 0xDE && character != 0xD7) ? char16_t(character + 32) : character;
    return QChar::toLower(character);
}

} // namespace Latin1Fold
