// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/paint_counter.h"
#include "support/paragraph_formats.h"

#include "editor_window/lazy_document_layout.h"
#include "editor_window/rich_text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Three lines or so at the editors' width.
const QString Sentence = QStringLiteral("Grüße aus Köln, wo die Sonne über dem Rhein scheint und alle am Ufer "
                                        "spazieren gehen, bis es Abend wird und die Lichter angehen. ");

struct LinePlace
{
    int block;
    int start;
    int length;
    QRectF rect;
    // How far below the paragraph's first line.
    qreal inParagraph;
};

// Where each line of the document lies, its alignment included, as the document's own layout places it.
QList<LinePlace> linePlaces(QTextEdit &edit)
{
    QList<LinePlace> places;
    QTextDocument *document = edit.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        document->documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            places.append({block.blockNumber(), line.textStart(), line.textLength(),
                           line.naturalTextRect().translated(layout->position()), line.y() - layout->lineAt(0).y()});
        }
    }
    return places;
}

void showBeside(QTextEdit &edit)
{
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit.setWordWrapMode(QTextOption::WordWrap);
    edit.resize(481, 600);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
}

// Plain paragraphs around two that have the format, so that the space between paragraphs is seen both
// between formatted and plain ones and between two formatted ones; the last one is empty.
void fill(QTextDocument *document, const QTextBlockFormat &format, const QTextCharFormat &larger)
{
    QTextCursor cursor(document);
    cursor.insertText(Sentence);
    cursor.insertBlock(format);
    cursor.insertText(Sentence.left(40));
    cursor.insertText(Sentence.mid(40, 30), larger);
    cursor.insertText(Sentence.mid(70) + Sentence);
    cursor.insertBlock(format);
    cursor.insertText(Sentence.left(60));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(Sentence);
    cursor.insertBlock(format);
}

QString paragraphs(int count)
{
    QString text;
    text.reserve(qsizetype(count) * (Sentence.size() + 8));
    for (int index = 0; index < count; ++index)
        text += QString::number(index) + QLatin1Char(' ') + Sentence + QLatin1Char('\n');
    return text;
}

/// The editor at its size in the program, shown.
bool showAtEditorSize(RichTextBox &box)
{
    box.resize(481, 265);
    box.show();
    return QTest::qWaitForWindowExposed(&box);
}

int laidOutBlocks(const QTextDocument &document)
{
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        count += block.layout()->lineCount() > 0 ? 1 : 0;
    return count;
}

} // namespace

class TestLazyDocumentLayout : public QObject
{
    Q_OBJECT

private slots:
    void linesLieWhereQTextEditPutsThem_data();
    void linesLieWhereQTextEditPutsThem();
    void clickAtTheEndOfAHugeDocumentLaysOutOnlyWhatIsShown();
    void onlyTheLongParagraphWrittenInKeepsItsShaping();
    void typingRepaintsOnlyTheChangedLine();
    void aRegionOfPartsIsPaintedAsAWhole();
    void aLineMoreRepaintsEverythingBelow();
    void viewStaysWhenParagraphsAboveAreLaidOut();
    void viewKeepsItsParagraphWhenTheWidthChanges();
    void documentNarrowsWhenTheWordWiderThanThePageGoes();
    void documentStaysWideEnoughForTheWidestLineAsAnotherNarrows();
    void typingAWordWiderThanTheViewFollowsTheCaretQuietly_data();
    void typingAWordWiderThanTheViewFollowsTheCaretQuietly();
};

void TestLazyDocumentLayout::linesLieWhereQTextEditPutsThem_data()
{
    addParagraphFormatRows();
}

