// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/edited_lines.h"
#include "editor_window/paragraph_lines.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Three lines, each ended by a line separator, on a page wide enough that no line breaks elsewhere.
const QString ThreeLines = QStringLiteral("eins zwei drei\u2028vier fünf sechs\u2028sieben acht neun");

QRectF placeOf(const QTextLayout &layout, int line)
{
    return layout.lineAt(line).rect().translated(layout.position());
}

} // namespace

class TestEditedLines : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheLinesTheEditChanged_data();
    void onlyTheLinesTheEditChanged();
};

void TestEditedLines::onlyTheLinesTheEditChanged_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");
    // The edit: in the word, this far into it, so many characters replaced by the text.
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("into");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("added");
    // The changed lines: from the top of this line before the edit to the bottom of that one, before the
    // edit or after it.
    QTest::addColumn<int>("firstLine");
    QTest::addColumn<int>("lastLine");
    QTest::addColumn<bool>("lastAfterEdit");
    QTest::addColumn<bool>("keepsLeft");

    const Qt::Alignment left = Qt::AlignLeft;
    QTest::newRow("a letter into a word of the middle line")
        << left << QStringLiteral("fünf") << 2 << 0 << QStringLiteral("x") << 1 << 1 << true << true;
    QTest::newRow("a letter taken from a word of the middle line")
        << left << QStringLiteral("fünf") << 2 << 1 << QString() << 1 << 1 << true << true;
    QTest::newRow("a line break typed into the middle line")
        << left << QStringLiteral("fünf") << 0 << 0 << QStringLiteral("\u2028") << 1 << 3 << true << false;
    QTest::newRow("the last line taken away")
        << left << QStringLiteral("sechs") << 5 << 17 << QString() << 1 << 2 << false << false;
    // Right-aligned, the line moves whole.
    QTest::newRow("a letter into a right-aligned line") << Qt::Alignment(Qt::AlignRight) << QStringLiteral("fünf") << 2
                                                        << 0 << QStringLiteral("x") << 1 << 1 << true << false;
}

void TestEditedLines::onlyTheLinesTheEditChanged()
{
    QFETCH(Qt::Alignment, alignment);
    QFETCH(QString, word);
    QFETCH(int, into);
    QFETCH(int, removed);
    QFETCH(QString, added);
    QFETCH(int, firstLine);
    QFETCH(int, lastLine);
    QFETCH(bool, lastAfterEdit);
    QFETCH(bool, keepsLeft);

    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.setBlockFormat(format);
    cursor.insertText(ThreeLines);
    const QTextBlock block = document.firstBlock();
    QTextLayout *layout = block.layout();
    layout->setCacheEnabled(true);
    ParagraphLines::Page page;
    page.width = 2000;
    ParagraphLines::layOut(*layout, block, page);
    QCOMPARE(layout->lineCount(), 3);
    QList<QRectF> before;
    for (int index = 0; index < layout->lineCount(); ++index)
        before.append(placeOf(*layout, index));

    EditedLines lines(*layout);
    const int wordStart = int(ThreeLines.indexOf(word));
    const int at = wordStart + into;
    cursor.setPosition(at);
    cursor.setPosition(at + removed, QTextCursor::KeepAnchor);
    cursor.insertText(added);
    ParagraphLines::layOut(*layout, block, page);
    lines.compare(block, at, removed, int(added.size()));

    QVERIFY(lines.any());
    QCOMPARE(lines.top(), before.at(firstLine).top());
    QCOMPARE(lines.bottom(), lastAfterEdit ? placeOf(*layout, lastLine).bottom() : before.at(lastLine).bottom());
    const qreal unchanged = lines.unchangedLeft(block, at);
    if (keepsLeft) {
        // Up to the word typed into, and a little less for slanted glyphs.
        const qreal wordLeft = layout->lineAt(firstLine).cursorToX(wordStart);
        QVERIFY2(unchanged > wordLeft - 8 && unchanged < wordLeft,
                 qPrintable(QStringLiteral("%1 for a word at %2").arg(unchanged).arg(wordLeft)));
    } else {
        QCOMPARE(unchanged, 0.0);
    }
}

QTEST_MAIN(TestEditedLines)
#include "tst_edited_lines.moc"
