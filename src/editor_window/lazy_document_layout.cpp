// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/lazy_document_layout.h"

#include "editor_window/document_characters.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QVarLengthArray>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Far enough to cover any viewport: what QTextEdit repaints when told "from here down".
constexpr qreal Far = 1e9;
constexpr int CachedParagraphLength = 20'000;
// How many steps of widening make up a page (see documentSize).
constexpr qreal WidthSteps = 4;

// Qt's text layout counts in 64ths of a pixel and cuts reals towards zero; lines are placed the same way
// here, so that they land exactly where QTextEdit's layout puts them.
qint64 toFixed(qreal value)
{
    return static_cast<qint64>(value * 64);
}

qreal fromFixed(qint64 value)
{
    return qreal(value) / 64;
}

// How far one line advances, where it is drawn and where its text ends, by the paragraph's line spacing: as
// QTextEdit's layout does it.
struct LineSpacing
{
    qint64 advance = 0;
    qint64 bottom = 0;
    qint64 raise = 0;
};

LineSpacing lineSpacing(const QTextBlockFormat &format, const QTextLine &line, qreal scale)
{
    const qreal natural = std::ceil(line.ascent() + line.descent() + line.leading());
    LineSpacing spacing;
    spacing.advance = toFixed(format.lineHeight(natural, scale));
    spacing.bottom = toFixed(format.lineHeight(line.height(), scale));
    switch (format.lineHeightType()) {
    case QTextBlockFormat::FixedHeight:
        spacing.raise = toFixed(line.ascent() + std::max(line.leading(), qreal(0))) - spacing.advance * 4 / 5;
        break;
    case QTextBlockFormat::MinimumHeight:
        spacing.raise = toFixed(line.height()) - spacing.advance;
        break;
    default:
        break;
    }
    return spacing;
}

// A space in every hundred characters or more: lines break about as the height estimate assumes.
bool breaksLikeWords(const QTextBlock &block)
{
    constexpr qsizetype LongestLikelyWord = 100;
    const QString text = block.text();
    return text.count(QLatin1Char(' ')) * LongestLikelyWord >= text.size();
}

// Lines that start at the left edge and run to the right: an edit leaves what lies left of it in place.
bool textFlowsFromLeft(const QTextOption &option)
{
    return (option.alignment() & Qt::AlignLeft) && option.textDirection() == Qt::LeftToRight;
}

// Whether no character of the text runs from the right or starts a run that does.
bool allLeftToRight(QStringView text)
{
    return std::none_of(text.begin(), text.end(), [](QChar character) {
        switch (character.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
            return true;
        default:
            return false;
        }
    });
}

// The first line whose bottom lies below y (the line count if there is none), by bisection: a paragraph of
// megabytes has a hundred thousand lines.
int firstLineBelow(const QTextLayout &layout, qreal y)
{
    int low = 0;
    int high = layout.lineCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (layout.lineAt(middle).rect().bottom() <= y)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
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

} // namespace

bool LazyDocumentLayout::Settings::operator==(const Settings &other) const
{
    return pageWidth == other.pageWidth && margin == other.margin && font == other.font &&
           option.wrapMode() == other.option.wrapMode() && option.alignment() == other.option.alignment() &&
           option.textDirection() == other.option.textDirection() && option.flags() == other.option.flags() &&
           option.tabStopDistance() == other.option.tabStopDistance() && dpiScale == other.dpiScale;
}

LazyDocumentLayout::LazyDocumentLayout(QTextDocument *document)
    : QAbstractTextDocumentLayout(document)
{
    adoptSettings(currentSettings());
}

LazyDocumentLayout::Settings LazyDocumentLayout::currentSettings() const
{
    Settings settings;
    settings.pageWidth = document()->pageSize().width();
    settings.margin = document()->documentMargin();
    settings.font = document()->defaultFont();
    settings.option = document()->defaultTextOption();
    // Space above and below paragraphs follows the resolution of the device, as in QTextEdit.
    if (const QPaintDevice *device = paintDevice()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const int screenDpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
        if (device->logicalDpiY() != screenDpi && screenDpi > 0)
            settings.dpiScale = qreal(device->logicalDpiY()) / screenDpi;
    }
    return settings;
}

