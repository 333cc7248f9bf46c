// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/paragraph_heights.h"

#include "editor_window/document_characters.h"

#include <QTextDocument>

#include <algorithm>
#include <cmath>

ParagraphHeights::ParagraphHeights(const QTextDocument *document)
    : m_document(document)
{}

void ParagraphHeights::estimateFor(qreal margin, qreal lineHeight, qreal charactersPerLine)
{
    m_margin = margin;
    m_unitsPerCharacter = std::max<qint64>(1, qRound64(UnitsPerPixel * lineHeight / charactersPerLine));
    m_unitsPerBlock = std::max<qint64>(1, qRound64(UnitsPerPixel * lineHeight / 2));
}

// Paragraphs start on whole pixels. Heights add up in fractions, and estimates of paragraphs above move a
// paragraph by fractions as they are replaced; text on whole pixels is drawn the same wherever it moves,
// and a changed line is repainted without touching the lines beside it.
qreal ParagraphHeights::yOf(qint64 units) const
{
    return std::floor(m_margin + qreal(units) / UnitsPerPixel);
}

qint64 ParagraphHeights::estimatedUnits(int length) const
{
    return m_unitsPerCharacter * length + m_unitsPerBlock;
}

// The line count that the document keeps for each block is 1 + the difference between the block's real
// height and its estimate; the document sums it for all blocks before any block, in its own tree. The sums
// wrap around like unsigned numbers, which keeps negative differences right.
qint64 ParagraphHeights::slotTopUnits(const QTextBlock &block) const
{
    const int number = block.blockNumber();
    const auto corrections =
        static_cast<qint32>(static_cast<quint32>(block.firstLineNumber()) - static_cast<quint32>(number));
    return m_unitsPerCharacter * block.position() + m_unitsPerBlock * number + corrections;
}

qint64 ParagraphHeights::slotHeightUnits(const QTextBlock &block) const
{
    return slotHeightUnits(block, block.length());
}

qint64 ParagraphHeights::slotHeightUnits(const QTextBlock &block, int length) const
{
    return estimatedUnits(length) + static_cast<qint32>(block.lineCount() - 1);
}

qint64 ParagraphHeights::totalUnits() const
{
    const int blocks = m_document->blockCount();
    const auto corrections =
        static_cast<qint32>(static_cast<quint32>(m_document->lineCount()) - static_cast<quint32>(blocks));
    return m_unitsPerCharacter * DocumentCharacters::length(m_document) + m_unitsPerBlock * blocks + corrections;
}

void ParagraphHeights::setSlotHeightUnits(QTextBlock block, qint64 units) const
{
    const auto stored = static_cast<int>(static_cast<qint32>(1 + units - estimatedUnits(block.length())));
    if (block.lineCount() != stored)
        block.setLineCount(stored);
}

void ParagraphHeights::forget(QTextBlock block)
{
    if (block.lineCount() != 1)
        block.setLineCount(1);
}

int ParagraphHeights::positionAfterEdit(int position, int from, int removed, int added)
{
    if (from >= position)
        return position;
    if (from + removed <= position)
        return position + added - removed;
    return from;
}

void ParagraphHeights::noteEdit(int from, int removed, int added)
{
    // A block may go with the edit: keep where it began instead.
    for (Found &found : m_found) {
        found.block = QTextBlock();
        if (found.position >= 0)
            found.position = positionAfterEdit(found.position, from, removed, added);
    }
}

QTextBlock ParagraphHeights::blockAt(qreal y) const
{
    const qint64 units = qint64(std::floor((y - m_margin) * UnitsPerPixel));
    const auto holds = [&](const QTextBlock &block) {
        const qint64 top = slotTopUnits(block);
        return yOf(top) <= y && y < yOf(top + slotHeightUnits(block));
    };
    // Usually one of the paragraphs found lately, also after an edit: the view rarely moves while typing, and
    // the search below costs a hundred lookups in a document of many paragraphs. Each click asks for two, the
    // one at the view's top and the one painted.
    for (auto found = m_found.begin(); found != m_found.end(); ++found) {
        if (!found->block.isValid() && found->position >= 0)
            found->block = m_document->findBlock(found->position);
        if (found->block.isValid() && holds(found->block)) {
            std::rotate(m_found.begin(), found, found + 1);
            return m_found.front().block;
        }
    }
    // The tops grow with the block number: search for the last block whose top is not below y.
    int low = 0;
    int high = m_document->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (slotTopUnits(m_document->findBlockByNumber(middle)) <= units)
            low = middle;
        else
            high = middle - 1;
    }
    // Tops are on whole pixels, up to a pixel above the exact ones: the next block may start at y already.
    QTextBlock found = m_document->findBlockByNumber(low);
    const QTextBlock next = found.next();
    if (next.isValid() && yOf(slotTopUnits(next)) <= y)
        found = next;
    // The one asked for longest ago makes room.
    std::rotate(m_found.begin(), m_found.end() - 1, m_found.end());
    m_found.front() = {found, found.position()};
    return found;
}
