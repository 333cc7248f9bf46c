// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/rich_text_box.h"

#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"
#include "editor_window/document_characters.h"
#include "editor_window/lazy_document_layout.h"
#include "editor_window/quiet_scroll_bar.h"
#include "platform/busy_cursor.h"
#include "platform/inert_text_document.h"
#include "platform/rtf_mime_data.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace {

// From this size on, inserting and laying out what is inserted takes long enough to be noticed.
constexpr qsizetype LargeInsertion = 1'000'000;

// The document never holds NUL: clipboard text and labels can carry one, and other programs would cut
// the text there.
QString withoutNul(QString text)
{
    text.remove(QChar(u'\0'));
    return text;
}

// More code units than any character the toolkit's rules could cut short.
constexpr int MostStepsInsideACharacter = 64;

bool movesVertically(const QKeyEvent *event)
{
    for (const auto key :
         {QKeySequence::MoveToNextLine, QKeySequence::MoveToPreviousLine, QKeySequence::MoveToNextPage,
          QKeySequence::MoveToPreviousPage, QKeySequence::SelectNextLine, QKeySequence::SelectPreviousLine,
          QKeySequence::SelectNextPage, QKeySequence::SelectPreviousPage}) {
        if (event->matches(key))
            return true;
    }
    return false;
}

// Whether the line of the document the cursor stands on holds a character of several code units.
bool lineHoldsSurrogates(const QTextCursor &cursor)
{
    const QTextBlock block = cursor.block();
    const QTextLine line = block.layout()->lineForTextPosition(cursor.positionInBlock());
    if (!line.isValid())
        return false;
    return DocumentCharacters::hasSurrogates(DocumentCharacters::lineText(block, line));
}

} // namespace

QTextCharFormat inheritedCharFormat(const QTextCursor &cursor)
{
    const int position = cursor.selectionStart();
    // Inside a paragraph the character before gives the format, read from the paragraph's own pieces: a
    // cursor placed there would first measure the whole document, which in one of megabytes misses the
    // processor's cache all the way. A paragraph of very many formats is left to the cursor.
    constexpr int MostPiecesWalked = 64;
    const QTextBlock block = cursor.document()->findBlock(position);
    if (position > block.position()) {
        int pieceEnd = block.position();
        int walked = 0;
        for (auto it = block.begin(); !it.atEnd() && walked < MostPiecesWalked; ++it, ++walked) {
            const QTextFragment piece = it.fragment();
            pieceEnd += piece.length();
            if (position <= pieceEnd) {
                QTextCharFormat format = piece.charFormat();
                // As QTextCursor::charFormat() gives it: an image's place in the document is not inherited.
                format.clearProperty(QTextFormat::ObjectIndex);
                return format;
            }
        }
    }
    QTextCursor before(cursor.document());
    before.setPosition(position);
    if (before.atBlockStart() && position > 0) {
        // The end of the previous paragraph: its last character, or its own format when it is empty.
        before.setPosition(position - 1);
    }
    return before.charFormat();
}

RichTextBox::RichTextBox(QWidget *parent)
    : QTextEdit(parent)
{
    setObjectName(QStringLiteral("RichTextBox1"));
    setVerticalScrollBar(new QuietScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new QuietScrollBar(Qt::Horizontal, this));
    auto *document = new InertTextDocument(this);
    m_layout = new LazyDocumentLayout(document);
    m_layout->setPaintDevice(viewport());
    document->setDocumentLayout(m_layout);
    document->setDefaultFont(font());
    setDocument(document);
    setAcceptRichText(false);
    rememberTopOfView();
    connect(document, &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
        m_topOfView = LazyDocumentLayout::positionAfterEdit(m_topOfView, from, removed, added);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RichTextBox::rememberTopOfView);
    connect(m_layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, &RichTextBox::keepTopOfView);
    // Lines break between words only. Qt's fallback of breaking inside a word that does not fit scans
    // the rest of the word again for every line, so one word of a megabyte (a pasted blob, a label of
    // one repeated character) would take minutes; such a word runs past the edge instead, and the
    // horizontal scroll bar reaches it.
    setWordWrapMode(QTextOption::WordWrap);
    setAccessibleName(QStringLiteral("Textfenster"));
    setAccessibleDescription(QStringLiteral("Der Text, in den die Tasten schreiben"));
    verticalScrollBar()->setAccessibleName(QStringLiteral("Bildlauf senkrecht"));
    horizontalScrollBar()->setAccessibleName(QStringLiteral("Bildlauf waagerecht"));
    keepSelectionColoursWhenInactive();
    answerVisibilityRequests();
}