void LazyDocumentLayout::adoptSettings(const Settings &settings)
{
    m_settings = settings;
    // A paragraph not laid out yet is estimated from its length: half a line, and a line for every line's
    // worth of characters of the default font.
    const QFontMetricsF metrics(settings.font, paintDevice());
    const qreal lineHeight = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    const qreal available = settings.pageWidth - 2 * settings.margin;
    const qreal charactersPerLine = available > 0 ? available / std::max(metrics.averageCharWidth(), qreal(1)) : 1e6;
    m_unitsPerCharacter = std::max<qint64>(1, qRound64(UnitsPerPixel * lineHeight / charactersPerLine));
    m_unitsPerBlock = std::max<qint64>(1, qRound64(UnitsPerPixel * lineHeight / 2));
}

void LazyDocumentLayout::forgetAllLayouts()
{
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        resetSlot(block);
    m_widestLine = 0;
    m_widestBlock = 0;
}

// Paragraphs start on whole pixels. Heights add up in fractions, and estimates of paragraphs above move a
// paragraph by fractions as they are replaced; text on whole pixels is drawn the same wherever it moves,
// and a changed line is repainted without touching the lines beside it.
qreal LazyDocumentLayout::yOf(qint64 units) const
{
    return std::floor(m_settings.margin + qreal(units) / UnitsPerPixel);
}

qint64 LazyDocumentLayout::estimatedUnits(int length) const
{
    return m_unitsPerCharacter * length + m_unitsPerBlock;
}

// The line count that the document keeps for each block is 1 + the difference between the block's real
// height and its estimate; the document sums it for all blocks before any block, in its own tree. The sums
// wrap around like unsigned numbers, which keeps negative differences right.
qint64 LazyDocumentLayout::slotTopUnits(const QTextBlock &block) const
{
    const int number = block.blockNumber();
    const auto corrections =
        static_cast<qint32>(static_cast<quint32>(block.firstLineNumber()) - static_cast<quint32>(number));
    return m_unitsPerCharacter * block.position() + m_unitsPerBlock * number + corrections;
}

qint64 LazyDocumentLayout::slotHeightUnits(const QTextBlock &block) const
{
    return estimatedUnits(block.length()) + static_cast<qint32>(block.lineCount() - 1);
}

qint64 LazyDocumentLayout::totalUnits() const
{
    const QTextDocument *doc = document();
    const int blocks = doc->blockCount();
    const auto corrections = static_cast<qint32>(static_cast<quint32>(doc->lineCount()) - static_cast<quint32>(blocks));
    return m_unitsPerCharacter * DocumentCharacters::length(doc) + m_unitsPerBlock * blocks + corrections;
}

void LazyDocumentLayout::setSlotHeightUnits(QTextBlock block, qint64 units) const
{
    const auto stored = static_cast<int>(static_cast<qint32>(1 + units - estimatedUnits(block.length())));
    if (block.lineCount() != stored)
        block.setLineCount(stored);
}

void LazyDocumentLayout::resetSlot(QTextBlock block) const
{
    // Never block.layout(): that would make a layout object for each of a pasted million paragraphs.
    block.clearLayout();
    if (block.lineCount() != 1)
        block.setLineCount(1);
    if (block.userState() != -1)
        block.setUserState(-1);
}

bool LazyDocumentLayout::isLaidOut(const QTextBlock &block) const
{
    return block.layout()->lineCount() > 0;
}

int LazyDocumentLayout::positionAfterEdit(int position, int from, int removed, int added)
{
    if (from >= position)
        return position;
    if (from + removed <= position)
        return position + added - removed;
    return from;
}

qreal LazyDocumentLayout::blockTop(const QTextBlock &block) const
{
    return yOf(slotTopUnits(block));
}

