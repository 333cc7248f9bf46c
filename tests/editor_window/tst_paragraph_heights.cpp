// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/paragraph_heights.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Paragraphs of 0, 10, 200, 3 and 50 characters.
QString fiveParagraphs()
{
    // The block lengths used later count the paragraph separator too, so these paragraphs have
    // lengths 1, 11, 201, 4 and 51 and start at positions 0, 1, 12, 213 and 217.
    return QString() + u'\n' + QString(10, u'a') + u'\n' + QString(200, u'b') + u'\n' + QString(3, u'c') + u'\n' +
           QString(50, u'd');
}

// Passed as the first argument of estimateFor in every test below.
constexpr qreal Margin = 4;

} // namespace

// Checks that paragraph slots stack without gaps or overlaps, that a pixel height maps back to the
// right paragraph, and how positions shift after an edit.
class TestParagraphHeights : public QObject
{
    Q_OBJECT

private slots:
    void slotsFollowEachOtherWhateverTheirCorrections_data();
    void slotsFollowEachOtherWhateverTheirCorrections();
    void blockAtFindsTheSlotHoldingAHeight_data();
    void blockAtFindsTheSlotHoldingAHeight();
    void blockAtStaysRightThroughEdits();
    void positionAfterEdit_data();
    void positionAfterEdit();
};

