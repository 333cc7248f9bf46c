// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/grapheme_boundaries.h"
#include "editor_window/rich_text_box.h"
#include "support/format_at.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {

// Two paragraphs, "ab" bold and "cd" italic.
// "ab" bold and "cd" italic, in two paragraphs or in one.
void fillBoldThenItalic(RichTextBox &box, bool oneParagraph = false)
{
    // The cursor starts at the document's start, so the bold run comes first.
    QTextCursor cursor(box.document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("ab"), bold);
    if (!oneParagraph)
        cursor.insertBlock();
    cursor.insertText(QStringLiteral("cd"), italic);
}

} // namespace

// Checks the editing interface of RichTextBox: selection by start and length, inserting plain and
// RTF text, formats of inserted and dropped text, and deleting and moving by whole characters.
class TestRichTextBox : public QObject
{
    Q_OBJECT

private slots:
    void selStartPutsCaretWithoutSelection_data();
    void selStartPutsCaretWithoutSelection();
    void textLengthIsTheDocumentsLength_data();
    void textLengthIsTheDocumentsLength();
    void selLengthSelectsFromCaret_data();
    void selLengthSelectsFromCaret();
    void selTextReplacesSelection_data();
    void selTextReplacesSelection();
    void rtfValueIsReadWithItsFormats();
    void insertedTextTakesFormatOfTextBefore_data();
    void insertedTextTakesFormatOfTextBefore();
    void typedTextAtParagraphStartTakesFormatOfTextBefore();
    void fontNameAndSizeKeepOtherFormats();
    void fontReachesOwnFormatOfEverySelectedParagraph_data();
    void fontReachesOwnFormatOfEverySelectedParagraph();
    void textKeepsSpecialSpaces();
    void returnKeepsTheParagraphFormat();
    void upAndDownKeepTheColumnBesideAFlag_data();
    void upAndDownKeepTheColumnBesideAFlag();
    void dropKeepsFormatsOnlyOfOurOwnText_data();
    void dropKeepsFormatsOnlyOfOurOwnText();
    void imageNamingAFileReadsNothing_data();
    void imageNamingAFileReadsNothing();
    void deleteBackwardTakesOneGraphemeOrTheSelection_data();
    void deleteBackwardTakesOneGraphemeOrTheSelection();
    void deleteBackwardIsUndoneOneClickAtATime();
    void deleteBackwardKeepsFormatsAround();
    void backspaceTakesASurrogatePairTypedInHalves();
    void deleteKeyTakesTheCharacterAfterTheCaret_data();
    void deleteKeyTakesTheCharacterAfterTheCaret();
    void arrowKeysStepOverWholeCharacters_data();
    void arrowKeysStepOverWholeCharacters();
};

void TestRichTextBox::selStartPutsCaretWithoutSelection_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("caret");

    QTest::newRow("start") << 0 << 0;
    QTest::newRow("inside") << 3 << 3;
    QTest::newRow("end") << 5 << 5;
    // "ab\ncd" has five characters, so any larger start clamps to 5.
    QTest::newRow("past the end counts as end") << 500 << 5;
    QTest::newRow("negative counts as start") << -4 << 0;
}

// A selection of three characters is made first, so the test also shows that setSelStart drops it.
void TestRichTextBox::selStartPutsCaretWithoutSelection()
{
    QFETCH(int, position);
    QFETCH(int, caret);
    RichTextBox box;
    box.setPlainText(QStringLiteral("ab\ncd"));
    box.setSelStart(1);
    box.setSelLength(3);
    box.setSelStart(position);
    QCOMPARE(box.textCursor().position(), caret);
    QVERIFY(!box.textCursor().hasSelection());
}

void TestRichTextBox::textLengthIsTheDocumentsLength_data()
{
    // How the document is built: plain text, and whether a table or an undo follows it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("table");
    QTest::addColumn<bool>("undo");

    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("one paragraph") << QStringLiteral("abc") << false << false;
    QTest::newRow("ending in an empty paragraph") << QStringLiteral("abc\n") << false << false;
    // Five thousand paragraphs, so a long document is counted as well.
    QTest::newRow("many paragraphs") << QStringLiteral("a\n").repeated(5000) << false << false;
    QTest::newRow("a table at the end") << QStringLiteral("ab\ncd") << true << false;
    QTest::newRow("typing undone") << QStringLiteral("ab\ncd") << false << true;
}