QTextBlock LazyDocumentLayout::blockAt(qreal y) const
{
    const QTextDocument *doc = document();
    const qint64 units = qint64(std::floor((y - m_settings.margin) * UnitsPerPixel));
    const auto holds = [&](const QTextBlock &block) {
        const qint64 top = slotTopUnits(block);
        return yOf(top) <= y && y < yOf(top + slotHeightUnits(block));
    };
    // Usually one of the paragraphs found lately, also after an edit: the view rarely moves while typing, and
    // the search below costs a hundred lookups in a document of many paragraphs. Each click asks for two, the
    // one at the view's top and the one painted.
    for (auto found = m_found.begin(); found != m_found.end(); ++found) {
        if (!found->block.isValid() && found->position >= 0)
            found->block = doc->findBlock(found->position);
        if (found->block.isValid() && holds(found->block)) {
            std::rotate(m_found.begin(), found, found + 1);
            return m_found.front().block;
        }
    }
    // The tops grow with the block number: search for the last block whose top is not below y.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (slotTopUnits(doc->findBlockByNumber(middle)) <= units)
            low = middle;
        else
            high = middle - 1;
    }
    // Tops are on whole pixels, up to a pixel above the exact ones: the next block may start at y already.
    QTextBlock found = doc->findBlockByNumber(low);
    const QTextBlock next = found.next();
    if (next.isValid() && yOf(slotTopUnits(next)) <= y)
        found = next;
    // The one asked for longest ago makes room.
    std::rotate(m_found.begin(), m_found.end() - 1, m_found.end());
    m_found.front() = {found, found.position()};
    return found;
}

qreal LazyDocumentLayout::gapAbove(const QTextBlock &block, const QTextBlockFormat &format) const
{
    // Between two paragraphs lies the larger of the space after the one and before the other; none above
    // the first paragraph, as in QTextEdit.
    const QTextBlock previous = block.previous();
    if (!previous.isValid())
        return 0;
    const qreal gap = std::max(format.topMargin(), previous.blockFormat().bottomMargin());
    return gap > 0 ? gap * m_settings.dpiScale : 0;
}

qreal LazyDocumentLayout::placeLines(QTextLayout *layout, const QTextBlockFormat &format) const
{
    qint64 y = 0;
    qint64 bottom = 0;
    for (int index = 0; index < layout->lineCount(); ++index) {
        QTextLine line = layout->lineAt(index);
        const LineSpacing spacing = lineSpacing(format, line, m_settings.dpiScale);
        line.setPosition(QPointF(line.x(), fromFixed(y - spacing.raise)));
        bottom = y + spacing.bottom;
        y += spacing.advance;
    }
    return fromFixed(std::max(y, bottom));
}

void LazyDocumentLayout::layoutBlock(const QTextBlock &block) const
{
    QTextLayout *layout = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    // An explicit direction, also for an empty paragraph: without one the layout would ask the input
    // method, which under a Wayland compositor without a seat has no input device to ask.
    const Qt::LayoutDirection direction = block.textDirection();
    QTextOption option = m_settings.option;
    option.setTextDirection(direction);
    const Qt::Alignment alignment =
        format.hasProperty(QTextFormat::BlockAlignment) ? format.alignment() : option.alignment();
    option.setAlignment(QStyle::visualAlignment(direction, alignment));
    const bool wraps = m_settings.pageWidth > 0 && !format.nonBreakableLines();
    if (!wraps)
        option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    // Keep what shaping found, so painting and placing the caret do not shape the text again. A paragraph
    // of megabytes keeps it only while it is the one written in: its glyphs take hundreds of megabytes,
    // given back when it is laid out again after the writing has moved on.
    const bool writtenIn = m_lastEditEnd >= block.position() && m_lastEditEnd < block.position() + block.length();
    layout->setCacheEnabled(block.length() <= CachedParagraphLength || writtenIn);

    const qint64 indent = toFixed(format.indent() * document()->indentWidth());
    const qint64 left = toFixed(format.leftMargin()) + (direction == Qt::RightToLeft ? 0 : indent);
    const qint64 right = toFixed(format.rightMargin()) + (direction == Qt::RightToLeft ? indent : 0);
    const qint64 available = wraps ? toFixed(m_settings.pageWidth - 2 * m_settings.margin) : toFixed(1e7);
    const bool startsAtLeft = (option.alignment() & Qt::AlignLeft) || (option.alignment() & Qt::AlignJustify);

    layout->beginLayout();
    bool first = true;
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        qint64 lineLeft = left;
        qint64 lineRight = available - right;
        if (first) {
            const qint64 textIndent = toFixed(format.textIndent());
            if (direction == Qt::LeftToRight)
                lineLeft += textIndent;
            else
                lineRight -= textIndent;
            first = false;
        }
        const qreal width = fromFixed(lineRight - lineLeft);
        line.setLineWidth(width);
        // A word wider than the line runs past its edge. Centred or right-aligned, it would start left of the
        // margin; like QTextEdit, give its line the word's width. (Left-aligned lines need no second pass,
        // which for a word of a megabyte would cost a second scan.)
        if (!startsAtLeft && line.naturalTextWidth() > width)
            line.setLineWidth(line.naturalTextWidth());
        line.setPosition(QPointF(fromFixed(lineLeft), 0));
    }
    layout->endLayout();

    const qreal gap = gapAbove(block, format);
    const qreal linesHeight = placeLines(layout, format);
    setSlotHeightUnits(block, qRound64((gap + linesHeight) * UnitsPerPixel));
    noteWidth(block);
}

