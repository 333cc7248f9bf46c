// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/rtf/rtf_character_format.h"

#include <string_view>

namespace Rtf {

/// What the control words and symbols the reader acts on mean; every other one is ignored.
enum class Keyword {
    Unknown,
    SkipDestination,
    FontTable,
    ColorTable,
    DocumentCodePage,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkipCount,
    Unicode,
    Paragraph,
    ParagraphDefaults,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstLineIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineSpacingMultiple,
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
    /// The code page a DocumentCodePage keyword names.
    quint16 codePage = 0;
};

KeywordInfo lookUpKeyword(std::string_view word);
/// What a control symbol, a backslash and one character that is not a letter, means.
KeywordInfo lookUpSymbol(char16_t symbol);

} // namespace Rtf
