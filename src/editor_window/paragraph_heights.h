// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTextBlock>

#include <array>

class QTextDocument;

/// Where the editor's lazy layout puts each paragraph on the page, whether it is laid out or not.
///
/// Every paragraph has a slot: the space above it and its lines. A slot not laid out yet has an estimated
/// height, a linear function of its length, so that the top of any paragraph is that function of its position
/// and number plus the sum of the corrections of the paragraphs laid out above it. The document keeps that
/// sum: each block's line count (QTextBlock::setLineCount) holds 1 + its correction, and the document adds
/// them up in its block tree, so a paragraph's top is found in logarithmic time and new paragraphs need no
/// work at all.
class ParagraphHeights
{
public:
    // Heights are counted in sixteenths of a pixel: whole numbers, so that the estimate of a run of
    // paragraphs is exactly the sum of theirs.
    static constexpr int UnitsPerPixel = 16;

    explicit ParagraphHeights(const QTextDocument *document);

    /// Estimates from now on: half a line for a paragraph and a line for every line's worth of characters.
    /// Paragraphs start below the document's margin.
    void estimateFor(qreal margin, qreal lineHeight, qreal charactersPerLine);

    /// The height on the page of a number of units from the top of the first slot, on a whole pixel.
    qreal yOf(qint64 units) const;
    qint64 estimatedUnits(int length) const;
    qint64 slotTopUnits(const QTextBlock &block) const;
    qint64 slotHeightUnits(const QTextBlock &block) const;
    /// The slot's height while the block was this long: an edit keeps the correction until it is laid out.
    qint64 slotHeightUnits(const QTextBlock &block, int length) const;
    /// All slots together.
    qint64 totalUnits() const;
    /// The slot's height once laid out.
    void setSlotHeightUnits(QTextBlock block, qint64 units) const;
    /// The slot's height estimated again.
    static void forget(QTextBlock block);

    /// The paragraph whose slot holds this height of the page (the first or last one beyond the ends),
    /// found without laying anything out.
    QTextBlock blockAt(qreal y) const;
    /// Keeps the paragraphs found lately through an edit.
    void noteEdit(int from, int removed, int added);

    /// Where a position that marks the start of a paragraph lies after an edit: in place if the edit is at or
    /// after it, moved along if the edit ends before it, at the edit if the edit took it away.
    static int positionAfterEdit(int position, int from, int removed, int added);

private:
    const QTextDocument *m_document;
    qreal m_margin = 0;
    qint64 m_unitsPerCharacter = 1;
    qint64 m_unitsPerBlock = 1;
    // The paragraphs found last, the latest first; each kept through edits by where it begins (-1 before the
    // first search).
    struct Found
    {
        QTextBlock block;
        int position = -1;
    };
    mutable std::array<Found, 2> m_found;
};
