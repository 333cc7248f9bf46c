// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/character_names.h"

#include "core/cldr_name_table.h"
#include "core/letter_case.h"
#include "core/unicode_name.h"

#include <QStringList>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

struct OwnName
{
    char32_t character;
    const char16_t *name;
};

// Our own names, looked at before CLDR's: where CLDR's name is not the one a German listener expects
// for the key or the list entry, and where CLDR 41 has no German name for a character of Windows-1252
// or for an accent that letters carry. Sorted by character.
constexpr OwnName OwnNames[] = {
    {U'\t', u"Tabulator"},
    {U' ', u"Leerzeichen"},
    {U'"', u"gerades Anführungszeichen"}, // none in CLDR 41
    {U'#', u"Raute"},                     // CLDR: "Doppelkreuz"; German keyboards call it Raute
    {U'(', u"öffnende runde Klammer"},    // none in CLDR 41, which names only the closing one
    {U'-', u"Bindestrich"},               // CLDR: "Bindestrich-Minus", the code point's two roles at once
    {U'<', u"Kleiner-als-Zeichen"},       // CLDR: "kleiner als", which runs into the words around it
    {U'>', u"Größer-als-Zeichen"},        // as "<"
    {0x00A0, u"geschütztes Leerzeichen"},
    {0x00A4, u"Währungszeichen"}, // CLDR: "Unbekannte Währung"
    {0x00A6, u"unterbrochener senkrechter Strich"},
    {0x00AA, u"weibliches Ordinalzeichen"},
    {0x00AD, u"bedingter Trennstrich"},
    {0x00AE, u"eingetragene Marke"}, // CLDR: "Registered-Trademark", English
    {0x00AF, u"Makron"},
    {0x00B0, u"Grad"}, // CLDR 41: "Grad Alkohol"
    {0x00B8, u"Cedille"},
    {0x00BA, u"männliches Ordinalzeichen"},
    {0x00BC, u"ein Viertel"},
    {0x00BD, u"ein Halb"},
    {0x00BE, u"drei Viertel"},
    {0x00C6, u"Großbuchstabe AE-Ligatur"},
    {0x00D0, u"Großbuchstabe Eth"},
    {0x00D8, u"Großbuchstabe O mit Schrägstrich"},
    {0x00DE, u"Großbuchstabe Thorn"},
    {0x00DF, u"scharfes s"},
    {0x00E6, u"ae-Ligatur"},
    {0x00F0, u"eth"},
    {0x00F8, u"o mit Schrägstrich"},
    {0x00FE, u"thorn"},
    {0x0152, u"Großbuchstabe OE-Ligatur"},
    {0x0153, u"oe-Ligatur"},
    {0x0192, u"f mit Haken"},
    {0x02C6, u"Zirkumflex"},
    {0x02C7, u"Hatschek"},
    {0x02D8, u"Brevis"},
    {0x02D9, u"Überpunkt"},
    {0x02DA, u"Ring"},
    {0x02DB, u"Ogonek"},
    {0x02DC, u"Tilde"},
    {0x02DD, u"doppelter Akut"},
    {0x2039, u"nach links weisendes einfaches Guillemet"},
    {0x203A, u"nach rechts weisendes einfaches Guillemet"},
    {0x20AC, u"Eurozeichen"}, // CLDR: "Euro", the currency rather than its sign
    {0xFFFD, u"Ersatzzeichen"},
};
static_assert(std::is_sorted(std::begin(OwnNames), std::end(OwnNames),
                             [](const OwnName &a, const OwnName &b) { return a.character < b.character; }));

// The accents a letter can carry, each by the spacing character that bears the accent's name.
struct Accent
{
    char32_t mark;
    char32_t spacing;
};
constexpr Accent Accents[] = {
    {0x0300, U'`'},   {0x0301, 0x00B4}, {0x0302, U'^'},   {0x0303, U'~'},   {0x0304, 0x00AF},
    {0x0306, 0x02D8}, {0x0307, 0x02D9}, {0x0308, 0x00A8}, {0x030A, 0x02DA}, {0x030B, 0x02DD},
    {0x030C, 0x02C7}, {0x0327, 0x00B8}, {0x0328, 0x02DB},
};

std::optional<QString> ownName(char32_t character)
{
    const auto *found =
        std::lower_bound(std::begin(OwnNames), std::end(OwnNames), character,
                         [](const OwnName &entry, char32_t wanted) { return entry.character < wanted; });
    if (found == std::end(OwnNames) || found->character != character)
        return std::nullopt;
    return QString::fromUtf16(found->name);
}

QString cldrName(char32_t character)
{
    const CldrNameTable &table = cldrGermanNames;
    const char32_t *end = table.codePoints + table.size;
    const char32_t *found = std::lower_bound(table.codePoints, end, character);
    if (found == end || *found != character)
        return {};
    const auto index = static_cast<std::size_t>(found - table.codePoints);
    const std::uint32_t start = index == 0 ? 0 : table.ends[index - 1];
    return QString::fromUtf8(table.text + start, static_cast<qsizetype>(table.ends[index] - start));
}

bool isPlainLetter(char32_t character)
{
    return (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
}

QString plainLetter(char32_t character)
{
    const QString letter = QString(QChar(char16_t(character)));
    return LetterCase::isLoneCapital(letter) ? LetterCase::capitalWord() + u' ' + letter : letter;
}

// A Latin letter with accents, by its letter and the accents' names: "y mit Trema", "Großbuchstabe A mit
// Ring und Akut". Empty unless the character decomposes into such a letter and accents we can name.
QString letterWithAccents(char32_t character)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *decomposer = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString parts;
    if (U_FAILURE(status) || !decomposer->getDecomposition(static_cast<UChar32>(character), parts))
        return {};
    const auto base = static_cast<char32_t>(parts.char32At(0));
    // A letter with no accent (the Kelvin sign is a K) is said as that letter.
    if (!isPlainLetter(base) || parts.countChar32() < 2)
        return {};
    QStringList accents;
    for (int32_t at = parts.moveIndex32(0, 1); at < parts.length(); at = parts.moveIndex32(at, 1)) {
        const auto mark = static_cast<char32_t>(parts.char32At(at));
        const auto *accent = std::find_if(std::begin(Accents), std::end(Accents),
                                          [mark](const Accent &known) { return known.mark == mark; });
        if (accent == std::end(Accents))
            return {};
        accents << CharacterNames::german(accent->spacing);
    }
    return plainLetter(base) + QStringLiteral(" mit ") + accents.join(QStringLiteral(" und "));
}

} // namespace

namespace CharacterNames {

QString german(char32_t character)
{
    if (std::optional<QString> own = ownName(character))
        return *own;
    if (QString name = cldrName(character); !name.isEmpty())
        return name;
    return letterWithAccents(character);
}

QString describe(char32_t character)
{
    if (QString name = german(character); !name.isEmpty())
        return name;
    if (isPlainLetter(character) || (character >= U'0' && character <= U'9'))
        return plainLetter(character);
    if (QChar::category(character) == QChar::Other_Control)
        return QStringLiteral("Steuerzeichen");
    return unicodeName(character);
}

} // namespace CharacterNames