void TestLazyDocumentLayout::linesLieWhereQTextEditPutsThem()
{
    QFETCH(QTextBlockFormat, format);
    QTextCharFormat larger;
    larger.setFontPointSize(QApplication::font().pointSizeF() * 2);

    QTextEdit reference;
    fill(reference.document(), format, larger);
    showBeside(reference);
    RichTextBox box;
    fill(box.document(), format, larger);
    showBeside(box);
    QCOMPARE(box.viewport()->width(), reference.viewport()->width());

    const QList<LinePlace> expected = linePlaces(reference);
    const QList<LinePlace> actual = linePlaces(box);
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype index = 0; index < expected.size(); ++index) {
        const LinePlace &want = expected.at(index);
        const LinePlace &got = actual.at(index);
        const QString where = QStringLiteral("line %1 (paragraph %2, from %3): expected %4,%5 %6x%7, got %8,%9 %10x%11")
                                  .arg(index)
                                  .arg(want.block)
                                  .arg(want.start)
                                  .arg(want.rect.x())
                                  .arg(want.rect.y())
                                  .arg(want.rect.width())
                                  .arg(want.rect.height())
                                  .arg(got.rect.x())
                                  .arg(got.rect.y())
                                  .arg(got.rect.width())
                                  .arg(got.rect.height());
        QVERIFY2(got.block == want.block && got.start == want.start && got.length == want.length, qPrintable(where));
        // Paragraphs start on whole pixels; lines within a paragraph are spaced exactly.
        QVERIFY2(qAbs(got.rect.x() - want.rect.x()) < 0.1 && qAbs(got.rect.y() - want.rect.y()) < 1 &&
                     qAbs(got.inParagraph - want.inParagraph) < 0.1 &&
                     qAbs(got.rect.height() - want.rect.height()) < 0.1,
                 qPrintable(where));
    }
    // Once every paragraph is laid out, the document is as tall as QTextEdit's.
    QVERIFY(qAbs(box.document()->documentLayout()->documentSize().height() -
                 reference.document()->documentLayout()->documentSize().height()) < 1);
}

void TestLazyDocumentLayout::clickAtTheEndOfAHugeDocumentLaysOutOnlyWhatIsShown()
{
    RichTextBox box;
    QVERIFY(showAtEditorSize(box));
    // 20 MB of text.
    constexpr int Paragraphs = 130'000;
    box.setSelText(paragraphs(Paragraphs));
    QCOMPARE(box.document()->blockCount(), Paragraphs + 1);
    QCoreApplication::processEvents();

    // The view follows the caret to the end; a click on the last line of text puts the caret there.
    const QTextBlock lastLine = box.document()->lastBlock().previous();
    const QRect shown = box.cursorRect(QTextCursor(lastLine));
    QVERIFY(box.viewport()->rect().contains(shown.center()));
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, shown.center() + QPoint(40, 0));
    QCOMPARE(box.textCursor().block().blockNumber(), lastLine.blockNumber());

    const int laidOut = laidOutBlocks(*box.document());
    QVERIFY2(laidOut > 0 && laidOut < 50, qPrintable(QString::number(laidOut)));
}

void TestLazyDocumentLayout::onlyTheLongParagraphWrittenInKeepsItsShaping()
{
    // The shaping of a paragraph of megabytes takes hundreds of megabytes: only the one written in keeps
    // it, so that the caret and the next click do not shape it again; another gives it back.
    RichTextBox box;
    QVERIFY(showAtEditorSize(box));
    QString words;
    while (words.size() < 30'000)
        words += Sentence;
    box.setSelText(words + QLatin1Char('\n') + words);
    QCoreApplication::processEvents();
    QTextDocument *document = box.document();
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    const auto keepsShaping = [&](int blockNumber) {
        const QTextBlock block = document->findBlockByNumber(blockNumber);
        layout->blockBoundingRect(block);
        return block.layout()->cacheEnabled();
    };
    QVERIFY(keepsShaping(1));
    QVERIFY(!keepsShaping(0));

    box.setSelStart(5);
    box.setSelText(QStringLiteral("x"));
    QCoreApplication::processEvents();
    QVERIFY(keepsShaping(0));
    // Laid out again at another width, the paragraph no longer written in gives its shaping back.
    box.resize(400, 265);
    QCoreApplication::processEvents();
    QVERIFY(!keepsShaping(1));
    QVERIFY(keepsShaping(0));
    QCOMPARE(document->toPlainText(), words.left(5) + QLatin1Char('x') + words.mid(5) + QLatin1Char('\n') + words);
}

void TestLazyDocumentLayout::typingRepaintsOnlyTheChangedLine()
{
    RichTextBox box;
    box.setPlainText(paragraphs(40));
    QVERIFY(showAtEditorSize(box));
    // Into the first word of the third paragraph's second line: no line breaks move.
    const QTextBlock third = box.document()->findBlockByNumber(2);
    const QTextLine second = third.layout()->lineAt(1);
    box.setSelStart(third.position() + second.textStart() + 1);
    QCoreApplication::processEvents();

    QSignalSpy updates(box.document()->documentLayout(), &QAbstractTextDocumentLayout::update);
    box.setSelText(QStringLiteral("x"));
    QCOMPARE(updates.size(), 1);
    const QRectF repainted = updates.first().first().toRectF();
    const QRectF line = second.rect().translated(third.layout()->position());
    QVERIFY2(repainted.top() >= line.top() - 1 && repainted.bottom() <= line.bottom() + 1,
             qPrintable(QStringLiteral("%1..%2 for the line %3..%4")
                            .arg(repainted.top())
                            .arg(repainted.bottom())
                            .arg(line.top())
                            .arg(line.bottom())));
}

void TestLazyDocumentLayout::aRegionOfPartsIsPaintedAsAWhole()
{
    // Lines of every length, ending in slanted glyphs and in marked spaces, painted part by part give the
    // pixels of the whole view.
    RichTextBox box;
    QTextCursor cursor(box.document());
    QTextCharFormat slanted;
    slanted.setFontItalic(true);
    slanted.setFontPointSize(20);
    QTextCharFormat marked;
    marked.setBackground(Qt::yellow);
    for (int length = 0; length < 14; ++length) {
        cursor.insertText(Sentence.left(length * 5));
        cursor.insertText(QStringLiteral("ff"), slanted);
        cursor.insertText(QStringLiteral("   "), marked);
        cursor.insertBlock();
    }
    QVERIFY(showAtEditorSize(box));
    QWidget *view = box.viewport();
    const QImage whole = view->grab().toImage();

    // Columns a pixel wide, two apart, as a view scrolled sideways brings them in, and a strip across.
    QRegion parts(0, view->height() / 2, view->width(), 3);
    for (int x = view->width() - 1; x >= 0; x -= 3)
        parts += QRect(x, 0, 1, view->height());
    QImage partly(whole.size(), whole.format());
    partly.setDevicePixelRatio(whole.devicePixelRatio());
    partly.fill(Qt::magenta);
    view->render(&partly, QPoint(), parts);
    for (const QRect &part : parts) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x)
                QVERIFY2(partly.pixel(x, y) == whole.pixel(x, y), qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        }
    }
}