void TestRichTextBox::textLengthIsTheDocumentsLength()
{
    QFETCH(QString, text);
    QFETCH(bool, table);
    QFETCH(bool, undo);
    RichTextBox box;
    box.setPlainText(text);
    QTextCursor cursor(box.document());
    cursor.movePosition(QTextCursor::End);
    // A table at the end adds structure characters that the length must include.
    if (table)
        cursor.insertTable(2, 2);
    box.setTextCursor(cursor);
    // setSelText inserts at the caret, which is at the document's end here.
    box.setSelText(QStringLiteral("xyz\n"));
    if (undo)
        box.undo();
    // characterCount includes the document's final paragraph separator, so the text length is one
    // less.
    QCOMPARE(box.textLength(), box.document()->characterCount() - 1);
    // The largest int clamps to the end of the document.
    box.setSelStart(std::numeric_limits<int>::max());
    QCOMPARE(box.textCursor().position(), box.document()->characterCount() - 1);
}

void TestRichTextBox::selLengthSelectsFromCaret_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("selected");

    QTest::newRow("within a paragraph") << 1 << 2 << QStringLiteral("bc");
    // A paragraph break shows up in selectedText as U+2029.
    QTest::newRow("across a paragraph break") << 2 << 3 << QStringLiteral("c\u2029d");
    // From 4 only "de" is left in "abc\nde".
    QTest::newRow("clamped at the end") << 4 << 99 << QStringLiteral("de");
    QTest::newRow("zero") << 2 << 0 << QString();
    // A negative length selects nothing and leaves the caret at the start.
    QTest::newRow("negative selects nothing") << 2 << -1 << QString();
    // Start plus length would overflow an int, and the row expects the selection to clamp at the
    // end.
    QTest::newRow("huge does not overflow") << 1 << std::numeric_limits<int>::max() << QStringLiteral("bc\u2029de");
}

void TestRichTextBox::selLengthSelectsFromCaret()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, selected);
    RichTextBox box;
    box.setPlainText(QStringLiteral("abc\nde"));
    box.setSelStart(start);
    box.setSelLength(length);
    QCOMPARE(box.textCursor().selectedText(), selected);
    // In every row the selection begins at the start given, whatever the length.
    QCOMPARE(box.textCursor().selectionStart(), start);
}

void TestRichTextBox::selTextReplacesSelection_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");

    // The caret ends after the inserted text: 1 + 2 = 3.
    QTest::newRow("insert at caret") << 1 << 0 << QStringLiteral("xy") << QStringLiteral("axybc") << 3;
    QTest::newRow("replace selection") << 0 << 2 << QStringLiteral("Z") << QStringLiteral("Zc") << 1;
    QTest::newRow("empty removes selection") << 1 << 1 << QString() << QStringLiteral("ac") << 1;
    // CR LF becomes one break, so the caret lands at 3 + 1 + 1 = 5.
    QTest::newRow("CR LF is one break") << 3 << 0 << QStringLiteral("\r\nd") << QStringLiteral("abc\nd") << 5;
    QTest::newRow("two CR LF are two breaks") << 3 << 0 << QStringLiteral("\r\n\r\n") << QStringLiteral("abc\n\n") << 5;
    QTest::newRow("LF alone") << 1 << 0 << QStringLiteral("\n") << QStringLiteral("a\nbc") << 2;
    // The NUL character is dropped, so only two characters go in and the caret lands at 3.
    QTest::newRow("NUL never enters") << 1 << 0 << QStringLiteral("x") + QChar(0) + QLatin1Char('y')
                                      << QStringLiteral("axybc") << 3;
    // The emoji is two UTF-16 units, so the caret moves from 3 to 5.
    QTest::newRow("emoji") << 3 << 0 << QStringLiteral("😀") << QStringLiteral("abc😀") << 5;
}

