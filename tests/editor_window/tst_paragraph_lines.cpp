// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/paragraph_lines.h"
#include "support/paragraph_formats.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include <memory>

namespace {

// Long enough to wrap over several lines at the reference width, with non-ASCII letters in it.
const QString Sentence = QStringLiteral("Grüße aus Köln, wo die Sonne über dem Rhein scheint und alle am Ufer "
                                        "spazieren gehen, bis es Abend wird und die Lichter angehen. ");

// A plain paragraph, two with the format (one with larger letters in it) and a plain one again, so that the
// space between paragraphs is seen between formatted and plain ones and between two formatted ones.
void fill(QTextDocument *document, const QTextBlockFormat &format)
{
    // Twice the application's point size, so that one paragraph has lines of different heights.
    QTextCharFormat larger;
    larger.setFontPointSize(QApplication::font().pointSizeF() * 2);
    QTextCursor cursor(document);
    cursor.insertText(Sentence);
    // The second and third paragraphs take the format under test, and the last one takes a default
    // block format.
    cursor.insertBlock(format);
    cursor.insertText(Sentence.left(40));
    cursor.insertText(Sentence.mid(40, 30), larger);
    cursor.insertText(Sentence.mid(70) + Sentence);
    cursor.insertBlock(format);
    cursor.insertText(Sentence.left(60));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(Sentence);
}

} // namespace

// Checks the paragraph layout functions against where QTextEdit itself puts each line.
class TestParagraphLines : public QObject
{
    Q_OBJECT

private slots:
    void linesLieWhereQTextEditPutsThem_data();
    void linesLieWhereQTextEditPutsThem();
    void firstLineBelow_data();
    void firstLineBelow();
};

void TestParagraphLines::linesLieWhereQTextEditPutsThem_data()
{
    // The rows come from the shared helper, each giving one QTextBlockFormat in the "format"
    // column.
    addParagraphFormatRows();
}

void TestParagraphLines::linesLieWhereQTextEditPutsThem()
{
    QFETCH(QTextBlockFormat, format);
    // The reference is shown at a fixed size, so its document's page width comes from the widget
    // and its lines wrap there.
    QTextEdit reference;
    reference.setWordWrapMode(QTextOption::WordWrap);
    fill(reference.document(), format);
    reference.resize(481, 600);
    reference.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    QTextDocument *expected = reference.document();

    // The same paragraphs in a document of their own, laid out by the functions alone.
    const std::unique_ptr<QTextDocument> copy(expected->clone());
    ParagraphLines::Page page;
    page.width = expected->pageSize().width();
    page.margin = expected->documentMargin();
    page.option = expected->defaultTextOption();
    page.indentWidth = expected->indentWidth();
    // Running position: the document margin above the first paragraph, and after each paragraph
    // its top plus its height.
    qreal slotTop = page.margin;
    for (QTextBlock block = copy->begin(), want = expected->begin(); block.isValid();
         block = block.next(), want = want.next()) {
        QTextLayout *layout = block.layout();
        // layOut breaks the paragraph into lines for the page and returns the height that the next
        // slot begins below.
        const qreal height = ParagraphLines::layOut(*layout, block, page);
        // The space above a paragraph depends on the block and its format, and is added before its
        // lines.
        const qreal top = slotTop + ParagraphLines::gapAbove(block, block.blockFormat(), page.dpiScale);
        slotTop = top + height;

        // Asking for the bounding rectangle makes the reference layout lay this paragraph out
        // before its lines are read.
        expected->documentLayout()->blockBoundingRect(want);
        const QTextLayout *wanted = want.layout();
        QCOMPARE(layout->lineCount(), wanted->lineCount());
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine got = layout->lineAt(index);
            const QTextLine line = wanted->lineAt(index);
            // Lines from layOut are placed relative to the slot, so they are moved by the margin
            // and the computed top; the reference lines are moved by their layout's position.
            const QRectF gotRect = got.naturalTextRect().translated(page.margin, top);
            const QRectF wantRect = line.naturalTextRect().translated(wanted->position());
            const QString where = QStringLiteral("paragraph %1, line %2: expected %3,%4 %5x%6, got %7,%8 %9x%10")
                                      .arg(block.blockNumber())
                                      .arg(index)
                                      .arg(wantRect.x())
                                      .arg(wantRect.y())
                                      .arg(wantRect.width())
                                      .arg(wantRect.height())
                                      .arg(gotRect.x())
                                      .arg(gotRect.y())
                                      .arg(gotRect.width())
                                      .arg(gotRect.height());
            // Both layouts must break the text at the same characters.
            QVERIFY2(got.textStart() == line.textStart() && got.textLength() == line.textLength(), qPrintable(where));
            // Position and height must match within a tenth of a pixel; width is not compared.
            QVERIFY2(qAbs(gotRect.x() - wantRect.x()) < 0.1 && qAbs(gotRect.y() - wantRect.y()) < 0.1 &&
                         qAbs(gotRect.height() - wantRect.height()) < 0.1,
                     qPrintable(where));
        }
    }
    // The last slot's bottom plus the bottom margin must reach the reference document's height
    // within a pixel.
    QVERIFY(qAbs(slotTop + page.margin - expected->documentLayout()->documentSize().height()) < 1);
}

void TestParagraphLines::firstLineBelow_data()
{
    // How many lines' heights below the first line's top.
    QTest::addColumn<qreal>("lines");
    QTest::addColumn<int>("expected");

    QTest::newRow("above the first line") << -0.5 << 0;
    QTest::newRow("inside the first line") << 0.3 << 0;
    QTest::newRow("at the bottom of the first line") << 1.0 << 1;
    QTest::newRow("inside the third line") << 2.5 << 2;
    // Below the last line the answer is the line count, 4, one past the last index.
    QTest::newRow("below the last line") << 10.0 << 4;
}

void TestParagraphLines::firstLineBelow()
{
    QFETCH(qreal, lines);
    // Four lines, each right below the one before.
    QTextLayout layout(QStringLiteral("eins zwei drei vier"));
    layout.beginLayout();
    qreal top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setNumColumns(5);
        // Each line is placed directly under the one before, with no gap, so line n starts at n
        // line heights.
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
    QCOMPARE(layout.lineCount(), 4);
    // The height asked for is given in pixels, as a number of first-line heights.
    QTEST(ParagraphLines::firstLineBelow(layout, lines * layout.lineAt(0).height()), "expected");
}

QTEST_MAIN(TestParagraphLines)
#include "tst_paragraph_lines.moc"