void RichTextBox::answerVisibilityRequests()
{
    // The toolkit answers the caret's request to be shown by laying out the scroll area's scroll bars anew
    // whenever the caret lies right of the horizontal bar's largest value, which in a document wider than
    // the view it nearly always does; with both bars shown, that repaints both at every key click. The
    // request comes from the editor's private text control, so it is found by its signal's name; should the
    // toolkit's connection not be there, the toolkit's answer stays.
    for (QObject *child : children()) {
        const QMetaObject *meta = child->metaObject();
        if (meta->indexOfSignal("visibilityRequest(QRectF)") < 0)
            continue;
        if (QObject::disconnect(child, SIGNAL(visibilityRequest(QRectF)), this, SLOT(_q_ensureVisible(QRectF))))
            QObject::connect(child, SIGNAL(visibilityRequest(QRectF)), this, SLOT(scrollToShow(QRectF)));
        return;
    }
}

void RichTextBox::scrollToShow(const QRectF &area)
{
    // Scrolls as little as shows the area, as the toolkit does. The scroll bars learn of a new size of the
    // document first only when the area lies beyond what they reach.
    const QRect rect = area.toRect();
    QScrollBar *across = horizontalScrollBar();
    QScrollBar *down = verticalScrollBar();
    const int viewWidth = viewport()->width();
    const int viewHeight = viewport()->height();
    if (rect.right() >= across->maximum() + viewWidth || rect.bottom() >= down->maximum() + viewHeight)
        m_layout->reportSize();

    // Right to left, the horizontal bar counts from the right edge of the document.
    const bool mirrored = isRightToLeft();
    const int left = mirrored ? across->maximum() - across->value() : across->value();
    int newLeft = left;
    if (rect.left() < left)
        newLeft = rect.left();
    else if (rect.left() + rect.width() > left + viewWidth)
        newLeft = rect.left() + rect.width() - viewWidth;
    if (newLeft != left)
        across->setValue(mirrored ? across->maximum() - newLeft : newLeft);

    const int top = down->value();
    if (rect.top() < top)
        down->setValue(rect.top());
    else if (rect.top() + rect.height() > top + viewHeight)
        down->setValue(rect.top() + rect.height() - viewHeight);
}

void RichTextBox::keepSelectionColoursWhenInactive()
{
    // The selection is where the next key click types; while the key window is active it must not fade.
    QPalette colours = palette();
    bool changed = false;
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        const QBrush active = colours.brush(QPalette::Active, role);
        if (colours.brush(QPalette::Inactive, role) != active) {
            colours.setBrush(QPalette::Inactive, role, active);
            changed = true;
        }
    }
    if (changed)
        setPalette(colours);
}

void RichTextBox::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        keepSelectionColoursWhenInactive();
}

void RichTextBox::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    m_layout->setViewHeight(viewport()->height());
}

void RichTextBox::rememberTopOfView()
{
    const int top = verticalScrollBar()->value();
    const QTextBlock block = m_layout->blockAt(top);
    m_topOfView = block.position();
    m_intoTopOfView = top - m_layout->blockTop(block);
}

void RichTextBox::keepTopOfView()
{
    // The text shown has moved by as much as the paragraphs above it changed: scroll by the same, without
    // letting the scroll area move the pixels already shown, which are still right.
    QScrollBar *bar = verticalScrollBar();
    const int top = qRound(m_layout->blockTop(document()->findBlock(m_topOfView)) + m_intoTopOfView);
    if (top == bar->value())
        return;
    const QSignalBlocker quiet(bar);
    bar->setValue(top);
    // Past the end of the range, the view cannot follow: show what it now shows.
    if (bar->value() != top)
        viewport()->update();
}

void RichTextBox::paintEvent(QPaintEvent *event)
{
    keepTopOfView();
    // The toolkit paints the rectangle around all parts of a region: for a strip the view scrolled in
    // beside a changed line, every line shown. Part by part, each line in a part.
    const QRegion region = event->region();
    if (region.rectCount() > 1) {
        for (const QRect &part : region) {
            QPaintEvent partEvent(part);
            QTextEdit::paintEvent(&partEvent);
        }
    } else {
        QTextEdit::paintEvent(event);
    }
    // Painting laid out what is shown: the paragraph at the top is now known exactly.
    rememberTopOfView();
    // Without focus the toolkit draws no caret, yet the key window types right there: draw it, without
    // blinking, as the toolkit would.
    if (!hasFocus())
        paintInactiveCaret();
}

void RichTextBox::paintInactiveCaret()
{
    // The caret's rectangle as the editor itself places it. Not QTextLayout::drawCursor: in an empty
    // paragraph that asks the input method for the writing direction, and under a Wayland compositor
    // without a seat the platform's input method has no input device to ask and crashes.
    if (!textCursor().block().isVisible())
        return;
    QPainter painter(viewport());
    painter.fillRect(cursorRect(), palette().color(QPalette::Active, QPalette::Text));
}

