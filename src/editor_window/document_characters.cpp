// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/document_characters.h"

#include "core/grapheme_boundaries.h"
#include "editor_window/paragraph_lines.h"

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
// Lines up to this length are searched for the stops around a click; a longer one takes the toolkit's stop.
constexpr int LongestLineSearched = 20'000;

struct ParagraphPiece
{
    QString text;
    int start = 0;
};

ParagraphPiece pieceAround(const QTextDocument *document, int position)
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

bool isBoundary(const QTextDocument *document, int position)
{
    const ParagraphPiece piece = pieceAround(document, position);
    return GraphemeBoundaries::isBoundary(piece.text, position - piece.start);
}

int next(const QTextDocument *document, int position)
{
    const ParagraphPiece piece = pieceAround(document, position);
    if (position - piece.start >= piece.text.size())
        return position + 1;
    return piece.start + int(GraphemeBoundaries::next(piece.text, position - piece.start));
}

int previous(const QTextDocument *document, int position)
{
    const ParagraphPiece piece = pieceAround(document, position);
    // A piece starts at the position only at the paragraph's start.
    if (position == piece.start)
        return position - 1;
    return piece.start + int(GraphemeBoundaries::previous(piece.text, position - piece.start));
}

int caretStopAt(const QTextBlock &block, const QTextLine &line, qreal x)
{
    // The toolkit's answer is right for text of single code units. Beside a character of several (a flag,
    // an emoji with a skin tone) it can lie inside that character or characters beyond it.
    const QTextDocument *document = block.document();
    const int paragraph = block.position();
    const int toolkitStop = line.xToCursor(x);
    const auto startOfCharacter = [&](int position) {
        position += paragraph;
        return (isBoundary(document, position) ? position : previous(document, position)) - paragraph;
    };
    const int start = line.textStart();
    const int end = start + line.textLength();
    const QTextLayout *layout = block.layout();
    // Elsewhere the toolkit's stop, moved to the start of the character it lies in: without its shaping kept,
    // each question where a stop lies would shape a paragraph of megabytes anew, and other alignments or
    // right-to-left text do not place stops in their order.
    if (!layout->cacheEnabled() || !ParagraphLines::textFlowsFromLeft(layout->textOption()) ||
        line.textLength() > LongestLineSearched || x <= line.cursorToX(start) || x >= line.cursorToX(end))
        return startOfCharacter(toolkitStop);
    const QString text = lineText(block, line);
    if (!hasSurrogates(text) || !ParagraphLines::allLeftToRight(text))
        return startOfCharacter(toolkitStop);
    // On a line that runs from the left, stops lie further right the further on they are: bisect for the
    // two around x, and take the nearer end of the character between them.
    int before = start;
    int after = end;
    while (after - before > 1) {
        const int middle = before + (after - before) / 2;
        (line.cursorToX(middle) <= x ? before : after) = middle;
    }
    const int characterStart = startOfCharacter(before);
    const int characterEnd = std::min(next(document, paragraph + characterStart) - paragraph, end);
    return x - line.cursorToX(characterStart) <= line.cursorToX(characterEnd) - x ? characterStart : characterEnd;
}

} // namespace DocumentCharacters