void TestLazyDocumentLayout::aLineMoreRepaintsEverythingBelow()
{
    RichTextBox box;
    box.setPlainText(paragraphs(40));
    QVERIFY(showAtEditorSize(box));
    const QTextBlock third = box.document()->findBlockByNumber(2);
    const int lines = third.layout()->lineCount();
    const qreal top = third.layout()->position().y();
    box.setSelStart(third.position() + 1);
    QSignalSpy updates(box.document()->documentLayout(), &QAbstractTextDocumentLayout::update);
    box.setSelText(Sentence);
    QVERIFY(third.layout()->lineCount() > lines);
    QCOMPARE(updates.size(), 1);
    const QRectF repainted = updates.first().first().toRectF();
    QVERIFY(repainted.top() >= top - 1);
    QVERIFY(repainted.bottom() >= box.document()->documentLayout()->documentSize().height());
}

void TestLazyDocumentLayout::viewStaysWhenParagraphsAboveAreLaidOut()
{
    RichTextBox box;
    QVERIFY(showAtEditorSize(box));
    // Short and long paragraphs, so that estimates are off both ways.
    QString text;
    for (int index = 0; index < 3000; ++index)
        text += index % 3 == 0 ? Sentence + Sentence + Sentence + QLatin1Char('\n') : QStringLiteral("kurz\n");
    box.setSelText(text);
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    const int shownAtTop = box.cursorForPosition(QPoint(10, 10)).position();
    const QImage shown = box.viewport()->grab().toImage();

    // Asking where the first thousand paragraphs are lays them out.
    for (QTextBlock block = box.document()->begin(); block.blockNumber() < 1000; block = block.next())
        box.document()->documentLayout()->blockBoundingRect(block);
    QCoreApplication::processEvents();
    QCOMPARE(box.cursorForPosition(QPoint(10, 10)).position(), shownAtTop);
    const QImage after = box.viewport()->grab().toImage();
    QVERIFY(after == shown);
}

void TestLazyDocumentLayout::viewKeepsItsParagraphWhenTheWidthChanges()
{
    RichTextBox box;
    QVERIFY(showAtEditorSize(box));
    box.setSelText(paragraphs(5000));
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum() / 3);
    QCoreApplication::processEvents();
    // The view's top row of pixels shows this paragraph.
    const QTextBlock atTop = box.cursorForPosition(QPoint(10, 0)).block();

    // Every paragraph breaks anew and is estimated again; the view stays with its paragraph.
    box.resize(300, 265);
    QCoreApplication::processEvents();
    QCOMPARE(box.cursorForPosition(QPoint(10, 0)).block().blockNumber(), atTop.blockNumber());
}

