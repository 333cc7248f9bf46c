// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/return_key_face.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

namespace {

constexpr double ArrowPointSize = 15.75;
constexpr char32_t ReturnArrow = 0x21B5;
constexpr char16_t SymbolReturnArrow = 0xBF; // the arrow's code in the Symbol font's own encoding
const QString SymbolFamily = QStringLiteral("Symbol");

bool hasSymbolEncodedSymbolFont()
{
    // Only the real Symbol font maps 0xBF to the arrow; look-alikes with Unicode tables have ¿ there,
    // and font substitution would silently hand us one, so ask for the family by exact name.
    const QStringList families = QFontDatabase::families(QFontDatabase::Symbol);
    return families.contains(SymbolFamily, Qt::CaseInsensitive);
}

QFont fontWithArrow()
{
    QFont preferred = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    preferred.setPointSizeF(ArrowPointSize);
    if (QFontMetricsF(preferred).inFontUcs4(ReturnArrow))
        return preferred;
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        QFont candidate(family);
        candidate.setPointSizeF(ArrowPointSize);
        if (QFontInfo(candidate).family() == family && QFontMetricsF(candidate).inFontUcs4(ReturnArrow))
            return candidate;
    }
    return preferred;
}

} // namespace

ReturnKeyFace returnKeyFace()
{
    if (hasSymbolEncodedSymbolFont()) {
        QFont symbol(SymbolFamily);
        symbol.setPointSizeF(ArrowPointSize);
        return {symbol, QString(QChar(SymbolReturnArrow))};
    }
    return {fontWithArrow(), QString(QChar(char16_t(ReturnArrow)))};
}
