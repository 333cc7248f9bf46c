// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// What a German synthesiser should say for one character, so that a key labelled "," is heard as
/// "Komma" rather than as a pause, and the character list describes "ÿ" as "y mit Trema". The names
/// are CLDR's German text-to-speech names, a few of our own where CLDR has none or one a listener
/// would not expect, and for a letter with accents its letter and accents.
namespace CharacterNames {

/// The German name of a character: "Komma", "Eurozeichen", "y mit Trema", "Großbuchstabe Y mit Trema",
/// "Leerzeichen". Empty for a plain letter or digit, which is said as itself, and for a character that
/// has no German name.
QString german(char32_t character);

/// How the character list describes a character: its German name, a plain letter or digit as itself
/// ("a", "Großbuchstabe A", "7"), a control character as "Steuerzeichen", and Unicode's English name
/// only where there is no German one. Empty for a code point that has no name at all.
QString describe(char32_t character);

} // namespace CharacterNames
