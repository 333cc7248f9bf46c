// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

/// Case mapping for key labels. It works code point by code point with the simple (one-to-one)
/// mappings and changes a character only where the partner maps back to it, so a label never changes
/// its length, never loses a character, and upper then lower case restores every lower-case label.
/// ß, µ, ς and the like have no such partner and stay as they are.
namespace CaseMapping {

QString toUpper(QStringView text);
QString toLower(QStringView text);

/// The same for one character: what Shift makes of it on a key.
char32_t toUpper(char32_t character);
char32_t toLower(char32_t character);

} // namespace CaseMapping
