// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

/// CLDR's German text-to-speech names of single characters, made at build time by
/// tools/character_name_builder: the code points in rising order, and for each the end of its name in
/// one block of UTF-8 text, where the name before it ends.
struct CldrNameTable
{
    const char32_t *codePoints;
    const std::uint32_t *ends;
    const char *text;
    std::size_t size;
};

extern const CldrNameTable cldrGermanNames;