void TestLazyDocumentLayout::documentNarrowsWhenTheWordWiderThanThePageGoes()
{
    RichTextBox box;
    box.setPlainText(QString(300, u'x') + QLatin1Char('\n') + paragraphs(20));
    QVERIFY(showAtEditorSize(box));
    QAbstractTextDocumentLayout *layout = box.document()->documentLayout();
    const qreal page = box.document()->pageSize().width();
    QTRY_VERIFY(layout->documentSize().width() > page);
    QTRY_VERIFY(box.horizontalScrollBar()->maximum() > 0);

    box.setSelStart(0);
    box.setSelLength(300);
    box.setSelText(QString());
    QTRY_COMPARE(layout->documentSize().width(), page);
    QTRY_COMPARE(box.horizontalScrollBar()->maximum(), 0);
}

void TestLazyDocumentLayout::documentStaysWideEnoughForTheWidestLineAsAnotherNarrows()
{
    RichTextBox box;
    box.setPlainText(QString(200, u'x') + QLatin1Char('\n') + Sentence + QLatin1Char('\n') + QString(150, u'x'));
    QVERIFY(showAtEditorSize(box));
    QAbstractTextDocumentLayout *layout = box.document()->documentLayout();
    const qreal margin = box.document()->documentMargin();
    const auto widestLine = [&] {
        qreal widest = 0;
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
            layout->blockBoundingRect(block);
            for (int index = 0; index < block.layout()->lineCount(); ++index)
                widest = std::max(widest, block.layout()->lineAt(index).naturalTextWidth());
        }
        return widest;
    };

    // The first word shrinks below the last one, a character a click: the document always reaches the end of
    // the widest line, and never lies more than a step of a quarter page wider.
    const qreal step = std::ceil(box.document()->pageSize().width() / 4);
    for (int length = 199; length >= 100; --length) {
        box.setSelStart(length);
        box.deleteBackward();
        QCoreApplication::processEvents();
        const qreal needed = widestLine() + 2 * margin;
        const qreal width = layout->documentSize().width();
        QVERIFY2(width >= needed && width < needed + step + 1,
                 qPrintable(QStringLiteral("%1 characters: %2 wide for %3").arg(length).arg(width).arg(needed)));
    }
    QCOMPARE(box.horizontalScrollBar()->maximum(), qCeil(layout->documentSize().width()) - box.viewport()->width());
}

void TestLazyDocumentLayout::typingAWordWiderThanTheViewFollowsTheCaretQuietly_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    // The horizontal scroll bar counts from the right.
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void TestLazyDocumentLayout::typingAWordWiderThanTheViewFollowsTheCaretQuietly()
{
    QFETCH(Qt::LayoutDirection, direction);
    RichTextBox box;
    box.setLayoutDirection(direction);
    box.setPlainText(paragraphs(40));
    QVERIFY(showAtEditorSize(box));
    // A paragraph of one word a little wider than the view, typed on at its end. The caret stays at the
    // right end of the line, where the toolkit's answer to it laid out the scroll bars again while the
    // document was less than two views wide.
    box.setSelStart(box.document()->findBlockByNumber(3).position());
    box.setSelText(QString(40, u'm') + QLatin1Char('\n'));
    box.setSelStart(box.document()->findBlockByNumber(3).position() + 40);
    QCoreApplication::processEvents();
    QVERIFY(box.horizontalScrollBar()->isVisible());
    QVERIFY(box.verticalScrollBar()->isVisible());

    // The view follows the caret click by click; the scroll bars are laid out anew, which repaints both
    // whole, only when the document grows by a step, not with every character.
    const auto *verticalPaints = new PaintCounter(box.verticalScrollBar());
    QSignalSpy widthChanges(box.horizontalScrollBar(), &QScrollBar::rangeChanged);
    constexpr int Clicks = 20;
    for (int click = 1; click <= Clicks; ++click) {
        box.setSelText(QStringLiteral("m"));
        QCoreApplication::processEvents();
        QVERIFY2(box.viewport()->rect().contains(box.cursorRect()),
                 qPrintable(QStringLiteral("click %1: caret at %2, view %3 wide")
                                .arg(click)
                                .arg(box.cursorRect().x())
                                .arg(box.viewport()->width())));
    }
    QVERIFY2(widthChanges.size() <= Clicks / 4, qPrintable(QString::number(widthChanges.size())));
    // A new width reaches the scroll area at once and once more queued, which may repaint the bar twice; not
    // at every click.
    QVERIFY2(verticalPaints->paints <= 2 * widthChanges.size(),
             qPrintable(QStringLiteral("%1 paints, %2 widths").arg(verticalPaints->paints).arg(widthChanges.size())));
}

QTEST_MAIN(TestLazyDocumentLayout)
#include "tst_lazy_document_layout.moc"
