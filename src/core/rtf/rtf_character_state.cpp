// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_character_state.h"

#include "core/rtf/rtf_color_table.h"
#include "core/rtf/rtf_font_table.h"
#include "core/rtf/rtf_keywords.h"
#include "core/rtf/rtf_tokenizer.h"

namespace Rtf {

namespace {

// Word's own limit, 1638 pt; a font of a billion points would make every glyph cache explode.
constexpr int MaxHalfPoints = 3276;
// \up and \dn without a number raise or lower by 3 pt.
constexpr int DefaultRaiseHalfPoints = 6;
// A point is 20 twips, so a quarter point is 5: \expnd2 becomes 10 twips.
constexpr int TwipsPerQuarterPoint = 5;

// A bare word or any nonzero parameter switches the effect on, and only an explicit 0 switches it
// off: \b and \b2 give 1, \b0 gives 0.
qint8 toggle(const Token &token)
{
    return !token.hasParameter || token.parameter != 0 ? 1 : 0;
}

// Up or down by the given half-points, within Word's own limit.
qint16 raisedBy(const Token &token, int sign)
{
    // The bound is applied before the sign, so a negative parameter turns the direction round:
    // \dn-4 gives +4 and raises the text.
    const int halfPoints = token.hasParameter ? token.parameter : DefaultRaiseHalfPoints;
    return static_cast<qint16>(sign * qBound(-MaxRaiseHalfPoints, halfPoints, MaxRaiseHalfPoints));
}

qint16 letterSpacing(int twips)
{
    // Both bounds fit in qint16, so the narrowing cast keeps the value.
    return static_cast<qint16>(qBound(-MaxLetterSpacingTwips, twips, MaxLetterSpacingTwips));
}

} // namespace

// Each word handled here overwrites exactly one field, or all of them for \plain, so the last word
// stated wins; an unknown word returns false before anything changes.
bool CharacterState::apply(const KeywordInfo &keyword, const Token &token)
{
    // A missing parameter counts as 0: for \f and \cf that is index 0, for the backgrounds the
    // automatic entry, and for \fs and \afs "not stated" (-1).
    const int parameter = token.hasParameter ? token.parameter : 0;
    switch (keyword.keyword) {
    // \plain resets every field, including the hidden flag, the class of text and its direction,
    // not just the effects.
    case Keyword::Plain:
        *this = CharacterState{};
        return true;
    case Keyword::Bold:
        effects.bold = toggle(token);
        return true;
    case Keyword::Italic:
        effects.italic = toggle(token);
        return true;
    case Keyword::Underline:
        // The keyword's entry names the kind of underline, so every underline word shares this
        // case; a 0 parameter removes any kind, not only its own.
        effects.underline = static_cast<qint8>(toggle(token) ? keyword.underline : Underline::None);
        return true;
    case Keyword::UnderlineNone:
        effects.underline = static_cast<qint8>(Underline::None);
        return true;
    case Keyword::Strike:
        effects.strike = toggle(token);
        return true;
    case Keyword::DoubleStrike:
        effects.doubleStrike = toggle(token);
        return true;
    case Keyword::Superscript:
        // Superscript and subscript share one field, so \super0 also ends a subscript set earlier.
        effects.verticalAlignment = toggle(token) ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        return true;
    case Keyword::Subscript:
        effects.verticalAlignment = toggle(token) ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        return true;
    case Keyword::NoSuperscriptOrSubscript:
        effects.verticalAlignment = QTextCharFormat::AlignNormal;
        return true;
    case Keyword::Up:
        effects.raise = raisedBy(token, 1);
        return true;
    case Keyword::Down:
        effects.raise = raisedBy(token, -1);
        return true;
    case Keyword::Caps:
        effects.caps = toggle(token);
        return true;
    case Keyword::SmallCaps:
        effects.smallCaps = toggle(token);
        return true;
    case Keyword::Highlight:
        // Negative indices clamp to 0, the automatic entry, which runFormat treats as no
        // background.
        highlight = qMax(0, parameter);
        return true;
    case Keyword::Shading:
        shading = qMax(0, parameter);
        return true;
    case Keyword::CharacterBackground:
        characterBackground = qMax(0, parameter);
        return true;
    case Keyword::ExpandQuarterPoints:
        // The parameter is bounded first so that multiplying by 5 cannot overflow int, then
        // bounded again: \expnd8000 gives 40000 twips, stored as 31680.
        effects.letterSpacing =
            letterSpacing(qBound(-MaxLetterSpacingTwips, parameter, MaxLetterSpacingTwips) * TwipsPerQuarterPoint);
        return true;
    case Keyword::ExpandTwips:
        effects.letterSpacing = letterSpacing(parameter);
        return true;
    case Keyword::Hidden:
        hidden = toggle(token);
        return true;
    case Keyword::FontSize:
        // Zero or negative sizes mean "not stated"; large ones clamp: \fs5000 gives 3276.
        size = parameter > 0 ? qMin(parameter, MaxHalfPoints) : -1;
        return true;
    case Keyword::AssociatedFontSize:
        associatedSize = parameter > 0 ? qMin(parameter, MaxHalfPoints) : -1;
        return true;
    case Keyword::Font:
        // Kept as given; only shownFont passes the index to the font table.
        font = parameter;
        return true;
    case Keyword::AssociatedFont:
        associatedFont = parameter;
        return true;
    case Keyword::Color:
        // Kept unchecked; runFormat drops it unless the colour table has a real colour there.
        color = parameter;
        return true;
    case Keyword::LowAnsi:
        // These only choose which of the two font and size pairs shows; both pairs stay stored, so
        // switching back restores the plain font.
        characterClass = CharacterClass::Low;
        return true;
    case Keyword::HighAnsi:
        characterClass = CharacterClass::High;
        return true;
    case Keyword::DoubleByte:
        characterClass = CharacterClass::DoubleByte;
        return true;
    case Keyword::RightToLeft:
        rightToLeft = true;
        return true;
    case Keyword::LeftToRight:
        rightToLeft = false;
        return true;
    default:
        return false;
    }
}

int CharacterState::shownFont(const FontTable &fonts) const
{
    // High, double-byte and right-to-left text shows \af only when one was stated; with \af at -1
    // it falls back to \f.
    return fonts.resolve(usesAssociatedFont() && associatedFont >= 0 ? associatedFont : font);
}

RunFormat CharacterState::runFormat(const FontTable &fonts, const ColorTable &colors) const
{
    RunFormat format;
    format.font = shownFont(fonts);
    // Chosen on its own, so the associated font can show at the plain size; when \fs was never
    // stated either, -1 passes through.
    format.size = usesAssociatedFont() && associatedSize > 0 ? associatedSize : size;
    format.effects = effects;
    // Colour 0 is the document's automatic colour.
    if (color > 0 && colors.hasColor(color))
        format.color = color;
    // A background in the automatic colour, or in one the table lacks, is no background.
    const auto background = [&colors](int index) {
        // -1 (not stated) and 0 (automatic) pass through; a positive index the table lacks or
        // holds as automatic becomes 0: \highlight7 against a five-entry table gives 0.
        return index > 0 && !colors.hasColor(index) ? 0 : index;
    };
    format.highlight = background(highlight);
    format.shading = background(shading);
    format.characterBackground = background(characterBackground);
    return format;
}

} // namespace Rtf