void TestRichTextBox::selTextReplacesSelection()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, inserted);
    QFETCH(QString, text);
    QFETCH(int, caret);
    RichTextBox box;
    box.setPlainText(QStringLiteral("abc"));
    box.setSelStart(start);
    box.setSelLength(length);
    box.setSelText(inserted);
    QCOMPARE(box.text(), text);
    QCOMPARE(box.textCursor().position(), caret);
    QVERIFY(!box.textCursor().hasSelection());
}

void TestRichTextBox::rtfValueIsReadWithItsFormats()
{
    RichTextBox box;
    fillBoldThenItalic(box);
    box.setSelStart(1);
    // Positions 1 to 3 of "ab\ncd".
    box.setSelLength(3); // "b", the break and "c"
    box.setSelRtf(QStringLiteral("{\\rtf1\\ansi {\\ul unter}\\par \\'e9t\\u233?\\'00}"));
    QCOMPARE(box.text(), QStringLiteral("aunter\nétéd"));
    // The caret lands after the inserted text: "a" (1) + "unter" (5) + break (1) + "été" (3) = 10.
    QCOMPARE(box.textCursor().position(), 10);
    // The value's own format, on top of what plain text would have got there (bold).
    const QTextCharFormat underlined = formatAt(*box.document(), 2);
    QVERIFY(underlined.fontUnderline());
    QCOMPARE(underlined.fontWeight(), QFont::Bold);
    QVERIFY(!formatAt(*box.document(), 8).fontUnderline());
}

void TestRichTextBox::insertedTextTakesFormatOfTextBefore_data()
{
    QTest::addColumn<bool>("oneParagraph");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    QTest::newRow("end of bold run") << false << 2 << true << false;
    // Position 3 is the start of the italic paragraph; the character before it, across the break,
    // is the bold "b".
    QTest::newRow("start of italic paragraph after bold one") << false << 3 << true << false;
    QTest::newRow("inside italic run") << false << 4 << false << true;
    QTest::newRow("end of document") << false << 5 << false << true;
    // At position 0 nothing comes before, and the row expects the first run's bold.
    QTest::newRow("start of one paragraph") << true << 0 << true << false;
    QTest::newRow("inside bold run of one paragraph") << true << 1 << true << false;
    // Between "ab" and "cd" in one paragraph, the bold run before wins.
    QTest::newRow("bold run ends, italic begins") << true << 2 << true << false;
    QTest::newRow("first step into italic run") << true << 3 << false << true;
}

void TestRichTextBox::insertedTextTakesFormatOfTextBefore()
{
    QFETCH(bool, oneParagraph);
    QFETCH(int, position);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    RichTextBox box;
    fillBoldThenItalic(box, oneParagraph);
    box.setSelStart(position);
    box.setSelText(QStringLiteral("X"));
    const QTextCharFormat format = formatAt(*box.document(), position);
    QCOMPARE(box.text().at(position), QLatin1Char('X'));
    QCOMPARE(format.fontWeight() == QFont::Bold, bold);
    QCOMPARE(format.fontItalic(), italic);
}

// Typed keys follow the same rule as setSelText at the start of a paragraph.
void TestRichTextBox::typedTextAtParagraphStartTakesFormatOfTextBefore()
{
    RichTextBox box;
    fillBoldThenItalic(box);
    box.setSelStart(3);
    QTest::keyClicks(&box, QStringLiteral("X"));
    QCOMPARE(box.text(), QStringLiteral("ab\nXcd"));
    QCOMPARE(formatAt(*box.document(), 3).fontWeight(), QFont::Bold);
}