QString RichTextBox::text() const
{
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return raw;
}

int RichTextBox::endPosition() const
{
    return DocumentCharacters::length(document()) - 1;
}

void RichTextBox::setSelStart(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(position, 0, endPosition()));
    setTextCursor(cursor);
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const qint64 end = std::clamp<qint64>(qint64(start) + std::max(length, 0), start, endPosition());
    cursor.setPosition(start);
    cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int RichTextBox::selLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextBox::setSelText(const QString &text)
{
    replaceSelection(withoutNul(text));
}

void RichTextBox::replaceSelection(const QString &plainText)
{
    const BusyCursor busy(plainText.size() > LargeInsertion);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertText(plainText, inheritedCharFormat(cursor));
    cursor.endEditBlock();
    setTextCursor(cursor);
}

QByteArray RichTextBox::selRtf() const
{
    const QTextCursor cursor = textCursor();
    // Writing is linear, but a selection of many megabytes still takes a moment: show it.
    constexpr int LargeSelection = 1'000'000;
    const BusyCursor busy(cursor.selectionEnd() - cursor.selectionStart() > LargeSelection);
    return Rtf::writeDocument(*document(), cursor.selectionStart(), cursor.selectionEnd());
}

std::unique_ptr<QMimeData> RichTextBox::selectionMimeData() const
{
    return std::unique_ptr<QMimeData>(createMimeDataFromSelection());
}

void RichTextBox::setSelRtf(QStringView rtf)
{
    const BusyCursor busy(rtf.size() > LargeInsertion);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // The document's own formats start from what plain text typed here would get.
    cursor.setCharFormat(inheritedCharFormat(cursor));
    Rtf::insertDocument(cursor, rtf);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

int RichTextBox::selStart() const
{
    return textCursor().selectionStart();
}

QString RichTextBox::textBeforeSelection(int maxLength, bool *reachesParagraphStart) const
{
    const int start = textCursor().selectionStart();
    const int paragraphStart = document()->findBlock(start).position();
    const int first = std::max(paragraphStart, start - std::max(maxLength, 0));
    if (reachesParagraphStart)
        *reachesParagraphStart = first == paragraphStart;
    return DocumentCharacters::paragraphText(document(), first, start);
}

QString RichTextBox::textAfterSelection(int maxLength, bool *reachesParagraphEnd) const
{
    const int end = textCursor().selectionEnd();
    const QTextBlock block = document()->findBlock(end);
    const int paragraphEnd = block.position() + block.length() - 1;
    const int last = std::min(paragraphEnd, end + std::max(maxLength, 0));
    if (reachesParagraphEnd)
        *reachesParagraphEnd = last == paragraphEnd;
    return DocumentCharacters::paragraphText(document(), end, last);
}

void RichTextBox::replaceAroundSelection(int before, int after, const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // The format a key typing here would give, taken before the characters around the caret go.
    const QTextCharFormat format = inheritedCharFormat(cursor);
    const int caret = cursor.position();
    const QTextBlock block = cursor.block();
    cursor.setPosition(std::max(block.position(), caret - std::max(before, 0)));
    cursor.setPosition(std::min(block.position() + block.length() - 1, caret + std::max(after, 0)),
                       QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.insertText(withoutNul(text), format);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void RichTextBox::mergeSelectionFormat(const QTextCharFormat &format)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.mergeCharFormat(format);
    // Empty paragraphs, and text typed once everything is deleted, take the paragraph's own format. That is
    // the format of the paragraph break before the paragraph, which the merge above has changed for every
    // paragraph but the first: only the first one's lies before the selection.
    QTextCursor firstParagraph(document());
    firstParagraph.setPosition(cursor.selectionStart());
    firstParagraph.mergeBlockCharFormat(format);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void RichTextBox::setSelFont(const QString &family, float points)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    if (points > 0)
        format.setFontPointSize(points);
    mergeSelectionFormat(format);
}

void RichTextBox::deleteBackward()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        // A whole character as a reader sees it; the toolkit's own deletePreviousChar() would leave an
        // accent or half an emoji behind.
        if (cursor.atStart())
            return;
        cursor.setPosition(DocumentCharacters::previous(document(), cursor.position()), QTextCursor::KeepAnchor);
    }
    // An edit block of its own: one undo step a click, also for two deletions side by side.
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

void RichTextBox::moveCaret(CaretMove move)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    switch (move) {
    case CaretMove::CharacterBack:
        // From a selection, back to where it starts, as the arrow key does.
        cursor.setPosition(start < end || start == 0 ? start : DocumentCharacters::previous(document(), start));
        break;
    case CaretMove::CharacterForward:
        cursor.setPosition(start < end || end == endPosition() ? end : DocumentCharacters::next(document(), end));
        break;
    case CaretMove::WordBack:
        cursor.setPosition(start);
        cursor.movePosition(QTextCursor::PreviousWord);
        break;
    case CaretMove::WordForward:
        cursor.setPosition(end);
        cursor.movePosition(QTextCursor::NextWord);
        break;
    case CaretMove::DocumentStart:
        cursor.movePosition(QTextCursor::Start);
        break;
    case CaretMove::DocumentEnd:
        cursor.movePosition(QTextCursor::End);
        break;
    case CaretMove::SelectAll:
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        break;
    }
    setTextCursor(cursor);
}

