// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/spoken_text.h"

#include "core/rtf/rtf_reader.h"
#include "core/unicode_name.h"
#include "key_window/key_label.h"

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
    case U' ':
        return QStringLiteral("Leerzeichen");
    case 0xA0:
        return QStringLiteral("geschütztes Leerzeichen");
    case U'\t':
        return QStringLiteral("Tabulator");
    case U'\n':
    case U'\r':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return QStringLiteral("Zeilenumbruch");
    case 0xAD:
        return QStringLiteral("bedingter Trennstrich");
    default:
        break;
    }
    const QString name = unicodeName(character);
    return name.isEmpty() ? QStringLiteral("Steuerzeichen") : name;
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

} // namespace

QString spokenText(const KeyLabel &label)
{
    bool cut = false;
    QString typed = label.isRtf() ? plainTextOfRtf(label.text(), cut) : label.text();
    if (typed.size() > SpokenCharacters) {
        typed.truncate(SpokenCharacters);
        if (typed.back().isHighSurrogate())
            typed.chop(1);
        cut = true;
    }
    const QList<uint> characters = typed.toUcs4();
    if (std::all_of(characters.begin(), characters.end(), [](uint c) { return showsNothing(c); })) {
        if (!typed.isEmpty())
            return invisibleInWords(typed);
        return cut ? Ellipsis : QString();
    }
    return cut ? typed + Ellipsis : typed;
}