void TestRichTextBox::fontNameAndSizeKeepOtherFormats()
{
    RichTextBox box;
    fillBoldThenItalic(box);
    box.setSelStart(1);
    box.setSelLength(3);
    // Only family and size are set, over the bold "b", the break and the italic "c".
    box.setSelFont(QStringLiteral("Courier New"), 20.5f);

    const QTextCharFormat outside = formatAt(*box.document(), 0);
    const QTextCharFormat bold = formatAt(*box.document(), 1);
    const QTextCharFormat italic = formatAt(*box.document(), 3);
    // Position 0, outside the selection, keeps its family.
    QVERIFY(!outside.fontFamilies().toStringList().contains(QStringLiteral("Courier New")));
    QCOMPARE(bold.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    QCOMPARE(bold.fontPointSize(), 20.5);
    QCOMPARE(bold.fontWeight(), QFont::Bold);
    QCOMPARE(italic.fontPointSize(), 20.5);
    QVERIFY(italic.fontItalic());
    // The selection survives the font change.
    QCOMPARE(box.textCursor().selectedText(), QStringLiteral("b\u2029c"));
}

void TestRichTextBox::fontReachesOwnFormatOfEverySelectedParagraph_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<bool>>("paragraphs");

    // "ab", "", "cd", "": positions a 0, b 1, break 2, break 3, c 4, d 5, break 6, end 7.
    QTest::addRow("whole document") << 0 << 7 << QList<bool>{true, true, true, true};
    // Position 3 is the empty second paragraph's break and position 4 is "c", so the second and
    // third paragraphs are touched.
    QTest::addRow("from the empty paragraph into the next") << 3 << 2 << QList<bool>{false, true, true, false};
    // With no selection, only the paragraph holding the caret gets the new own format.
    QTest::addRow("caret only") << 5 << 0 << QList<bool>{false, false, true, false};
}

// Empty paragraphs, and text typed once everything is deleted, take a paragraph's own format.
void TestRichTextBox::fontReachesOwnFormatOfEverySelectedParagraph()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QList<bool>, paragraphs);

    RichTextBox box;
    // On an empty box this makes four paragraphs, the last one empty.
    box.setSelText(QStringLiteral("ab\n\ncd\n"));
    box.setSelStart(start);
    box.setSelLength(length);
    const QString family = QStringLiteral("Courier New");
    box.setSelFont(family, 20.5f);

    const QTextDocument &document = *box.document();
    QCOMPARE(document.blockCount(), int(paragraphs.size()));
    for (int number = 0; number < document.blockCount(); ++number) {
        // The paragraph's own character format, which is separate from the formats of its
        // characters.
        const QTextCharFormat own = document.findBlockByNumber(number).charFormat();
        QCOMPARE(own.fontFamilies().toStringList().contains(family), paragraphs.at(number));
        QCOMPARE(own.fontPointSize() == 20.5, paragraphs.at(number));
    }
    // Separators are skipped; only selected characters get the new size, so the caret-only row
    // changes none of them.
    for (int position = 0; position < document.characterCount() - 1; ++position) {
        if (document.characterAt(position) == QChar::ParagraphSeparator)
            continue;
        const bool selected = position >= start && position < start + length;
        QCOMPARE(formatAt(document, position).fontPointSize() == 20.5, selected);
    }
}

void TestRichTextBox::textKeepsSpecialSpaces()
{
    RichTextBox box;
    // The no-break space, the line separator and the tab must survive; the "\n" is a paragraph
    // break, which text() gives back as "\n".
    box.setSelText(QStringLiteral("a\u00A0b\u2028c\td\ne"));
    QCOMPARE(box.text(), QStringLiteral("a\u00A0b\u2028c\td\ne"));
}

void TestRichTextBox::dropKeepsFormatsOnlyOfOurOwnText_data()
{
    QTest::addColumn<bool>("ours");

    QTest::newRow("dragged within the program") << true;
    QTest::newRow("dragged from another program") << false;
}

