// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/typing_clicks.h"

int typingClicks(QStringView text, bool shiftLock)
{
    int clicks = 0;
    for (const QChar character : text) {
        const bool hasCase = character.isUpper() || character.isLower();
        if (hasCase && character.isUpper() != shiftLock) {
            shiftLock = !shiftLock;
            ++clicks;
        }
        ++clicks;
    }
    return clicks;
}
