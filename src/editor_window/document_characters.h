// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QTextBlock;
class QTextDocument;
class QTextLine;

/// Characters of a document as a person sees them: the caret never stops inside one, and the delete keys
/// take one whole. ICU's rules decide (see GraphemeBoundaries), read on a piece of the paragraph around the
/// position, enough before it for a long run of flag halves, which pair from its start, without copying a
/// paragraph of megabytes.
namespace DocumentCharacters {

/// The document's length, as QTextDocument::characterCount() counts it (the closing paragraph break
/// included), read from its last paragraph. characterCount() sums the document's tree of pieces down one
/// side, and in a document of megabytes each step of that walk misses the processor's cache; the few
/// paragraphs on the way to the last one stay in it, as each edit and line count passes them.
int length(const QTextDocument *document);

/// Whether a position lies between two characters; a paragraph's ends always do.
bool isBoundary(const QTextDocument *document, int position);

/// Where the character after the position ends; the paragraph break counts as a character of its own.
int next(const QTextDocument *document, int position);

/// Where the character before the position begins; the paragraph break counts as a character of its own.
int previous(const QTextDocument *document, int position);

/// The text between two positions of one paragraph. A short paragraph is read whole and cut; a long one
/// (it may be megabytes) from the document's pieces, as its own text would be a copy of it.
QString paragraphText(const QTextDocument *document, int from, int to);

/// The text of one laid-out line of a paragraph.
QString lineText(const QTextBlock &block, const QTextLine &line);

/// Whether the text holds a character of several code units (a flag, most emoji), beside which the
/// toolkit's hit testing goes wrong.
bool hasSurrogates(QStringView text);

/// Where a click at x (as QTextLine::xToCursor takes it) on a laid-out line of a paragraph puts the caret,
/// counted from the paragraph's start: never inside a character, at the nearer of its ends.
int caretStopAt(const QTextBlock &block, const QTextLine &line, qreal x);

} // namespace DocumentCharacters
