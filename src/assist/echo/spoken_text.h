// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// What a screen reader says for a text that a key types: the text itself, or for a text that is an RTF
/// document (isRtf) the plain text that document types. A lone punctuation mark or symbol is said by its
/// German name ("Komma"), text that shows nothing in German words ("Leerzeichen", "Zeilenumbruch"), and
/// a long text only by its beginning, so even a huge label costs little to speak. Empty when the text
/// types nothing.
QString spokenText(const QString &text, bool isRtf);

/// The same for plain text as it stands, also when it looks like an RTF document.
QString spokenPlainText(const QString &text);