void TestRichTextBox::dropKeepsFormatsOnlyOfOurOwnText()
{
    QFETCH(bool, ours);
    RichTextBox source;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor(source.document()).insertText(QStringLiteral("fett"), bold);
    source.selectAll();
    // Within the program the mime data comes from another box's selection; from outside it is
    // built by hand with bold HTML and plain text.
    std::unique_ptr<QMimeData> data = ours ? source.selectionMimeData() : std::make_unique<QMimeData>();
    if (!ours) {
        data->setHtml(QStringLiteral("<b>fett</b>"));
        data->setText(QStringLiteral("fett"));
    }

    RichTextBox target;
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    const QPoint position(5, 5);
    // Enter, move and drop are sent in that order to the viewport, which receives drag events.
    QDragEnterEvent enter(position, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.viewport(), &enter);
    QDragMoveEvent move(position, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.viewport(), &move);
    QDropEvent drop(position, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.viewport(), &drop);
    // The text is the same both ways; only the bold shows where the data came from.
    QCOMPARE(target.text(), QStringLiteral("fett"));
    QCOMPARE(formatAt(*target.document(), 1).fontWeight() == QFont::Bold, ours);
}

void TestRichTextBox::imageNamingAFileReadsNothing_data()
{
    QTest::addColumn<bool>("asUrl");

    QTest::newRow("path") << false;
    QTest::newRow("file URL") << true;
}

void TestRichTextBox::imageNamingAFileReadsNothing()
{
    QFETCH(bool, asUrl);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("bild.png"));
    // A real image file exists at the path, so an empty resource means it was not read.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
    const QString name = asUrl ? QUrl::fromLocalFile(path).toString() : path;

    // However an image would get into the document, showing it reads no file.
    RichTextBox box;
    QTextImageFormat format;
    format.setName(name);
    // The image is inserted straight through the cursor.
    box.textCursor().insertImage(format);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Painting is when an image named by a format would be needed, so the repaint is forced before
    // the resource is checked.
    box.viewport()->repaint();
    const QVariant resource = box.document()->resource(QTextDocument::ImageResource, QUrl(name));
    QVERIFY(resource.toByteArray().isEmpty());
    QVERIFY(resource.value<QImage>().isNull());
}

void TestRichTextBox::deleteBackwardTakesOneGraphemeOrTheSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("caret");

    QTest::newRow("letter before the caret") << QStringLiteral("qwe") << 3 << 0 << QStringLiteral("qw") << 2;
    QTest::newRow("inside the text") << QStringLiteral("qwe") << 2 << 0 << QStringLiteral("qe") << 1;
    // At the document start there is nothing before the caret, so nothing changes.
    QTest::newRow("start of the document") << QStringLiteral("qwe") << 0 << 0 << QStringLiteral("qwe") << 0;
    QTest::newRow("empty document") << QString() << 0 << 0 << QString() << 0;
    QTest::newRow("selection") << QStringLiteral("qwert") << 1 << 3 << QStringLiteral("qt") << 1;
    QTest::newRow("selection at the start") << QStringLiteral("qwert") << 0 << 2 << QStringLiteral("ert") << 0;
    // All five characters of "qw\ner", the break among them.
    QTest::newRow("everything selected") << QStringLiteral("qw\ner") << 0 << 5 << QString() << 0;
    // The caret at 3 is the start of "cd", so the break goes and the caret moves to 2.
    QTest::newRow("paragraph break") << QStringLiteral("ab\ncd") << 3 << 0 << QStringLiteral("abcd") << 2;
    // The letter and its accent are two units, removed together.
    QTest::newRow("letter with a combining accent") << QStringLiteral("ae\u0301") << 3 << 0 << QStringLiteral("a") << 1;
    QTest::newRow("letter with two combining marks")
        << QStringLiteral("xo\u0308\u0323") << 4 << 0 << QStringLiteral("x") << 1;
    // A surrogate pair is two units, so the caret at 3 falls back to 1.
    QTest::newRow("surrogate pair") << QStringLiteral("a𐐀") << 3 << 0 << QStringLiteral("a") << 1;
    QTest::newRow("emoji") << QStringLiteral("a😀") << 3 << 0 << QStringLiteral("a") << 1;
    // The thumb and the skin tone are four units, removed together.
    QTest::newRow("emoji with a skin tone") << QStringLiteral("a👍🏽") << 5 << 0 << QStringLiteral("a") << 1;
    QTest::newRow("heart with a variation selector")
        << QStringLiteral("a\u2764\uFE0F") << 3 << 0 << QStringLiteral("a") << 1;
    // Three emoji of two units each and two joiners make eight units, so the caret goes from 9 to
    // 1.
    QTest::newRow("family joined by ZWJ") << QStringLiteral("a👩\u200D👩\u200D👧") << 9 << 0 << QStringLiteral("a") << 1;
    QTest::newRow("flag") << QStringLiteral("a🇩🇪") << 5 << 0 << QStringLiteral("a") << 1;
    // Each flag is two regional indicators, four units; only the second flag goes.
    QTest::newRow("second of two flags") << QStringLiteral("🇩🇪🇫🇷") << 8 << 0 << QStringLiteral("🇩🇪") << 4;
    QTest::newRow("flag after a copyright sign") << QStringLiteral("©🇫🇷") << 5 << 0 << QStringLiteral("©") << 1;
    // The third indicator has no partner, so only its two units go and the flag before it stays.
    QTest::newRow("odd regional indicator after a flag")
        << QStringLiteral("🇩🇪🇫") << 6 << 0 << QStringLiteral("🇩🇪") << 4;
    // The three jamo make up one syllable and go together.
    QTest::newRow("Hangul syllable from jamo")
        << QStringLiteral("a\u1100\u1161\u11A8") << 4 << 0 << QStringLiteral("a") << 1;
    // The caret at 3 follows the second break; only that break goes.
    QTest::newRow("CR LF typed by the return key is two breaks")
        << QStringLiteral("a\n\n") << 3 << 0 << QStringLiteral("a\n") << 2;
}