// Each row replaces one paragraph's estimated slot height with a given number of units.
void TestParagraphHeights::slotsFollowEachOtherWhateverTheirCorrections_data()
{
    QTest::addColumn<int>("blockNumber");
    QTest::addColumn<qint64>("units");

    QTest::newRow("taller than estimated") << 2 << qint64(50'000);
    // The document sums corrections as unsigned numbers: a paragraph smaller than its estimate must wrap.
    QTest::newRow("shorter than estimated") << 2 << qint64(16);
    // A height of zero must still leave the following slots starting where this one starts.
    QTest::newRow("an empty paragraph, nothing at all") << 0 << qint64(0);
    // The last paragraph has no slot after it, so only the total changes.
    QTest::newRow("the last one") << 4 << qint64(1'000'000);
}

// After one slot is set, each slot's top must equal the sum of the heights above it, and the total
// must equal the sum of all heights.
void TestParagraphHeights::slotsFollowEachOtherWhateverTheirCorrections()
{
    QFETCH(int, blockNumber);
    QFETCH(qint64, units);
    QTextDocument document;
    document.setPlainText(fiveParagraphs());
    ParagraphHeights heights(&document);
    heights.estimateFor(Margin, 17, 40);

    const QTextBlock block = document.findBlockByNumber(blockNumber);
    const qint64 estimate = heights.slotHeightUnits(block);
    // Before any correction, a slot's height is the estimate for the block's length, separator
    // included.
    QCOMPARE(estimate, heights.estimatedUnits(block.length()));
    heights.setSlotHeightUnits(block, units);
    QCOMPARE(heights.slotHeightUnits(block), units);

    qint64 top = 0;
    for (QTextBlock each = document.begin(); each.isValid(); each = each.next()) {
        QCOMPARE(heights.slotTopUnits(each), top);
        top += heights.slotHeightUnits(each);
    }
    QCOMPARE(heights.totalUnits(), top);

    // forget is static and takes only the block, yet the instance's slot height returns to the
    // estimate afterwards.
    ParagraphHeights::forget(block);
    QCOMPARE(heights.slotHeightUnits(block), estimate);
}

void TestParagraphHeights::blockAtFindsTheSlotHoldingAHeight_data()
{
    QTest::addColumn<int>("blockNumber");
    // How far into that block's slot, in pixels from its top, or beyond the document's ends.
    QTest::addColumn<qreal>("into");
    QTest::addColumn<int>("expected");

    QTest::newRow("the top of the first") << 0 << 0.0 << 0;
    // A height above the first slot clamps to the first paragraph.
    QTest::newRow("above the page") << 0 << -100.0 << 0;
    QTest::newRow("the top of a middle one") << 2 << 0.0 << 2;
    QTest::newRow("inside a middle one") << 2 << 30.0 << 2;
    // One pixel above block 2's top lies in block 1's slot.
    QTest::newRow("the last pixel before the next") << 2 << -1.0 << 1;
    // A height far below the last slot clamps to the last paragraph.
    QTest::newRow("below the end") << 4 << 1e6 << 4;
}

void TestParagraphHeights::blockAtFindsTheSlotHoldingAHeight()
{
    QFETCH(int, blockNumber);
    QFETCH(qreal, into);
    QFETCH(int, expected);
    QTextDocument document;
    document.setPlainText(fiveParagraphs());
    ParagraphHeights heights(&document);
    heights.estimateFor(Margin, 17, 40);
    // One laid out taller than estimated, one shorter: the tops are no longer the estimates'.
    heights.setSlotHeightUnits(document.findBlockByNumber(1), 900);
    heights.setSlotHeightUnits(document.findBlockByNumber(2), 700);

    // yOf turns units into pixels, and "into" is added in pixels.
    const qreal y = heights.yOf(heights.slotTopUnits(document.findBlockByNumber(blockNumber))) + into;
    QCOMPARE(heights.blockAt(y).blockNumber(), expected);
    // Asked again, the paragraph found last answers.
    QCOMPARE(heights.blockAt(y).blockNumber(), expected);
}

void TestParagraphHeights::blockAtStaysRightThroughEdits()
{
    QTextDocument document;
    document.setPlainText(fiveParagraphs());
    ParagraphHeights heights(&document);
    heights.estimateFor(Margin, 17, 40);
    // The pixel at the middle of a block's slot, which lies inside that block and no other.
    const auto middleOf = [&](int number) {
        const QTextBlock block = document.findBlockByNumber(number);
        return heights.yOf(heights.slotTopUnits(block) + heights.slotHeightUnits(block) / 2);
    };
    // These two lookups happen before the edit, so blockAt has already found paragraphs 3 and 1.
    QCOMPARE(heights.blockAt(middleOf(3)).blockNumber(), 3);
    QCOMPARE(heights.blockAt(middleOf(1)).blockNumber(), 1);

    // The paragraph found first goes with the edit; the other moves along.
    QTextCursor cursor(document.findBlockByNumber(2));
    // The selection runs from the start of block 2 to the start of block 3: its 200 characters and
    // the separator, 201 in all, starting at position 12.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    const int from = cursor.selectionStart();
    const int removed = cursor.selectionEnd() - from;
    cursor.removeSelectedText();
    // The document has already changed, so it now holds four blocks, and noteEdit is told of 201
    // characters removed at 12 with none added.
    heights.noteEdit(from, removed, 0);
    for (int number = 0; number < document.blockCount(); ++number)
        QCOMPARE(heights.blockAt(middleOf(number)).blockNumber(), number);
}

void TestParagraphHeights::positionAfterEdit_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("expected");

    // An edit at position 12 lies after 10, so 10 stays.
    QTest::newRow("edit after it") << 10 << 12 << 3 << 5 << 10;
    // Text inserted exactly at the position goes after it, so the position stays at 10.
    QTest::newRow("edit right at it") << 10 << 10 << 0 << 5 << 10;
    // 10 - 3 + 5 = 12.
    QTest::newRow("edit before it") << 10 << 2 << 3 << 5 << 12;
    // Positions 4 to 9 are removed, so 10 falls back to the edit's start, 4.
    QTest::newRow("removed up to it") << 10 << 4 << 6 << 0 << 4;
    // A position inside the removed span maps to the edit's start, not past the two added
    // characters.
    QTest::newRow("removed across it") << 10 << 4 << 10 << 2 << 4;
}

void TestParagraphHeights::positionAfterEdit()
{
    QFETCH(int, position);
    QFETCH(int, from);
    QFETCH(int, removed);
    QFETCH(int, added);
    QTEST(ParagraphHeights::positionAfterEdit(position, from, removed, added), "expected");
}

QTEST_MAIN(TestParagraphHeights)
#include "tst_paragraph_heights.moc"
