// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextOption>

#include <array>

class QTextLayout;
class QTextLine;

/// The editor's document layout: paragraphs with their formats (alignment, left and right margins,
/// first-line indent, space before and after, line spacing) placed as QTextEdit's own layout places
/// them, but laid out only when they are shown or asked about, as QPlainTextEdit does.
///
/// Every paragraph has a slot on the page: the space above it and its lines. A slot not yet laid out
/// has an estimated height, a linear function of its length, so that the top of any paragraph is that
/// function of its position and number plus the sum of the corrections of the paragraphs laid out
/// above it. The document keeps that sum for us: each block's line count (QTextBlock::setLineCount) holds
/// 1 + its correction, and the document adds them up in its block tree, so a paragraph's top is found in
/// logarithmic time and new paragraphs need no work at all. An edit lays out again only the paragraphs
/// it touched and asks to repaint only the lines that changed.
class LazyDocumentLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT
    // QWidgetTextControl sets the caret's width through this property.
    Q_PROPERTY(int cursorWidth READ cursorWidth WRITE setCursorWidth)

public:
    explicit LazyDocumentLayout(QTextDocument *document);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    /// The paragraph's lines, laid out if they were not: the top left is the origin of its QTextLayout.
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    /// How tall the view is. When a paragraph far from what is shown is laid out, because the caret went
    /// there, so are the paragraphs a view scrolled to it would show above it: estimated, they would move it
    /// once shown.
    void setViewHeight(int height) { m_viewHeight = height; }

    int cursorWidth() const { return m_cursorWidth; }
    void setCursorWidth(int width) { m_cursorWidth = width; }

    /// The paragraph whose slot holds this height of the document (the first or last one beyond the ends),
    /// found without laying anything out.
    QTextBlock blockAt(qreal y) const;
    /// Where a position that marks the start of a paragraph lies after an edit: in place if the edit is at or
    /// after it, moved along if the edit ends before it, at the edit if the edit took it away.
    static int positionAfterEdit(int position, int from, int removed, int added);

    /// Tells the scroll bars at once of a size they have not heard of yet, instead of once the event under way
    /// is over.
    void reportSize();

    /// The top of a paragraph's slot (the space above it included), as the layout places it now, on a whole
    /// pixel.
    qreal blockTop(const QTextBlock &block) const;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // Heights are counted in sixteenths of a pixel: whole numbers, so that the estimate of a run of
    // paragraphs is exactly the sum of theirs.
    static constexpr int UnitsPerPixel = 16;

    struct Settings
    {
        qreal pageWidth = 0;
        qreal margin = 0;
        QFont font;
        QTextOption option;
        qreal dpiScale = 1;
        bool operator==(const Settings &other) const;
    };
    Settings currentSettings() const;
    void adoptSettings(const Settings &settings);
    void forgetAllLayouts();

    qreal yOf(qint64 units) const;
    qint64 estimatedUnits(int length) const;
    qint64 slotTopUnits(const QTextBlock &block) const;
    qint64 slotHeightUnits(const QTextBlock &block) const;
    qint64 totalUnits() const;
    void setSlotHeightUnits(QTextBlock block, qint64 units) const;
    void resetSlot(QTextBlock block) const;

    bool isLaidOut(const QTextBlock &block) const;
    qreal gapAbove(const QTextBlock &block, const QTextBlockFormat &format) const;
    qreal placeLines(QTextLayout *layout, const QTextBlockFormat &format) const;
    void layoutBlock(const QTextBlock &block) const;
    void ensureLaidOut(const QTextBlock &block) const;
    QPointF linesOrigin(const QTextBlock &block, qint64 slotTop) const;
    qreal widthFor(int widestLine) const;
    void noteWidth(QTextBlock block) const;
    void findWidestBlock() const;
    void scheduleSizeChange() const;
    void emitSizeChangeIfPending();

    QRectF changedLinesAfterEdit(const QTextBlock &block, int editStart, int removed, int added);
    /// Where a click at x (from the paragraph's left) on one of its lines puts the caret, in the paragraph.
    int caretStopAt(const QTextBlock &block, const QTextLine &line, qreal x) const;
    qreal unchangedLeftOf(const QTextBlock &block, int lineIndex, int editStart) const;
    bool refreshSlotOfLaidOutBlock(const QTextBlock &block);

    Settings m_settings;
    qint64 m_unitsPerCharacter = 1;
    qint64 m_unitsPerBlock = 1;
    int m_cursorWidth = 1;
    int m_viewHeight = 0;
    int m_blockCount = 1;
    // No line is wider (0: none is wider than the page); the widest may be narrower by less than a step of
    // the document's width.
    mutable int m_widestLine = 0;
    // Where the block with the widest line begins (no cursor: each one costs every edit of the document).
    mutable int m_widestBlock = 0;
    mutable QSizeF m_reportedSize;
    mutable bool m_sizeChangePending = false;
    // The paragraphs found last, the latest first; each kept through edits by where it begins (-1 before the
    // first search).
    struct Found
    {
        QTextBlock block;
        int position = -1;
    };
    mutable std::array<Found, 2> m_found;
    // Where the last edit ended: the paragraph written in.
    int m_lastEditEnd = -1;
};
