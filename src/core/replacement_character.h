// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

/// An ICU to-Unicode callback: unmappable and illegal bytes become U+FFFD, where ICU's own substitute is
/// U+001A for some single-byte tables. The program's converters and the build tool that writes the
/// Windows-1252 table share it, so both decode a byte alike.
inline void substituteReplacementCharacter(const void *, UConverterToUnicodeArgs *args, const char *, int32_t,
                                           UConverterCallbackReason reason, UErrorCode *status)
{
    if (reason > UCNV_IRREGULAR)
        return;
    *status = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, status);
}
