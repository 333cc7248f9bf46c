// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/document_characters.h"

#include "core/grapheme_boundaries.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace DocumentCharacters {

namespace {

constexpr int PieceBefore = 1024;
constexpr int PieceAfter = 64;
// Paragraphs up to this length are read whole, which in a document of megabytes is cheaper than asking a
// cursor for a range: that looks up every piece of the range in the whole document's tree, and placing it
// asks the layout where the caret would stand.
constexpr int ShortParagraph = 4096;

struct ParagraphPiece
{
    QString text;
    int start = 0;
};

ParagraphPiece pieceAround(QTextDocument *document, int position)
{
    const QTextBlock block = document->findBlock(position);
    const int start = std::max(block.position(), position - PieceBefore);
    const int end = std::min(block.position() + block.length() - 1, position + PieceAfter);
    return {paragraphText(document, start, end), start};
}

} // namespace

QString paragraphText(const QTextDocument *document, int from, int to)
{
    if (to <= from)
        return {};
    const QTextBlock block = document->findBlock(from);
    if (block.length() <= ShortParagraph)
        return block.text().mid(from - block.position(), to - from);
    QTextCursor range(block);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    return range.selectedText();
}

QString lineText(const QTextBlock &block, const QTextLine &line)
{
    const int start = block.position() + line.textStart();
    return paragraphText(block.document(), start, start + line.textLength());
}

bool hasSurrogates(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar character) { return character.isSurrogate(); });
}

int length(const QTextDocument *document)
{
    const QTextBlock last = document->lastBlock();
    return last.position() + last.length();
}

bool isBoundary(QTextDocument *document, int position)
{
    const ParagraphPiece piece = pieceAround(document, position);
    return GraphemeBoundaries::isBoundary(piece.text, position - piece.start);
}

int next(QTextDocument *document, int position)
{
    const ParagraphPiece piece = pieceAround(document, position);
    if (position - piece.start >= piece.text.size())
        return position + 1;
    return piece.start + int(GraphemeBoundaries::next(piece.text, position - piece.start));
}

int previous(QTextDocument *document, int position)
{
    const ParagraphPiece piece = pieceAround(document, position);
    // A piece starts at the position only at the paragraph's start.
    if (position == piece.start)
        return position - 1;
    return piece.start + int(GraphemeBoundaries::previous(piece.text, position - piece.start));
}

} // namespace DocumentCharacters
