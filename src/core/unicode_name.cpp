// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/unicode_name.h"

#include <unicode/uchar.h>

QString unicodeName(char32_t codePoint)
{
    if (codePoint > 0x10FFFF)
        return {};
    // The longest name in Unicode 15 has 88 characters.
    char buffer[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_charName(static_cast<UChar32>(codePoint), U_UNICODE_CHAR_NAME, buffer, sizeof buffer, &status);
    if (U_FAILURE(status) || length <= 0)
        return {};
    return QString::fromLatin1(buffer, length);
}
