// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/word_case.h"

#include <algorithm>

namespace {

QChar upper(QChar character)
{
    // Simple case mapping keeps the length; a character without a capital of its own stays.
    return character.isSurrogate() ? character : character.toUpper();
}

} // namespace

QString writtenAs(QStringView spelling, QStringView typed, bool sentenceStart, bool shiftLock)
{
    QString result = spelling.toString();
    if (result.isEmpty())
        return result;
    const auto typedCapitals = std::count_if(typed.begin(), typed.end(), [](QChar c) { return c.isUpper(); });
    if (shiftLock && typedCapitals >= 2) {
        for (QChar &character : result)
            character = upper(character);
        return result;
    }
    if (sentenceStart)
        result[0] = upper(result[0]);
    for (qsizetype index = 0; index < std::min(typed.size(), result.size()); ++index) {
        if (typed[index].isUpper())
            result[index] = upper(result[index]);
    }
    return result;
}
