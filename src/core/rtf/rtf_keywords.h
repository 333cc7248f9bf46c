// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/rtf/rtf_character_format.h"

#include <string_view>

namespace Rtf {

/// The control words the reader acts on; every other word is ignored.
enum class Keyword {
    Unknown,
    SkipDestination,
    FontTable,
    ColorTable,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkipCount,
    Unicode,
    Paragraph,
    Line,
    Tab,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    DoubleStrike,
    Superscript,
    Subscript,
    NoSuperscriptOrSubscript,
    Up,
    Down,
    Caps,
    SmallCaps,
    Highlight,
    Shading,
    CharacterBackground,
    ExpandQuarterPoints,
    ExpandTwips,
    Hidden,
    FontSize,
    Font,
    Color,
    AssociatedFont,
    AssociatedFontSize,
    LowAnsi,
    HighAnsi,
    DoubleByte,
    RightToLeft,
    LeftToRight,
    Charset,
    FontCodePage,
    Red,
    Green,
    Blue,
    Character,
};

struct KeywordInfo
{
    Keyword keyword = Keyword::Unknown;
    /// The character a Character keyword stands for.
    char16_t character = 0;
    /// The kind of underline an Underline keyword switches on.
    Underline underline = Underline::None;
};

KeywordInfo lookUpKeyword(std::string_view word);

} // namespace Rtf
