// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/typing_clicks.h"

#include "core/letter_case.h"

#include <QChar>

int typingClicks(QStringView text, bool shiftLock)
{
    int clicks = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        char32_t character = text[at].unicode();
        // A character beyond the basic plane is one key's label, typed with one click.
        if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[at], text[at + 1]);
            ++at;
        }
        const LetterCase::ShiftLock wanted = LetterCase::shiftLockFor(character);
        if (wanted != LetterCase::ShiftLock::Either && (wanted == LetterCase::ShiftLock::On) != shiftLock) {
            shiftLock = !shiftLock;
            ++clicks;
        }
        ++clicks;
    }
    return clicks;
}
