// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor_window/paragraph_heights.h"
#include "editor_window/paragraph_lines.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>

/// The editor's document layout: paragraphs with their formats (alignment, left and right margins,
/// first-line indent, space before and after, line spacing) placed as QTextEdit's own layout places
/// them, but laid out only when they are shown or asked about, as QPlainTextEdit does.
///
/// ParagraphHeights places every paragraph on the page, estimated until it is laid out; ParagraphLines
/// breaks a paragraph into lines and places them; EditedLines finds which lines an edit changed. This class
/// lays out what is shown or asked about, paints it, keeps the width of the widest line, and tells the view
/// what to repaint and how large the document is. An edit lays out again only the paragraphs it touched and
/// asks to repaint only the lines that changed.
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
    static int positionAfterEdit(int position, int from, int removed, int added)
    {
        return ParagraphHeights::positionAfterEdit(position, from, removed, added);
    }

    /// Tells the scroll bars at once of a size they have not heard of yet, instead of once the event under way
    /// is over.
    void reportSize();

    /// The top of a paragraph's slot (the space above it included), as the layout places it now, on a whole
    /// pixel.
    qreal blockTop(const QTextBlock &block) const;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    ParagraphLines::Page currentPage() const;
    void adoptPage(const ParagraphLines::Page &page);
    void forgetAllLayouts();
    static void resetSlot(QTextBlock block);

    static bool isLaidOut(const QTextBlock &block);
    qreal gapAbove(const QTextBlock &block) const;
    void layoutBlock(const QTextBlock &block) const;
    void ensureLaidOut(const QTextBlock &block) const;
    QPointF linesOrigin(const QTextBlock &block, qint64 slotTop) const;
    qreal widthFor(int widestLine) const;
    void noteWidth(QTextBlock block) const;
    void findWidestBlock() const;
    void scheduleSizeChange() const;
    void emitSizeChangeIfPending();

    QRectF changedLinesAfterEdit(const QTextBlock &block, int editStart, int removed, int added);
    bool refreshSlotOfLaidOutBlock(const QTextBlock &block);

    ParagraphLines::Page m_page;
    QFont m_font;
    ParagraphHeights m_heights;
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
    // Where the last edit ended: the paragraph written in.
    int m_lastEditEnd = -1;
};
