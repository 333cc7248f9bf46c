// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assist/echo/spoken_text.h"

#include "core/character_names.h"
#include "core/rtf/rtf_reader.h"

#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Nobody listens to more of a label than this; the rest is left unsaid.
constexpr qsizetype SpokenCharacters = 100;
constexpr qsizetype SpokenInvisibleCharacters = 8;
// An RTF label is read only this far: far enough for the text of any font and colour table before it.
constexpr qsizetype ReadRtfCharacters = 64 * 1024;

const QString Ellipsis = QStringLiteral("…");

QString plainTextOfRtf(const QString &rtf, bool &cut)
{
    cut = rtf.size() > ReadRtfCharacters;
    QTextDocument scratch;
    QTextCursor cursor(&scratch);
    Rtf::insertDocument(cursor, QStringView(rtf).left(ReadRtfCharacters));
    QString text = scratch.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

bool showsNothing(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

QString wordFor(char32_t character)
{
    switch (character) {
    case U'\n':
    case U'\r':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return QStringLiteral("Zeilenumbruch");
    default:
        break;
    }
    const QString name = CharacterNames::describe(character);
    return name.isEmpty() ? QStringLiteral("Steuerzeichen") : name;
}

// A lone punctuation mark or symbol reaches a synthesiser as a pause or not at all: it is said by its
// German name. Letters and digits are said as they are.
bool saidByName(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
        return false;
    default:
        return true;
    }
}

// A text of nothing but spaces, breaks and control characters, said one character after the other.
QString invisibleInWords(QStringView text)
{
    QStringList words;
    const QList<uint> characters = text.toUcs4();
    for (qsizetype at = 0; at < characters.size(); ++at) {
        if (words.size() == SpokenInvisibleCharacters) {
            words << Ellipsis;
            break;
        }
        // CR LF is one line break.
        if (characters[at] == U'\r' && at + 1 < characters.size() && characters[at + 1] == U'\n')
            ++at;
        words << wordFor(characters[at]);
    }
    return words.join(QStringLiteral(", "));
}

QString spokenForm(QString typed, bool cut)
{
    if (typed.size() > SpokenCharacters) {
        typed.truncate(SpokenCharacters);
        if (typed.back().isHighSurrogate())
            typed.chop(1);
        cut = true;
    }
    const QList<uint> characters = typed.toUcs4();
    if (characters.size() == 1 && !cut && saidByName(characters[0])) {
        if (QString name = CharacterNames::german(characters[0]); !name.isEmpty())
            return name;
    }
    if (std::all_of(characters.begin(), characters.end(), [](uint c) { return showsNothing(c); })) {
        if (!typed.isEmpty())
            return invisibleInWords(typed);
        return cut ? Ellipsis : QString();
    }
    return cut ? typed + Ellipsis : typed;
}

} // namespace

QString spokenText(const QString &text, bool isRtf)
{
    bool cut = false;
    QString typed = isRtf ? plainTextOfRtf(text, cut) : text;
    return spokenForm(std::move(typed), cut);
}

QString spokenPlainText(const QString &text)
{
    return spokenForm(text, false);
}
