// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/rtf/rtf_run_builder.h"

namespace Rtf {

class ColorTable;
class FontTable;
struct KeywordInfo;
struct Token;

/// Which of a run's fonts shows: the plain one (\f, \fs) or the associated one (\af, \afs) that
/// \hich, \dbch and \rtlch text uses.
enum class CharacterClass : quint8 { Low, High, DoubleByte };

/// Character properties as a group of the document states them; -1 means "not stated", so the base format
/// shows. The reader keeps one for each open group; control words change it, and text takes the run format
/// it resolves to against the document's font and colour tables.
struct CharacterState
{
    int font = -1;
    int size = -1; // half-points
    int associatedFont = -1;
    int associatedSize = -1;
    int color = -1;
    int highlight = -1;
    int shading = -1;
    int characterBackground = -1;
    CharacterEffects effects;
    bool hidden = false;
    CharacterClass characterClass = CharacterClass::Low;
    bool rightToLeft = false;

    /// Applies a control word that states a character property: fonts, sizes, colours, backgrounds, effects,
    /// hidden text, the class of text and its direction, or \plain. Returns false, leaving the state alone,
    /// for any other word.
    bool apply(const KeywordInfo &keyword, const Token &token);

    /// The font that text in this state shows: the associated one where it applies, resolved against the table.
    int shownFont(const FontTable &fonts) const;
    /// The format that text in this state shows.
    RunFormat runFormat(const FontTable &fonts, const ColorTable &colors) const;

    bool operator==(const CharacterState &) const = default;

private:
    bool usesAssociatedFont() const { return rightToLeft || characterClass != CharacterClass::Low; }
};

} // namespace Rtf
