// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/lazy_document_layout.h"

#include "editor_window/document_characters.h"
#include "editor_window/edited_lines.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Far enough to cover any viewport: what QTextEdit repaints when told "from here down".
constexpr qreal Far = 1e9;
constexpr int CachedParagraphLength = 20'000;
// How many steps of widening make up a page (see documentSize).
constexpr qreal WidthSteps = 4;
constexpr int UnitsPerPixel = ParagraphHeights::UnitsPerPixel;

// A space in every hundred characters or more: lines break about as the height estimate assumes.
bool breaksLikeWords(const QTextBlock &block)
{
    constexpr qsizetype LongestLikelyWord = 100;
    const QString text = block.text();
    return text.count(QLatin1Char(' ')) * LongestLikelyWord >= text.size();
}

// The selections of the paint context as ranges of one paragraph.
QList<QTextLayout::FormatRange> selectionsIn(const QTextBlock &block, const QTextLayout &layout,
                                             const QAbstractTextDocumentLayout::PaintContext &context)
{
    QList<QTextLayout::FormatRange> ranges;
    const int start = block.position();
    const int length = block.length();
    for (const QAbstractTextDocumentLayout::Selection &selection : context.selections) {
        const int from = selection.cursor.selectionStart() - start;
        const int to = selection.cursor.selectionEnd() - start;
        if (from < length && to > 0 && to > from) {
            ranges.append({from, to - from, selection.format});
        } else if (!selection.cursor.hasSelection() && selection.format.hasProperty(QTextFormat::FullWidthSelection) &&
                   block.contains(selection.cursor.position())) {
            const QTextLine line = layout.lineForTextPosition(selection.cursor.position() - start);
            QTextLayout::FormatRange range{line.textStart(), line.textLength(), selection.format};
            if (range.start + range.length == length - 1)
                ++range.length;
            ranges.append(range);
        }
    }
    return ranges;
}

bool samePage(const ParagraphLines::Page &one, const ParagraphLines::Page &other)
{
    return one.width == other.width && one.margin == other.margin && one.option.wrapMode() == other.option.wrapMode() &&
           one.option.alignment() == other.option.alignment() &&
           one.option.textDirection() == other.option.textDirection() && one.option.flags() == other.option.flags() &&
           one.option.tabStopDistance() == other.option.tabStopDistance() && one.dpiScale == other.dpiScale &&
           one.indentWidth == other.indentWidth;
}

} // namespace

LazyDocumentLayout::LazyDocumentLayout(QTextDocument *document)
    : QAbstractTextDocumentLayout(document)
    , m_heights(document)
{
    adoptPage(currentPage());
}

ParagraphLines::Page LazyDocumentLayout::currentPage() const
{
    ParagraphLines::Page page;
    page.width = document()->pageSize().width();
    page.margin = document()->documentMargin();
    page.option = document()->defaultTextOption();
    page.indentWidth = document()->indentWidth();
    // Space above and below paragraphs follows the resolution of the device, as in QTextEdit.
    if (const QPaintDevice *device = paintDevice()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const int screenDpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
        if (device->logicalDpiY() != screenDpi && screenDpi > 0)
            page.dpiScale = qreal(device->logicalDpiY()) / screenDpi;
    }
    return page;
}

void LazyDocumentLayout::adoptPage(const ParagraphLines::Page &page)
{
    m_page = page;
    m_font = document()->defaultFont();
    // A paragraph not laid out yet is estimated from its length: half a line, and a line for every line's
    // worth of characters of the default font.
    const QFontMetricsF metrics(m_font, paintDevice());
    const qreal lineHeight = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    const qreal available = page.width - 2 * page.margin;
    const qreal charactersPerLine = available > 0 ? available / std::max(metrics.averageCharWidth(), qreal(1)) : 1e6;
    m_heights.estimateFor(page.margin, lineHeight, charactersPerLine);
}

void LazyDocumentLayout::forgetAllLayouts()
{
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        resetSlot(block);
    m_widestLine = 0;
    m_widestBlock = 0;
}

void LazyDocumentLayout::resetSlot(QTextBlock block)
{
    // Never block.layout(): that would make a layout object for each of a pasted million paragraphs.
    block.clearLayout();
    ParagraphHeights::forget(block);
    if (block.userState() != -1)
        block.setUserState(-1);
}

bool LazyDocumentLayout::isLaidOut(const QTextBlock &block)
{
    return block.layout()->lineCount() > 0;
}

