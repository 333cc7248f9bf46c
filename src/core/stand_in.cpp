// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/stand_in.h"

#include <QChar>

namespace {

constexpr char32_t ControlPicturesBase = 0x2400; // ␀ is U+2400, ␟ is U+241F
constexpr char32_t DeletePicture = 0x2421;       // ␡
// The open box, the usual sign for a space in print and in word processors.
constexpr char32_t OpenBox = 0x2423; // ␣
// The shouldered open box, ISO/IEC 9995-7's sign for the no-break space.
constexpr char32_t ShoulderedOpenBox = 0x237D; // ⍽
constexpr char32_t NewlinePicture = 0x2424;    // ␤
// Where a line breaks at a soft hyphen, it shows as a hyphen.
constexpr char32_t Hyphen = 0x2010;       // ‐
constexpr char32_t DottedSquare = 0x2B1A; // ⬚

// Format characters that are drawn: they carry the digits that follow them (Unicode's
// Prepended_Concatenation_Mark).
bool isPrependedConcatenationMark(char32_t character)
{
    return (character >= 0x0600 && character <= 0x0605) || character == 0x06DD || character == 0x070F ||
           character == 0x0890 || character == 0x0891 || character == 0x08E2 || character == 0x110BD ||
           character == 0x110CD;
}

// Calls `visit` with each code point of `text`, a lone surrogate as itself, until it returns false.
template<typename Visit> bool everyCodePoint(QStringView text, Visit visit)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        char32_t character = text[at].unicode();
        if (QChar::isHighSurrogate(character) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[at], text[at + 1]);
            ++at;
        }
        if (!visit(character))
            return false;
    }
    return true;
}

} // namespace

namespace StandIn {

bool isInvisible(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Separator_Space:
        // The Ogham space mark is a line, drawn like a dash.
        return character != 0x1680;
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
        return true;
    case QChar::Other_Format:
        return !isPrependedConcatenationMark(character);
    default:
        return false;
    }
}

char32_t standInFor(char32_t character)
{
    if (!isInvisible(character))
        return character;
    if (character < 0x20)
        return ControlPicturesBase + character;
    switch (character) {
    case 0x20:
        return OpenBox;
    case 0x7F:
        return DeletePicture;
    case 0x85:   // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return NewlinePicture;
    case 0xA0:   // no-break space
    case 0x2007: // figure space, which does not break either
    case 0x202F: // narrow no-break space
        return ShoulderedOpenBox;
    case 0xAD:
        return Hyphen;
    default:
        break;
    }
    switch (QChar::category(character)) {
    case QChar::Separator_Space:
        return OpenBox;
    case QChar::Other_Control:
        // The other C1 controls: in a single-byte code page they are the codes it leaves undefined, which
        // the character list shows as the replacement character.
        return QChar::ReplacementCharacter;
    default:
        return DottedSquare;
    }
}

bool isAllInvisible(QStringView text)
{
    return !text.isEmpty() && everyCodePoint(text, [](char32_t character) { return isInvisible(character); });
}

QString withStandIns(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    everyCodePoint(text, [&shown](char32_t character) {
        shown += QChar::fromUcs4(standInFor(character));
        return true;
    });
    return shown;
}

} // namespace StandIn