void TestRichTextBox::deleteBackwardTakesOneGraphemeOrTheSelection()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, left);
    QFETCH(int, caret);
    RichTextBox box;
    box.setPlainText(text);
    box.setSelStart(start);
    box.setSelLength(length);
    // In every row the caret ends without a selection.
    box.deleteBackward();
    QCOMPARE(box.text(), left);
    QCOMPARE(box.textCursor().position(), caret);
    QVERIFY(!box.textCursor().hasSelection());
}

void TestRichTextBox::deleteBackwardIsUndoneOneClickAtATime()
{
    RichTextBox box;
    box.setPlainText(QStringLiteral("Grüße"));
    box.setSelStart(5);
    // Five units inserted at the end: two emoji and a joiner.
    box.setSelText(QStringLiteral("👩\u200D👧"));
    // The first call takes the whole joined emoji, the second the "e".
    box.deleteBackward();
    box.deleteBackward();
    QCOMPARE(box.text(), QStringLiteral("Grüß"));

    // Each deletion is its own step, also two side by side.
    box.undo();
    QCOMPARE(box.text(), QStringLiteral("Grüße"));
    box.undo();
    QCOMPARE(box.text(), QStringLiteral("Grüße👩\u200D👧"));
    box.redo();
    QCOMPARE(box.text(), QStringLiteral("Grüße"));

    // "rüß", positions 1 to 3.
    box.setSelStart(1);
    box.setSelLength(3);
    box.deleteBackward();
    QCOMPARE(box.text(), QStringLiteral("Ge"));
    box.undo();
    QCOMPARE(box.text(), QStringLiteral("Grüße"));

    // Nothing to delete is no step: the next undo takes back the deletion before.
    box.setSelStart(0);
    box.deleteBackward();
    box.undo();
    QCOMPARE(box.text(), QStringLiteral("Grüße👩\u200D👧"));
}

// Position 4 follows "c", so the call deletes "c".
void TestRichTextBox::deleteBackwardKeepsFormatsAround()
{
    RichTextBox box;
    fillBoldThenItalic(box);
    box.setSelStart(4);
    box.deleteBackward();
    QCOMPARE(box.text(), QStringLiteral("ab\nd"));
    QVERIFY(formatAt(*box.document(), 1).fontWeight() == QFont::Bold);
    QVERIFY(formatAt(*box.document(), 3).fontItalic());
    box.undo();
    QCOMPARE(box.text(), QStringLiteral("ab\ncd"));
    // Undo brings "c" back italic, not bold from the paragraph before.
    QVERIFY(formatAt(*box.document(), 3).fontItalic());
    QVERIFY(formatAt(*box.document(), 4).fontItalic());
}