qreal LazyDocumentLayout::blockTop(const QTextBlock &block) const
{
    return m_heights.yOf(m_heights.slotTopUnits(block));
}

QTextBlock LazyDocumentLayout::blockAt(qreal y) const
{
    return m_heights.blockAt(y);
}

qreal LazyDocumentLayout::gapAbove(const QTextBlock &block) const
{
    return ParagraphLines::gapAbove(block, block.blockFormat(), m_page.dpiScale);
}

void LazyDocumentLayout::layoutBlock(const QTextBlock &block) const
{
    QTextLayout *layout = block.layout();
    // Keep what shaping found, so painting and placing the caret do not shape the text again. A paragraph
    // of megabytes keeps it only while it is the one written in: its glyphs take hundreds of megabytes,
    // given back when it is laid out again after the writing has moved on.
    const bool writtenIn = m_lastEditEnd >= block.position() && m_lastEditEnd < block.position() + block.length();
    layout->setCacheEnabled(block.length() <= CachedParagraphLength || writtenIn);
    const qreal linesHeight = ParagraphLines::layOut(*layout, block, m_page);
    m_heights.setSlotHeightUnits(block, qRound64((gapAbove(block) + linesHeight) * UnitsPerPixel));
    noteWidth(block);
}

void LazyDocumentLayout::ensureLaidOut(const QTextBlock &block) const
{
    if (!block.isValid() || isLaidOut(block))
        return;
    const qint64 before = m_heights.slotHeightUnits(block);
    layoutBlock(block);
    if (m_heights.slotHeightUnits(block) != before)
        scheduleSizeChange();
}

QPointF LazyDocumentLayout::linesOrigin(const QTextBlock &block, qint64 slotTop) const
{
    const qreal exactTop = m_page.margin + qreal(slotTop) / UnitsPerPixel;
    return QPointF(m_page.margin, std::floor(exactTop + gapAbove(block)));
}

// Only a word wider than the page makes the document wider. Each laid-out block keeps the width of its lines
// where they overrun the page (0 where they fit) in its user state, so that the widest of all is found again
// without laying anything out when the widest one narrows.
void LazyDocumentLayout::noteWidth(QTextBlock block) const
{
    const QTextLayout *layout = block.layout();
    const qreal rightMargin = block.blockFormat().rightMargin();
    qreal widest = 0;
    for (int index = 0; index < layout->lineCount(); ++index) {
        const QTextLine line = layout->lineAt(index);
        widest = std::max(widest, line.x() + line.naturalTextWidth() + rightMargin);
    }
    const int width = widest > m_page.width - 2 * m_page.margin ? qCeil(widest) : 0;
    block.setUserState(width);
    if (width > m_widestLine) {
        m_widestLine = width;
        m_widestBlock = block.position();
        scheduleSizeChange();
    } else if (width < m_widestLine && block.position() == m_widestBlock && widthFor(width) != widthFor(m_widestLine)) {
        // Every other line is at most as wide as the widest was: while this one narrows within the same step
        // the document keeps its width, and m_widestLine stays what no line exceeds. Only a new step needs
        // the search through every paragraph.
        findWidestBlock();
    }
}

void LazyDocumentLayout::findWidestBlock() const
{
    m_widestLine = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.userState() > m_widestLine) {
            m_widestLine = block.userState();
            m_widestBlock = block.position();
        }
    }
    scheduleSizeChange();
}

qreal LazyDocumentLayout::widthFor(int widestLine) const
{
    if (widestLine <= 0)
        return m_page.width;
    // A word wider than the page widens the document in steps of a quarter page, not with every character
    // typed into it: each new width makes the scroll area lay out both its scroll bars again and repaint
    // them whole. Scrolled to the far right, at most that quarter of the view lies empty past the word.
    const qreal step = std::max(std::ceil(m_page.width / WidthSteps), qreal(1));
    return std::max(m_page.width, std::ceil((widestLine + 2 * m_page.margin) / step) * step);
}

QSizeF LazyDocumentLayout::documentSize() const
{
    const qreal margin = m_page.margin;
    return QSizeF(widthFor(m_widestLine), std::ceil(margin + qreal(m_heights.totalUnits()) / UnitsPerPixel) + margin);
}

