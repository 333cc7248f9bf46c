// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// The name the Unicode standard gives a character, as character tables show it: "LATIN SMALL LETTER
/// E WITH ACUTE". Empty where the standard gives none: control characters, unassigned and private-use
/// code points, surrogates and anything beyond U+10FFFF.
QString unicodeName(char32_t codePoint);