void TestRichTextBox::backspaceTakesASurrogatePairTypedInHalves()
{
    // Two labels with half an emoji each, the second typed after the first's other character is deleted:
    // the halves lie apart in the document's buffer, where the toolkit's Backspace took only the second.
    RichTextBox box;
    // The high surrogate goes in with "c", and deleting "c" leaves it alone before the low
    // surrogate goes in.
    box.setPlainText(QStringLiteral("a"));
    box.setSelStart(1);
    box.setSelText(QStringLiteral("\U0001F600").left(1) + u'c');
    box.deleteBackward();
    box.setSelText(QStringLiteral("\U0001F600").mid(1));
    QCOMPARE(box.text(), QStringLiteral("a\U0001F600"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QStringLiteral("a"));
    QCOMPARE(box.textCursor().position(), 1);
    // A lone half goes alone, and the character before it stays.
    box.setSelText(QStringLiteral("\U0001F600").left(1));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QStringLiteral("a"));
    // The lone half's deletion is one undo step.
    box.undo();
    QCOMPARE(box.text(), QStringLiteral("a") + QStringLiteral("\U0001F600").left(1));
}

void TestRichTextBox::deleteKeyTakesTheCharacterAfterTheCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("left");

    QTest::newRow("letter") << QStringLiteral("qwe") << 1 << QStringLiteral("qe");
    QTest::newRow("letter with a combining accent") << QStringLiteral("ae\u0301b") << 1 << QStringLiteral("ab");
    QTest::newRow("flag") << QStringLiteral("a🇫🇷b") << 1 << QStringLiteral("ab");
    // The toolkit's rules break a flag after a pictograph such as the copyright sign.
    QTest::newRow("flag after a copyright sign") << QStringLiteral("©🇫🇷") << 1 << QStringLiteral("©");
    // "™" is one unit and the first flag ends at 5, so only the second flag goes.
    QTest::newRow("second flag after a trade mark sign") << QStringLiteral("™🇩🇪🇫🇷") << 5 << QStringLiteral("™🇩🇪");
    QTest::newRow("paragraph break") << QStringLiteral("ab\ncd") << 2 << QStringLiteral("abcd");
    // At the end nothing follows, and nothing changes.
    QTest::newRow("end of the document") << QStringLiteral("ab") << 2 << QStringLiteral("ab");
}

void TestRichTextBox::deleteKeyTakesTheCharacterAfterTheCaret()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    RichTextBox box;
    box.setPlainText(text);
    box.setSelStart(caret);
    QTest::keyClick(&box, Qt::Key_Delete);
    QTEST(box.text(), "left");
    // Delete never moves the caret.
    QCOMPARE(box.textCursor().position(), caret);
}

void TestRichTextBox::arrowKeysStepOverWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("after");

    // "©" at 0, the flag from 1 to 5 and "x" at 5.
    const QString flagAfterCopyright = QStringLiteral("©🇫🇷x");
    QTest::newRow("right over a flag after ©") << flagAfterCopyright << 1 << int(Qt::Key_Right) << false << 5;
    QTest::newRow("left over a flag after ©") << flagAfterCopyright << 5 << int(Qt::Key_Left) << false << 1;
    // With Shift the caret moves the same way and the anchor stays at 1.
    QTest::newRow("selecting a flag after ©") << flagAfterCopyright << 1 << int(Qt::Key_Right) << true << 5;
    QTest::newRow("right over ©") << flagAfterCopyright << 0 << int(Qt::Key_Right) << false << 1;
    // The letter and its accent span positions 1 to 3.
    QTest::newRow("right over an accent") << QStringLiteral("ae\u0301b") << 1 << int(Qt::Key_Right) << false << 3;
}

