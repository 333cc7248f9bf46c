// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QTextDocument;

/// Characters of a document as a person sees them: the caret never stops inside one, and the delete keys
/// take one whole. ICU's rules decide (see GraphemeBoundaries), read on a piece of the paragraph around the
/// position, enough before it for a long run of flag halves, which pair from its start, without copying a
/// paragraph of megabytes.
namespace DocumentCharacters {

/// Whether a position lies between two characters; a paragraph's ends always do.
bool isBoundary(QTextDocument *document, int position);

/// Where the character after the position ends; the paragraph break counts as a character of its own.
int next(QTextDocument *document, int position);

/// Where the character before the position begins; the paragraph break counts as a character of its own.
int previous(QTextDocument *document, int position);

/// The text between two positions of one paragraph, read from the document's pieces: the paragraph may be
/// megabytes long, and its own text would be a copy of it.
QString paragraphText(QTextDocument *document, int from, int to);

} // namespace DocumentCharacters