void LazyDocumentLayout::ensureLaidOut(const QTextBlock &block) const
{
    if (!block.isValid() || isLaidOut(block))
        return;
    const qint64 before = slotHeightUnits(block);
    layoutBlock(block);
    if (slotHeightUnits(block) != before)
        scheduleSizeChange();
}

QPointF LazyDocumentLayout::linesOrigin(const QTextBlock &block, qint64 slotTop) const
{
    const qreal exactTop = m_settings.margin + qreal(slotTop) / UnitsPerPixel;
    return QPointF(m_settings.margin, std::floor(exactTop + gapAbove(block, block.blockFormat())));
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
    const int width = widest > m_settings.pageWidth - 2 * m_settings.margin ? qCeil(widest) : 0;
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
        return m_settings.pageWidth;
    // A word wider than the page widens the document in steps of a quarter page, not with every character
    // typed into it: each new width makes the scroll area lay out both its scroll bars again and repaint
    // them whole. Scrolled to the far right, at most that quarter of the view lies empty past the word.
    const qreal step = std::max(std::ceil(m_settings.pageWidth / WidthSteps), qreal(1));
    return std::max(m_settings.pageWidth, std::ceil((widestLine + 2 * m_settings.margin) / step) * step);
}

QSizeF LazyDocumentLayout::documentSize() const
{
    const qreal margin = m_settings.margin;
    return QSizeF(widthFor(m_widestLine), std::ceil(margin + qreal(totalUnits()) / UnitsPerPixel) + margin);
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
            above += slotHeightUnits(previous);
        }
    }
    QTextLayout *layout = block.layout();
    const QPointF origin = linesOrigin(block, slotTopUnits(block));
    layout->setPosition(origin);
    const qreal height = qreal(slotHeightUnits(block)) / UnitsPerPixel - gapAbove(block, block.blockFormat());
    // Not the layout's own bounding rectangle, which goes through every line each time.
    const qreal width = std::max(m_settings.pageWidth - 2 * m_settings.margin, qreal(m_widestLine));
    return QRectF(origin, QSizeF(width, height));
}

int LazyDocumentLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    const QTextBlock block = blockAt(point.y());
    if (!block.isValid())
        return -1;
    ensureLaidOut(block);
    QTextLayout *layout = block.layout();
    const QPointF origin = linesOrigin(block, slotTopUnits(block));
    layout->setPosition(origin);
    const QPointF local = point - origin;
    const int count = layout->lineCount();
    if (count == 0)
        return block.position();
    const QTextLine line = layout->lineAt(std::min(firstLineBelow(*layout, local.y()), count - 1));
    if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(local))
        return -1;
    return block.position() + caretStopAt(block, line, local.x());
}