void TestRichTextBox::arrowKeysStepOverWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(bool, shift);
    RichTextBox box;
    box.setPlainText(text);
    box.setSelStart(caret);
    QTest::keyClick(&box, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QTEST(box.textCursor().position(), "after");
    // Without Shift the anchor follows the caret, so nothing stays selected.
    QCOMPARE(box.textCursor().anchor(), shift ? caret : box.textCursor().position());
}

void TestRichTextBox::returnKeepsTheParagraphFormat()
{
    RichTextBox box;
    // Both alignment and a margin, so that dropping either shows.
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(20);
    box.setPlainText(QStringLiteral("ab"));
    // A cursor at the document's start sets the format of the one paragraph.
    QTextCursor(box.document()).setBlockFormat(centred);
    box.setSelStart(2);
    // Return in a paragraph with text, then twice in empty ones, where the toolkit would drop the format.
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(&box, Qt::Key_Return);
    // Three presses at the end of "ab" make three new paragraphs.
    QCOMPARE(box.text(), QStringLiteral("ab\n\n\n"));
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        QCOMPARE(block.blockFormat(), centred);
}

void TestRichTextBox::upAndDownKeepTheColumnBesideAFlag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");

    // The toolkit's own answer on the line with the flag lies characters away, often at the line's end.
    const QString withFlag = QStringLiteral("a🇫🇷bc");
    const QString letters = QStringLiteral("abcdefgh");
    QTest::newRow("down onto a flag") << letters + u'\n' + withFlag << int(Qt::Key_Down);
    QTest::newRow("up onto a flag") << withFlag + u'\n' + letters << int(Qt::Key_Up);
    QTest::newRow("down onto a flag after ©") << letters + QStringLiteral("\nx©🇫🇷bc") << int(Qt::Key_Down);
}

void TestRichTextBox::upAndDownKeepTheColumnBesideAFlag()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    RichTextBox box;
    // The box is shown at a fixed size so that cursor rectangles give real x positions.
    box.resize(481, 265);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setPlainText(text);
    const int breakAt = int(text.indexOf(u'\n'));
    const bool down = key == Qt::Key_Down;
    // The line started from, both ends included; for Down it is the first line, for Up the second.
    const int fromStart = down ? 0 : breakAt + 1;
    const int fromEnd = down ? breakAt : int(text.size());
    // The line reached, without its break.
    const int toStart = down ? breakAt + 1 : 0;
    const int toEnd = down ? int(text.size()) : breakAt;
    // The stops of the line reached: where each character as a reader sees it begins or ends.
    const QString reached = text.mid(toStart, toEnd - toStart);
    QList<int> stops;
    // Every boundary of the reached line, both ends included, shifted to document positions.
    for (int position = 0; position <= reached.size(); ++position) {
        if (GraphemeBoundaries::isBoundary(reached, position))
            stops << toStart + position;
    }
    // The caret's x in the box for a document position.
    const auto xOf = [&](int position) {
        QTextCursor at(box.document());
        at.setPosition(position);
        return box.cursorRect(at).x();
    };
    // Every caret position on the starting line is tried with one key press.
    for (int from = fromStart; from <= fromEnd; ++from) {
        box.setSelStart(from);
        QTest::keyClick(&box, Qt::Key(key));
        const int landed = box.textCursor().position();
        // The caret must land where a whole character begins or ends, never inside a flag.
        QVERIFY2(stops.contains(landed), qPrintable(QStringLiteral("from %1 to %2").arg(from).arg(landed)));
        // No stop may lie nearer in x to the starting caret than where it landed, allowing one
        // pixel.
        for (const int stop : stops)
            QVERIFY2(std::abs(xOf(landed) - xOf(from)) <= std::abs(xOf(stop) - xOf(from)) + 1,
                     qPrintable(QStringLiteral("from %1 to %2, %3 is nearer").arg(from).arg(landed).arg(stop)));
    }
}

// Runs the test cases in this class as the test program's entry point.
QTEST_MAIN(TestRichTextBox)
#include "tst_rich_text_box.moc"