void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    QTextCursor cursor = textCursor();
    // Return in an empty paragraph: the toolkit takes it for the end of a list or heading, and instead of
    // starting a paragraph it drops the paragraph's format. A new paragraph keeps the format of the one it
    // comes from; of characters it keeps none, as the toolkit has it.
    if (event->matches(QKeySequence::InsertParagraphSeparator) && cursor.block().text().isEmpty() &&
        cursor.blockFormat() != QTextBlockFormat() && !isReadOnly()) {
        cursor.insertBlock(cursor.blockFormat(), QTextCharFormat());
        setTextCursor(cursor);
        event->accept();
        return;
    }
    // Backspace takes one character, a surrogate pair whole. The toolkit looks for the pair's first half
    // only in the piece of text the second was inserted with, so halves typed apart would be split.
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier) && !isReadOnly() &&
        !cursor.hasSelection() && cursor.positionInBlock() >= 2 &&
        document()->characterAt(cursor.position() - 1).isLowSurrogate() &&
        document()->characterAt(cursor.position() - 2).isHighSurrogate()) {
        cursor.setPosition(cursor.position() - 2, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        setTextCursor(cursor);
        event->accept();
        return;
    }
    // Delete takes the character after the caret as a reader sees it, a flag whole also after "©".
    if (event == QKeySequence::Delete && !isReadOnly() && !cursor.hasSelection() && !cursor.atEnd()) {
        cursor.setPosition(DocumentCharacters::next(document(), cursor.position()), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        setTextCursor(cursor);
        event->accept();
        return;
    }
    // Typed text follows the same rule as inserted text: the format of the character before it.
    if (!event->text().isEmpty() && !cursor.hasSelection() && cursor.atBlockStart() && cursor.position() > 0)
        setCurrentCharFormat(inheritedCharFormat(cursor));
    const bool vertical = movesVertically(event);
    // In the document's coordinates: the view may scroll sideways to show where the caret went.
    const int column = vertical ? cursorRect().x() + horizontalScrollBar()->value() : 0;
    QTextEdit::keyPressEvent(event);

    // Up, Down and the page keys keep the caret's column. On a line with a flag or an emoji the toolkit
    // finds that column characters away; there the caret goes where a click at the column would put it.
    if (vertical && textCursor().position() != cursor.position() && lineHoldsSurrogates(textCursor())) {
        QTextCursor moved = textCursor();
        const QPoint place(column - horizontalScrollBar()->value(), cursorRect().center().y());
        moved.setPosition(cursorForPosition(place).position(),
                          moved.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        setTextCursor(moved);
        return;
    }

    // Left and Right step over characters as a reader sees them. Where the toolkit's rules stop inside
    // one (between a flag's halves after "©"), the caret goes on the same way to its end.
    const bool right = event == QKeySequence::MoveToNextChar || event == QKeySequence::SelectNextChar;
    const bool left = event == QKeySequence::MoveToPreviousChar || event == QKeySequence::SelectPreviousChar;
    if (right || left) {
        const auto mode = event == QKeySequence::SelectNextChar || event == QKeySequence::SelectPreviousChar
                              ? QTextCursor::KeepAnchor
                              : QTextCursor::MoveAnchor;
        QTextCursor moved = textCursor();
        for (int step = 0;
             step < MostStepsInsideACharacter && !DocumentCharacters::isBoundary(document(), moved.position());
             ++step) {
            if (!moved.movePosition(right ? QTextCursor::Right : QTextCursor::Left, mode))
                break;
        }
        if (moved.position() != textCursor().position())
            setTextCursor(moved);
    }
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    if (!canInsertFromMimeData(source))
        return;
    if (const auto *ours = qobject_cast<const RtfMimeData *>(source); ours && m_dropping) {
        setSelRtf(QString::fromLatin1(ours->rtf()));
        return;
    }
    const QString text = source->text();
    if (insertsText(text))
        setSelText(text);
}

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    return new RtfMimeData(selRtf());
}

void RichTextBox::dropEvent(QDropEvent *event)
{
    m_dropping = true;
    QTextEdit::dropEvent(event);
    m_dropping = false;
}
