// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/case_mapping.h"

#include <unicode/uchar.h>

#include <array>
#include <memory>

namespace {

using SimpleMapping = UChar32 (*)(UChar32);

// The mapped character, or the original where the mapping changes the width in UTF-16 or the partner
// does not map back.
UChar32 reversiblyMapped(UChar32 original, SimpleMapping forward, SimpleMapping backward)
{
    const UChar32 mapped = forward(original);
    const bool keepsWidth = QChar::requiresSurrogates(mapped) == QChar::requiresSurrogates(original);
    return keepsWidth && backward(mapped) == original ? mapped : original;
}

// The result of reversiblyMapped() for every character of the basic plane, worked out once on first use:
// labels are long and a lookup costs far less than two trips through ICU for each character.
using PlaneTable = std::array<char16_t, 0x10000>;

std::unique_ptr<PlaneTable> makePlaneTable(SimpleMapping forward, SimpleMapping backward)
{
    auto table = std::make_unique<PlaneTable>();
    for (char32_t character = 0; character < 0x10000; ++character) {
        (*table)[character] = QChar::isSurrogate(character)
                                  ? char16_t(character)
                                  : char16_t(reversiblyMapped(UChar32(character), forward, backward));
    }
    return table;
}

QString mapReversibly(QStringView text, const PlaneTable &plane, SimpleMapping forward, SimpleMapping backward)
{
    // No character changes its width, so the result is as long as the text.
    QString result(text.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    const char16_t *in = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = in[i];
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(in[i + 1]);
        if (!pair) {
            // A lone surrogate is no character: the table keeps it as it is.
            out[i] = plane[unit];
            continue;
        }
        const char32_t mapped =
            char32_t(reversiblyMapped(UChar32(QChar::surrogateToUcs4(unit, in[i + 1])), forward, backward));
        out[i] = QChar::highSurrogate(mapped);
        out[i + 1] = QChar::lowSurrogate(mapped);
        ++i;
    }
    return result;
}

const PlaneTable &upperPlane()
{
    static const std::unique_ptr<PlaneTable> plane = makePlaneTable(u_toupper, u_tolower);
    return *plane;
}

const PlaneTable &lowerPlane()
{
    static const std::unique_ptr<PlaneTable> plane = makePlaneTable(u_tolower, u_toupper);
    return *plane;
}

char32_t mapCharacter(char32_t character, const PlaneTable &plane, SimpleMapping forward, SimpleMapping backward)
{
    if (character < plane.size())
        return plane[character];
    if (character > QChar::LastValidCodePoint)
        return character;
    return char32_t(reversiblyMapped(UChar32(character), forward, backward));
}

} // namespace

namespace CaseMapping {

QString toUpper(QStringView text)
{
    return mapReversibly(text, upperPlane(), u_toupper, u_tolower);
}

QString toLower(QStringView text)
{
    return mapReversibly(text, lowerPlane(), u_tolower, u_toupper);
}

char32_t toUpper(char32_t character)
{
    return mapCharacter(character, upperPlane(), u_toupper, u_tolower);
}

char32_t toLower(char32_t character)
{
    return mapCharacter(character, lowerPlane(), u_tolower, u_toupper);
}

} // namespace CaseMapping