void LazyDocumentLayout::scheduleSizeChange() const
{
    // Laying out on demand happens while painting or answering a question; the scroll bars hear of the new
    // size once that is over.
    if (m_sizeChangePending)
        return;
    m_sizeChangePending = true;
    auto *self = const_cast<LazyDocumentLayout *>(this);
    QMetaObject::invokeMethod(self, &LazyDocumentLayout::emitSizeChangeIfPending, Qt::QueuedConnection);
}

void LazyDocumentLayout::emitSizeChangeIfPending()
{
    m_sizeChangePending = false;
    const QSizeF size = documentSize();
    if (size != m_reportedSize) {
        m_reportedSize = size;
        emit documentSizeChanged(size);
    }
}

void LazyDocumentLayout::reportSize()
{
    emitSizeChangeIfPending();
}

QRectF LazyDocumentLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (frame != document()->rootFrame())
        return QRectF();
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF LazyDocumentLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!block.isValid())
        return QRectF();
    if (!isLaidOut(block)) {
        ensureLaidOut(block);
        qint64 above = 0;
        for (QTextBlock previous = block.previous(); previous.isValid() && above < qint64(m_viewHeight) * UnitsPerPixel;
             previous = previous.previous()) {
            ensureLaidOut(previous);
            above += m_heights.slotHeightUnits(previous);
        }
    }
    QTextLayout *layout = block.layout();
    const QPointF origin = linesOrigin(block, m_heights.slotTopUnits(block));
    layout->setPosition(origin);
    const qreal height = qreal(m_heights.slotHeightUnits(block)) / UnitsPerPixel - gapAbove(block);
    // Not the layout's own bounding rectangle, which goes through every line each time.
    const qreal width = std::max(m_page.width - 2 * m_page.margin, qreal(m_widestLine));
    return QRectF(origin, QSizeF(width, height));
}

int LazyDocumentLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    const QTextBlock block = blockAt(point.y());
    if (!block.isValid())
        return -1;
    ensureLaidOut(block);
    QTextLayout *layout = block.layout();
    const QPointF origin = linesOrigin(block, m_heights.slotTopUnits(block));
    layout->setPosition(origin);
    const QPointF local = point - origin;
    const int count = layout->lineCount();
    if (count == 0)
        return block.position();
    const QTextLine line = layout->lineAt(std::min(ParagraphLines::firstLineBelow(*layout, local.y()), count - 1));
    if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(local))
        return -1;
    return block.position() + DocumentCharacters::caretStopAt(block, line, local.x());
}

void LazyDocumentLayout::draw(QPainter *painter, const PaintContext &context)
{
    // Lines that only touch the area to paint are left alone: painting a line costs what its glyphs cost,
    // and a line on either side of a changed one would double that. Lines reaching into it by any fraction
    // of a pixel are painted, as that fraction is cleared.
    constexpr qreal Touching = 0.01;
    const QRectF clip = (context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), documentSize()))
                            .adjusted(0, Touching, 0, -Touching);
    QTextBlock block = blockAt(clip.top());
    qint64 top = m_heights.slotTopUnits(block);
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    while (block.isValid() && m_heights.yOf(top) <= clip.bottom()) {
        ensureLaidOut(block);
        QTextLayout *layout = block.layout();
        const QPointF origin = linesOrigin(block, top);
        layout->setPosition(origin);
        const QList<QTextLayout::FormatRange> selections = selectionsIn(block, *layout, context);
        if (selections.isEmpty()) {
            // Only the lines that reach into the area: QTextLayout::draw would paint the line above it too.
            // A left-aligned line whose text ends well left of the area leaves it alone as well.
            const bool textFromLeft = ParagraphLines::textFlowsFromLeft(layout->textOption());
            for (int index = ParagraphLines::firstLineBelow(*layout, clip.top() - origin.y());
                 index < layout->lineCount(); ++index) {
                const QTextLine line = layout->lineAt(index);
                if (origin.y() + line.y() >= clip.bottom())
                    break;
                // Beyond the advance of the text, trailing spaces included, only a slanted or wide glyph
                // reaches, by less than a line's height.
                if (textFromLeft && origin.x() + line.x() + line.horizontalAdvance() + line.height() < clip.left())
                    continue;
                line.draw(painter, origin);
            }
        } else {
            layout->draw(painter, QPointF(), selections, clip);
        }

        int caret = context.cursorPosition;
        const bool caretHere = caret >= block.position() && caret < block.position() + block.length();
        const bool preeditHere = caret < -1 && !layout->preeditAreaText().isEmpty();
        if (caretHere || preeditHere) {
            caret = preeditHere ? layout->preeditAreaPosition() - (caret + 2) : caret - block.position();
            // The caret as a plain bar, not QTextLayout::drawCursor, which in an empty paragraph asks the
            // input method for the writing direction.
            const QTextLine line = layout->lineForTextPosition(caret);
            if (line.isValid()) {
                const QRectF bar(origin.x() + line.cursorToX(caret), origin.y() + line.y(), m_cursorWidth,
                                 line.height());
                painter->fillRect(bar, painter->pen().brush());
            }
        }
        top += m_heights.slotHeightUnits(block);
        block = block.next();
    }
    painter->restore();
}