int LazyDocumentLayout::caretStopAt(const QTextBlock &block, const QTextLine &line, qreal x) const
{
    // The toolkit's answer is right for text of single code units. Beside a character of several (a flag,
    // an emoji with a skin tone) it can lie inside that character or characters beyond it.
    QTextDocument *doc = document();
    const int paragraph = block.position();
    const int toolkitStop = line.xToCursor(x);
    const auto startOfCharacter = [&](int position) {
        position += paragraph;
        return (DocumentCharacters::isBoundary(doc, position) ? position
                                                              : DocumentCharacters::previous(doc, position)) -
               paragraph;
    };
    const int start = line.textStart();
    const int end = start + line.textLength();
    const QTextLayout *layout = block.layout();
    // Elsewhere the toolkit's stop, moved to the start of the character it lies in: without its shaping kept,
    // each question where a stop lies would shape a paragraph of megabytes anew, and other alignments or
    // right-to-left text do not place stops in their order.
    if (!layout->cacheEnabled() || !textFlowsFromLeft(layout->textOption()) ||
        line.textLength() > CachedParagraphLength || x <= line.cursorToX(start) || x >= line.cursorToX(end))
        return startOfCharacter(toolkitStop);
    const QString text = DocumentCharacters::lineText(block, line);
    if (!DocumentCharacters::hasSurrogates(text) || !allLeftToRight(text))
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
    const int characterEnd = std::min(DocumentCharacters::next(doc, paragraph + characterStart) - paragraph, end);
    return x - line.cursorToX(characterStart) <= line.cursorToX(characterEnd) - x ? characterStart : characterEnd;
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
    qint64 top = slotTopUnits(block);
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    while (block.isValid() && yOf(top) <= clip.bottom()) {
        ensureLaidOut(block);
        QTextLayout *layout = block.layout();
        const QPointF origin = linesOrigin(block, top);
        layout->setPosition(origin);
        const QList<QTextLayout::FormatRange> selections = selectionsIn(block, *layout, context);
        if (selections.isEmpty()) {
            // Only the lines that reach into the area: QTextLayout::draw would paint the line above it too.
            // A left-aligned line whose text ends well left of the area leaves it alone as well.
            const bool textFromLeft = textFlowsFromLeft(layout->textOption());
            for (int index = firstLineBelow(*layout, clip.top() - origin.y()); index < layout->lineCount(); ++index) {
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
        top += slotHeightUnits(block);
        block = block.next();
    }
    painter->restore();
}

bool LazyDocumentLayout::refreshSlotOfLaidOutBlock(const QTextBlock &block)
{
    // The space above a paragraph depends on the one before it, which may have changed its format.
    if (!block.isValid() || !isLaidOut(block))
        return false;
    const QTextBlockFormat format = block.blockFormat();
    const qint64 before = slotHeightUnits(block);
    const qreal height = gapAbove(block, format) + placeLines(block.layout(), format);
    setSlotHeightUnits(block, qRound64(height * UnitsPerPixel));
    return slotHeightUnits(block) != before;
}

QRectF LazyDocumentLayout::changedLinesAfterEdit(const QTextBlock &block, int editStart, int removed, int added)
{
    // The lines as they were: an edit leaves a layout's lines in place until it is laid out again.
    struct OldLine
    {
        int start;
        int length;
        QRectF rect;
        bool last;
    };
    QTextLayout *layout = block.layout();
    QVarLengthArray<OldLine, 8> old;
    const QPointF oldOrigin = layout->position();
    for (int index = 0; index < layout->lineCount(); ++index) {
        const QTextLine line = layout->lineAt(index);
        old.append(
            {line.textStart(), line.textLength(), line.rect().translated(oldOrigin), index == layout->lineCount() - 1});
    }
    const int oldLength = block.length() - added + removed;
    const qint64 oldHeight = estimatedUnits(oldLength) + static_cast<qint32>(block.lineCount() - 1);
    const qint64 slotTop = slotTopUnits(block);

    layoutBlock(block);
    const QPointF origin = linesOrigin(block, slotTop);
    layout->setPosition(origin);

    // A line is unchanged when it holds the same text, untouched by the edit, in the same place.
    const int delta = added - removed;
    qreal dirtyTop = Far;
    qreal dirtyBottom = -Far;
    const auto dirty = [&](const QRectF &rect) {
        dirtyTop = std::min(dirtyTop, rect.top());
        dirtyBottom = std::max(dirtyBottom, rect.bottom());
    };
    int changedNew = 0;
    int changedOld = 0;
    int lastChangedNew = -1;
    int lastChangedOld = -1;
    int oldIndex = 0;
    for (int index = 0; index < layout->lineCount(); ++index) {
        const QTextLine line = layout->lineAt(index);
        const QRectF rect = line.rect().translated(origin);
        const bool last = index == layout->lineCount() - 1;
        bool same = false;
        for (; oldIndex < old.size(); ++oldIndex) {
            const OldLine &was = old[oldIndex];
            int movedStart = -1;
            if (was.start + was.length <= editStart)
                movedStart = was.start;
            else if (was.start >= editStart + removed)
                movedStart = was.start + delta;
            if (movedStart > line.textStart())
                break;
            if (movedStart == line.textStart() && was.length == line.textLength() && was.rect == rect &&
                was.last == last) {
                same = true;
                ++oldIndex;
                break;
            }
            dirty(was.rect);
            ++changedOld;
            lastChangedOld = oldIndex;
        }
        if (!same) {
            dirty(rect);
            ++changedNew;
            lastChangedNew = index;
        }
    }
    for (; oldIndex < old.size(); ++oldIndex) {
        dirty(old[oldIndex].rect);
        ++changedOld;
        lastChangedOld = oldIndex;
    }

    if (slotHeightUnits(block) != oldHeight) {
        // Everything below moves.
        const qreal bottom = yOf(slotTop + std::min(oldHeight, slotHeightUnits(block)));
        return QRectF(0, std::min(dirtyTop, bottom), Far, Far);
    }
    if (dirtyTop >= dirtyBottom)
        return QRectF();
    // One line changed where it was, the edit inside it: what lies left of the edit may stay.
    qreal left = 0;
    if (changedNew == 1 && changedOld == 1) {
        const OldLine &was = old[lastChangedOld];
        const QTextLine line = layout->lineAt(lastChangedNew);
        if (was.start == line.textStart() && was.rect == line.rect().translated(origin) && was.start <= editStart)
            left = unchangedLeftOf(block, lastChangedNew, editStart);
    }
    return QRectF(left, dirtyTop, Far, dirtyBottom - dirtyTop);
}

qreal LazyDocumentLayout::unchangedLeftOf(const QTextBlock &block, int lineIndex, int editStart) const
{
    // Text typed into a line that starts at the left leaves the words before it as they were: only the word
    // typed into (its glyphs may join or kern anew) and what follows it move. Lines that another alignment
    // or right-to-left text places anew each time are repainted whole.
    const QTextLayout *layout = block.layout();
    // Without its shaping kept, asking a paragraph of megabytes where a character stands shapes it anew.
    if (!layout->cacheEnabled())
        return 0;
    if (!textFlowsFromLeft(layout->textOption()))
        return 0;
    const QTextLine line = layout->lineAt(lineIndex);
    const QString text = block.text();
    const int lineStart = line.textStart();
    const int lineEnd = std::min<int>(lineStart + line.textLength(), int(text.size()));
    if (!allLeftToRight(QStringView(text).sliced(lineStart, lineEnd - lineStart)))
        return 0;
    int wordStart = std::clamp(editStart, lineStart, lineEnd);
    while (wordStart > lineStart && !text.at(wordStart - 1).isSpace())
        --wordStart;
    // A little to the left for the overhang of slanted glyphs.
    return std::max<qreal>(0, layout->position().x() + line.cursorToX(wordStart) - 4);
}

void LazyDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    // A block may go with the edit: keep where it began instead.
    for (Found &found : m_found) {
        found.block = QTextBlock();
        if (found.position >= 0)
            found.position = positionAfterEdit(found.position, from, charsRemoved, charsAdded);
    }
    const QTextDocument *doc = document();
    const Settings settings = currentSettings();
    if (!(settings == m_settings)) {
        // Another width, font, margin or wrap mode: every paragraph breaks anew.
        adoptSettings(settings);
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
