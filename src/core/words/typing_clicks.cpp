// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/typing_clicks.h"

int typingClicks(QStringView text, bool shiftLock)
{
    int clicks = 0;
    for (const QChar character : text) {
        // Shift changes only letters with a partner of the other case: ß stays ß.
        const bool hasCase = character.toUpper() != character.toLower();
        if (hasCase && character.isUpper() != shiftLock) {
            shiftLock = !shiftLock;
            ++clicks;
        }
        ++clicks;
    }
    return clicks;
}