bool LazyDocumentLayout::refreshSlotOfLaidOutBlock(const QTextBlock &block)
{
    // The space above a paragraph depends on the one before it, which may have changed its format.
    if (!block.isValid() || !isLaidOut(block))
        return false;
    const qint64 before = m_heights.slotHeightUnits(block);
    const qreal height =
        gapAbove(block) + ParagraphLines::placeLines(*block.layout(), block.blockFormat(), m_page.dpiScale);
    m_heights.setSlotHeightUnits(block, qRound64(height * UnitsPerPixel));
    return m_heights.slotHeightUnits(block) != before;
}

QRectF LazyDocumentLayout::changedLinesAfterEdit(const QTextBlock &block, int editStart, int removed, int added)
{
    QTextLayout *layout = block.layout();
    EditedLines lines(*layout);
    const qint64 oldHeight = m_heights.slotHeightUnits(block, block.length() - added + removed);
    const qint64 slotTop = m_heights.slotTopUnits(block);
    layoutBlock(block);
    layout->setPosition(linesOrigin(block, slotTop));
    lines.compare(block, editStart, removed, added);

    const qint64 newHeight = m_heights.slotHeightUnits(block);
    if (newHeight != oldHeight) {
        // Everything below moves.
        const qreal bottom = m_heights.yOf(slotTop + std::min(oldHeight, newHeight));
        return QRectF(0, std::min(lines.top(), bottom), Far, Far);
    }
    if (!lines.any())
        return QRectF();
    return QRectF(lines.unchangedLeft(block, editStart), lines.top(), Far, lines.bottom() - lines.top());
}

void LazyDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    m_heights.noteEdit(from, charsRemoved, charsAdded);
    const QTextDocument *doc = document();
    const ParagraphLines::Page page = currentPage();
    if (!samePage(page, m_page) || doc->defaultFont() != m_font) {
        // Another width, font, margin or wrap mode: every paragraph breaks anew.
        adoptPage(page);
        forgetAllLayouts();
        emit update(QRectF(0, 0, Far, Far));
        emitSizeChangeIfPending();
        return;
    }

    m_widestBlock = positionAfterEdit(m_widestBlock, from, charsRemoved, charsAdded);
    m_lastEditEnd = from + std::max(charsAdded - 1, 0);
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(std::clamp(from + charsAdded, 0, DocumentCharacters::length(doc) - 1));
    if (!first.isValid())
        return;
    QRectF changed;
    const bool sameBlocks = first == last && doc->blockCount() == m_blockCount;
    m_blockCount = doc->blockCount();
    // A paste of megabytes into a paragraph of words is laid out when shown, not at once: the scroll bar
    // its lines bring narrows the page, and the paragraph would be laid out twice. Text with hardly a space
    // stays on a line or two, far from the estimate of a paragraph that breaks: laid out at once, it
    // shows the right scroll bars from the start.
    const bool layOutNow = charsAdded + charsRemoved <= CachedParagraphLength || !breaksLikeWords(first);
    if (sameBlocks && layOutNow && isLaidOut(first)) {
        changed = changedLinesAfterEdit(first, from - first.position(), charsRemoved, charsAdded);
    } else {
        // Paragraphs made, split or joined: estimated until shown again.
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            resetSlot(block);
            if (block == last)
                break;
        }
        if (m_widestLine > 0 && m_widestBlock >= first.position() && m_widestBlock < last.position() + last.length())
            findWidestBlock();
        changed = QRectF(0, blockTop(first), Far, Far);
    }
    if (refreshSlotOfLaidOutBlock(last.next()))
        changed = changed.united(QRectF(0, blockTop(last.next()), Far, Far));
    if (changed.isValid())
        emit update(changed);
    emitSizeChangeIfPending();
}
