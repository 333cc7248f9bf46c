// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/code_page.h"
#include "core/letter_case.h"
#include "core/rtf/rtf_reader.h"
#include "support/every_format_label.h"
#include "support/format_at.h"
#include "support/program.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// What a format holds besides font name and size.
QMap<int, QVariant> withoutFontNameAndSize(const QTextCharFormat &format)
{
    // Copies the whole property map and drops the font name under both its list form and its
    // single form, plus the point size, so a comparison before and after a font choice ignores
    // exactly what that choice may change.
    QMap<int, QVariant> properties = format.properties();
    for (const int property : {QTextFormat::FontFamilies, QTextFormat::FontFamily, QTextFormat::FontPointSize})
        properties.remove(property);
    return properties;
}

// A centred, indented paragraph "ab" above a plain one "cd".
QTextBlockFormat fillCentredAbovePlain(RichTextBox &editor)
{
    // Gives the first paragraph centring, a 20 left margin and a 6 top margin; the caller compares
    // every paragraph that grows from it with the returned format.
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(20);
    centred.setTopMargin(6);
    QTextCursor cursor(editor.document());
    // The format is set on the empty document's only block before any text goes in, so "ab" is
    // typed into a paragraph that already carries it.
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("ab"));
    // An explicit empty block format keeps "cd" plain; insertBlock() with no argument would copy
    // the centred format of the current block.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("cd"));
    return centred;
}

// Chooses which edit paragraphKeepsItsFormat makes at caret position 1 of the "ab"/"cd" document.
enum class Action { Key, ReturnKey, Paste, Font, PlainRtfLabel };

void insertBold(RichTextBox &editor, const QString &text)
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // A cursor built on the document starts at position 0, so the bold text goes in front of any
    // text already there; callers use it on an empty editor and then append at End.
    QTextCursor(editor.document()).insertText(text, bold);
}

} // namespace

// Each slot named X_data fills the table that Qt Test feeds, row by row, to the slot named X
// through QFETCH.
class TestFunctionKeys : public QObject
{
    Q_OBJECT

private slots:
    void shiftTogglesCaseOfAllKeys();
    void shiftMapsReassignedLabels_data();
    void shiftMapsReassignedLabels();
    void shiftLockRuleMatchesWhatKeysType();
    void returnKeyInsertsTwoLineBreaks_data();
    void returnKeyInsertsTwoLineBreaks();
    void pasteInsertsClipboardText_data();
    void pasteInsertsClipboardText();
    void pastedTextTakesFormatBeforeCaret();
    void pastedCopyOfFormattedLabelIsPlainText();
    void editorPastesPlainTextOnly_data();
    void editorPastesPlainTextOnly();
    void fontChoiceAppliesToKeysListAndDocument();
    void fontChoiceKeepsEveryOtherCharacterFormat();
    void fontChoiceOnEmptyDocumentLeavesOneSpace();
    void textTypedAfterDeletingEverythingKeepsChosenFont();
    void cancelledFontChoiceChangesNothing();
    void fontDialogOpensOnTheKeysFont();
    void copyOffersSelectionAsRtfHtmlAndText();
    void copyWithoutSelectionLeavesClipboardAlone_data();
    void copyWithoutSelectionLeavesClipboardAlone();
    void pasteRightAfterCopyInsertsTheCopiedText();
    void editorCopiesLikeKopieren();
    void paragraphKeepsItsFormat_data();
    void paragraphKeepsItsFormat();
    void buttonsLeaveKeyStateAlone_data();
    void buttonsLeaveKeyStateAlone();
};

void TestFunctionKeys::shiftTogglesCaseOfAllKeys()
{
    Program program;
    // The labels are taken before any Shift click, so the final comparison proves that a second
    // click restores them exactly.
    const QStringList lower = program.labels();
    const QString shiftText = program.keys().shiftButton()->text();
    const QString returnText = program.keys().returnButton()->text();

    program.keys().shiftButton()->click();
    QCOMPARE(program.keys().shiftState(), qint16(1));
    const QStringList upper = program.labels();
    // The labels list is read as rows: 12 keys, 12 keys, then 11 keys from index 24 to 34, all as
    // capitals or their shifted signs.
    QCOMPARE(upper.mid(0, 12), QStringLiteral("Q W E R T Z U I O P Ü +").split(u' '));
    QCOMPARE(upper.mid(12, 12), QStringLiteral("A S D F G H J K L Ö Ä #").split(u' '));
    QCOMPARE(upper.mid(24, 11), QStringLiteral("< Y X C V B N M , . -").split(u' '));
    // From index 35 on, the 16 remaining keys have empty labels and stay empty under Shift.
    QCOMPARE(upper.mid(35), QStringList(16, QString()));
    // Shift and Return keep their captions; only character keys change case.
    QCOMPARE(program.keys().shiftButton()->text(), shiftText);
    QCOMPARE(program.keys().returnButton()->text(), returnText);

    // With Shift on, key 0 types its upper label "Q" rather than the lower one.
    program.click(0);
    QCOMPARE(program.editor().text(), QStringLiteral("Q"));

    // A second click turns shiftState back to 0, so Shift toggles rather than staying latched.
    program.keys().shiftButton()->click();
    QCOMPARE(program.keys().shiftState(), qint16(0));
    QCOMPARE(program.labels(), lower);
}

// shiftsBefore is the number of Shift clicks made before the label is reassigned; afterNextShift
// is key 40's label after one more click.
void TestFunctionKeys::shiftMapsReassignedLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("shiftsBefore");
    QTest::addColumn<QString>("afterNextShift");

    // With upper case on, the next click switches to lower case, so "abc" stays "abc" while "XYZ"
    // becomes "xyz"; the label is converted to the new state, not flipped letter by letter.
    QTest::newRow("lower text while upper case is on") << QStringLiteral("abc") << 1 << QStringLiteral("abc");
    QTest::newRow("capitals while upper case is on") << QStringLiteral("XYZ") << 1 << QStringLiteral("xyz");
    QTest::newRow("lower text while lower case is on") << QStringLiteral("abc") << 0 << QStringLiteral("ABC");
    // The row expects the one-character "ß" to stay a single character rather than growing under
    // upper-casing.
    QTest::newRow("sharp s keeps its length") << QStringLiteral("ß") << 0 << QStringLiteral("ß");
    QTest::newRow("y diaeresis") << QStringLiteral("ÿœ") << 0 << QStringLiteral("ŸŒ");
    QTest::newRow("micro sign stays") << QStringLiteral("µ") << 0 << QStringLiteral("µ");
    // A label that is an RTF document is left as it is, markup and all.
    QTest::newRow("RTF document keeps its markup")
        << QStringLiteral("{\\rtf1 {\\b fett}}") << 0 << QStringLiteral("{\\rtf1 {\\b fett}}");
}

void TestFunctionKeys::shiftMapsReassignedLabels()
{
    QFETCH(QString, label);
    QFETCH(int, shiftsBefore);
    QFETCH(QString, afterNextShift);
    Program program;
    for (int i = 0; i < shiftsBefore; ++i)
        program.keys().shiftButton()->click();
    program.reassign(label);
    // Clicking key 40 makes it take the reassigned label, which is checked unchanged before Shift
    // is clicked.
    program.click(40);
    QCOMPARE(program.keys().key(40)->label(), label);
    program.keys().shiftButton()->click();
    QCOMPARE(program.keys().key(40)->label(), afterNextShift);
}

void TestFunctionKeys::shiftLockRuleMatchesWhatKeysType()
{
    // The suggestions and bench/entry count Shift clicks by LetterCase::shiftLockFor: a key given a
    // character must type it in the state that rule names.
    Program program;
    // Runs through every byte from 0x20 to 0xFF, decoded one at a time with Windows-1252.
    CodePage windows1252(CodePage::Windows1252);
    for (int code = 0x20; code < 256; ++code) {
        const char byte = char(code);
        const QString character = windows1252.decode(QByteArrayView(&byte, 1));
        // Bytes that decode to control characters are skipped, since they are never checked as key
        // labels.
        if (character.front().category() == QChar::Other_Control)
            continue;
        program.reassign(character);
        // Starting from shiftState 0, the first Shift click gives the upper-case label and the
        // second returns to the lower-case one.
        program.click(40);
        program.keys().shiftButton()->click();
        const QString withShift = program.keys().key(40)->label();
        program.keys().shiftButton()->click();
        const QString withoutShift = program.keys().key(40)->label();
        // The lock value is compared in both directions below: anything but Off demands the
        // character in the upper state, anything but On demands it in the lower state, so a third
        // value demands it in both.
        const LetterCase::ShiftLock lock = LetterCase::shiftLockFor(character.front().unicode());
        // Failure text shows the character and its code in hex; for example code 200 is printed as
        // "c8".
        const QString what = QStringLiteral("%1 (%2)").arg(character).arg(code, 0, 16);
        if (lock != LetterCase::ShiftLock::Off)
            QVERIFY2(withShift == character, qPrintable(what));
        if (lock != LetterCase::ShiftLock::On)
            QVERIFY2(withoutShift == character, qPrintable(what));
        // A letter that needs one state is another letter in the other.
        if (lock == LetterCase::ShiftLock::On)
            QVERIFY2(withoutShift != character, qPrintable(what));
        // A letter that needs Shift off must turn into a different character when Shift is on.
        if (lock == LetterCase::ShiftLock::Off)
            QVERIFY2(withShift != character, qPrintable(what));
    }
}

// selStart and selLength set the selection before Return is pressed; caret is the expected cursor
// position afterwards.
void TestFunctionKeys::returnKeyInsertsTwoLineBreaks_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");

    QTest::newRow("empty document") << QString() << 0 << 0 << QStringLiteral("\n\n") << 2;
    // Two breaks at position 2 move the caret to 2 + 2 = 4.
    QTest::newRow("inside text") << QStringLiteral("abcd") << 2 << 0 << QStringLiteral("ab\n\ncd") << 4;
    // The selection "bc" at 1 is replaced, so the caret lands at 1 + 2 = 3.
    QTest::newRow("replaces selection") << QStringLiteral("abcd") << 1 << 2 << QStringLiteral("a\n\nd") << 3;
}

void TestFunctionKeys::returnKeyInsertsTwoLineBreaks()
{
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, after);
    QFETCH(int, caret);
    Program program;
    program.editor().setPlainText(before);
    program.editor().setSelStart(selStart);
    program.editor().setSelLength(selLength);
    program.keys().returnButton()->click();
    QCOMPARE(program.editor().text(), after);
    QCOMPARE(program.editor().textCursor().position(), caret);
    // Each "\n" has to be a real paragraph break, so "ab\n\ncd" must give 2 + 1 = 3 blocks.
    QCOMPARE(program.editor().document()->blockCount(), after.count(u'\n') + 1);
}

// hasText false leaves the clipboard as Program sets it up; after, caret and selected describe the
// editor once Einfügen has been pressed.
void TestFunctionKeys::pasteInsertsClipboardText_data()
{
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("selected");

    // The document holds "abcd" with "bc" selected.
    QTest::newRow("text replaces selection")
        << true << QStringLiteral("xyz") << QStringLiteral("axyzd") << 4 << QString();
    // When nothing is pasted, the selection 1..3 survives and the caret stays at its end, 3.
    QTest::newRow("no text keeps selection")
        << false << QString() << QStringLiteral("abcd") << 3 << QStringLiteral("bc");
    QTest::newRow("empty text keeps selection")
        << true << QString() << QStringLiteral("abcd") << 3 << QStringLiteral("bc");
    // CR LF pairs become single "\n", so "1\n2\n" is four characters and the caret ends at 1 + 4 =
    // 5.
    QTest::newRow("CR LF line ends") << true << QStringLiteral("1\r\n2\r\n") << QStringLiteral("a1\n2\nd") << 5
                                     << QString();
    QTest::newRow("LF line ends") << true << QStringLiteral("1\n2") << QStringLiteral("a1\n2d") << 4 << QString();
    // Positions count UTF-16 units: Ω, ж and 日 take one each and 😀 takes two, so the caret ends at
    // 1 + 5 = 6.
    QTest::newRow("any script and emoji")
        << true << QStringLiteral("Ωж日😀") << QStringLiteral("aΩж日😀d") << 6 << QString();
    // Text made only of NUL counts as no text, and the selection is kept.
    QTest::newRow("only NUL keeps selection")
        << true << QString(QChar(0)) << QStringLiteral("abcd") << 3 << QStringLiteral("bc");
    // A trailing NUL is dropped, so only "x" goes in and the caret ends at 2.
    QTest::newRow("Windows' trailing NUL")
        << true << QStringLiteral("x") + QChar(0) << QStringLiteral("axd") << 2 << QString();
}

void TestFunctionKeys::pasteInsertsClipboardText()
{
    QFETCH(bool, hasText);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    QFETCH(int, caret);
    QFETCH(QString, selected);
    Program program;
    program.editor().setPlainText(QStringLiteral("abcd"));
    program.editor().setSelStart(1);
    program.editor().setSelLength(2);
    if (hasText)
        program.clipboard.setText(clipboard);
    program.keys().pasteButton()->click();
    QCOMPARE(program.editor().text(), after);
    QCOMPARE(program.editor().textCursor().position(), caret);
    // When text was inserted the selection is gone, so selectedText must be empty.
    QCOMPARE(program.editor().textCursor().selectedText(), selected);
}

void TestFunctionKeys::pastedTextTakesFormatBeforeCaret()
{
    Program program;
    // The document is "ab" in bold with the caret after "b", so the character before the caret is
    // bold.
    insertBold(program.editor(), QStringLiteral("ab"));
    program.editor().setSelStart(2);
    auto data = std::make_unique<QMimeData>();
    data->setHtml(QStringLiteral("<i>kursiv</i>"));
    data->setText(QStringLiteral("kursiv"));
    // The clipboard takes ownership of the MIME data, which offers italic HTML as well as plain
    // text.
    program.clipboard.replace(std::move(data));
    program.keys().pasteButton()->click();
    QCOMPARE(program.editor().text(), QStringLiteral("abkursiv"));
    // Position 5 lies inside the pasted "kursiv": it takes the bold of the text before the caret
    // and none of the HTML's italic.
    QCOMPARE(formatAt(*program.editor().document(), 5).fontWeight(), QFont::Bold);
    QVERIFY(!formatAt(*program.editor().document(), 5).fontItalic());
}

void TestFunctionKeys::pastedCopyOfFormattedLabelIsPlainText()
{
    Program program;
    program.editor().setPlainText(QStringLiteral("ab"));
    program.editor().setSelStart(2);
    // The label using every character format is taken by key 20 and typed after "ab".
    program.reassign(everyFormatLabel());
    program.click(20); // takes the label
    program.click(20); // types it
    const int length = int(program.editor().text().size());
    // Selects the last three typed characters, which the check below expects to read "end".
    program.editor().setSelStart(length - 3);
    program.editor().setSelLength(3);
    program.keys().copyButton()->click();

    program.editor().setSelStart(1);
    // Pastes at position 1, between "a" and "b".
    program.keys().pasteButton()->click();
    QVERIFY(program.editor().text().startsWith(QStringLiteral("aendb")));
    const QTextDocument &document = *program.editor().document();
    // Positions 1 to 3 hold the pasted text and must match the format at position 0, so the copy's
    // formats are not carried in by Einfügen.
    for (int position = 1; position < 4; ++position)
        QCOMPARE(formatAt(document, position).properties(), formatAt(document, 0).properties());
}

// formats lists the MIME types put on the clipboard; text is the plain text given when
// "text/plain" is among them.
void TestFunctionKeys::editorPastesPlainTextOnly_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");

    QTest::newRow("no formats at all") << QStringList() << QString() << QStringLiteral("abcd");
    QTest::newRow("html without text") << QStringList{"text/html"} << QString() << QStringLiteral("abcd");
    QTest::newRow("html and text") << QStringList{"text/html", "text/plain"} << "X" << QStringLiteral("aXd");
    QTest::newRow("text of only NUL") << QStringList{"text/plain"} << QString(QChar(0)) << QStringLiteral("abcd");
}

void TestFunctionKeys::editorPastesPlainTextOnly()
{
    QFETCH(QStringList, formats);
    QFETCH(QString, text);
    QFETCH(QString, after);
    Program program;
    program.editor().setPlainText(QStringLiteral("abcd"));
    program.editor().setSelStart(1);
    program.editor().setSelLength(2);
    // QClipboard::setMimeData takes ownership of this object, so it is not deleted here.
    auto *data = new QMimeData;
    if (formats.contains(QStringLiteral("text/html")))
        data->setHtml(QStringLiteral("<b>X</b>"));
    if (formats.contains(QStringLiteral("text/plain")))
        data->setText(text);
    QApplication::clipboard()->setMimeData(data);
    program.editor().setFocus();
    // Ctrl+V goes through the editor's own paste instead of the Einfügen button.
    QTest::keyClick(&program.editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(program.editor().text(), after);
    // The HTML is always "<b>X</b>", so a non-bold character at position 1 shows that only the
    // plain text was used.
    QVERIFY(formatAt(*program.editor().document(), 1).fontWeight() != QFont::Bold);
}

void TestFunctionKeys::fontChoiceAppliesToKeysListAndDocument()
{
    Program program;
    const QFont shiftFont = program.keys().shiftButton()->font();
    const QFont returnFont = program.keys().returnButton()->font();
    const QFont copyFont = program.keys().copyButton()->font();
    RichTextBox &editor = program.editor();
    // The document becomes bold "ab" followed by red 30-point "cd", with "b" selected.
    insertBold(editor, QStringLiteral("ab"));
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat large;
    large.setFontPointSize(30);
    large.setForeground(Qt::red);
    cursor.insertText(QStringLiteral("cd"), large);
    editor.setSelStart(1);
    editor.setSelLength(1);

    program.fontChooser.setNextAnswer(QStringLiteral("DejaVu Serif"), 14.5f);
    program.keys().fontButton()->click();

    // Pins the flags value the program passes to the font chooser.
    QCOMPARE(program.fontChooser.flags(), 3);
    for (int index = 0; index < KeyTable::KeyCount; ++index) {
        QCOMPARE(program.keys().key(index)->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(program.keys().key(index)->font().pointSizeF(), 14.5);
    }
    QCOMPARE(program.keys().characterList()->font().family(), QStringLiteral("DejaVu Serif"));
    // The character list takes the chosen family but keeps its own 8.25-point size.
    QCOMPARE(program.keys().characterList()->font().pointSizeF(), 8.25);
    // The Shift, Return and Kopieren buttons keep the fonts they had.
    QCOMPARE(program.keys().shiftButton()->font(), shiftFont);
    QCOMPARE(program.keys().returnButton()->font(), returnFont);
    QCOMPARE(program.keys().copyButton()->font(), copyFont);

    QCOMPARE(editor.text(), QStringLiteral("abcd"));
    // Every character takes the chosen family and size, while bold stays on positions 0 and 1 and
    // red on 2 and 3, so weight and colour survive.
    for (int position = 0; position < 4; ++position) {
        const QTextCharFormat format = formatAt(*editor.document(), position);
        QCOMPARE(format.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Serif")});
        QCOMPARE(format.fontPointSize(), 14.5);
        QCOMPARE(format.fontWeight() == QFont::Bold, position < 2);
        QCOMPARE(format.foreground().color() == Qt::red, position >= 2);
    }
    // The selected "b" is released and the caret moves to the end of the document, position 4.
    QCOMPARE(editor.textCursor().position(), 4);
    QVERIFY(!editor.textCursor().hasSelection());
    // A key typed afterwards at position 4 also gets the chosen 14.5-point size.
    program.click(0);
    QCOMPARE(formatAt(*editor.document(), 4).fontPointSize(), 14.5);
}

void TestFunctionKeys::fontChoiceKeepsEveryOtherCharacterFormat()
{
    Program program;
    program.reassign(everyFormatLabel());
    program.click(20); // takes the label
    program.click(20); // types it
    const QTextDocument &document = *program.editor().document();
    // characterCount counts the closing paragraph separator as well, so subtracting one leaves
    // only the positions that can be checked.
    const int length = document.characterCount() - 1;
    QList<QMap<int, QVariant>> before;
    for (int position = 0; position < length; ++position)
        before << withoutFontNameAndSize(formatAt(document, position));

    program.fontChooser.setNextAnswer(QStringLiteral("DejaVu Serif"), 14.5f);
    program.keys().fontButton()->click();
    for (int position = 0; position < length; ++position) {
        const QTextCharFormat format = formatAt(document, position);
        QCOMPARE(withoutFontNameAndSize(format), before.at(position));
        // Paragraph separators keep their other properties but are not required to carry the
        // chosen size.
        if (document.characterAt(position) != QChar::ParagraphSeparator)
            QCOMPARE(format.fontPointSize(), 14.5);
    }

    // "Kopieren" still switches each format on with the label's own control word.
    program.editor().selectAll();
    program.keys().copyButton()->click();
    const QString rtf = QString::fromLatin1(program.clipboard.data()->data(QStringLiteral("text/rtf")));
    // Each control word that should switch on one of the label's formats; the "[1-9]" parts
    // require a nonzero parameter.
    for (const char *word :
         {"sub",     "super",      "up[1-9]", "dn[1-9]",  "highlight[1-9]", "chcbpat[1-9]", "cb[1-9]", "caps",
          "scaps",   "ul",         "uld",     "uldash",   "uldashd",        "uldashdd",     "ulwave",  "uldb",
          "ulth",    "ulw",        "ulthd",   "ulthdash", "ulthdashd",      "ulthdashdd",   "ulldash", "ulthldash",
          "ulhwave", "ululdbwave", "strike",  "striked1", "expndtw40",      "expndtw-20"}) {
        const QRegularExpression controlWord(QStringLiteral("\\\\%1(?![0a-z])").arg(QLatin1String(word)));
        QVERIFY2(rtf.contains(controlWord), word);
    }
}

void TestFunctionKeys::fontChoiceOnEmptyDocumentLeavesOneSpace()
{
    Program program;
    program.fontChooser.setNextAnswer(QStringLiteral("DejaVu Sans Mono"), 20);
    program.keys().fontButton()->click();
    // With an empty document the choice inserts one space to carry the font, and the caret is
    // placed after it.
    QCOMPARE(program.editor().text(), QStringLiteral(" "));
    QCOMPARE(program.editor().textCursor().position(), 1);
    QCOMPARE(formatAt(*program.editor().document(), 0).fontPointSize(), 20.0);
}

void TestFunctionKeys::textTypedAfterDeletingEverythingKeepsChosenFont()
{
    Program program;
    program.editor().setPlainText(QStringLiteral("a\nb"));
    program.fontChooser.setNextAnswer(QStringLiteral("DejaVu Sans Mono"), 20);
    program.keys().fontButton()->click();
    program.editor().selectAll();
    // Everything is deleted with the keyboard before "x" is typed, so the chosen font has to
    // outlive an empty document.
    QTest::keyClick(&program.editor(), Qt::Key_Delete);
    QTest::keyClicks(&program.editor(), QStringLiteral("x"));
    // Key 1 types "w"; both the typed "x" and "w" must be in the chosen family and size.
    program.click(1);
    QCOMPARE(program.editor().text(), QStringLiteral("xw"));
    for (int position = 0; position < 2; ++position) {
        QCOMPARE(formatAt(*program.editor().document(), position).fontPointSize(), 20.0);
        QCOMPARE(formatAt(*program.editor().document(), position).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("DejaVu Sans Mono")});
    }
}

void TestFunctionKeys::fontDialogOpensOnTheKeysFont()
{
    Program program;
    const QFont designed = program.keys().key(0)->font();
    program.fontChooser.setNextAnswer(QStringLiteral("DejaVu Serif"), 14);
    program.keys().fontButton()->click();
    // The first opening starts from key 0's designed family and size.
    QCOMPARE(program.fontChooser.openedOn(), std::make_pair(designed.family(), float(designed.pointSizeF())));
    program.fontChooser.setNextAnswerCancel();
    program.keys().fontButton()->click();
    // After a 14-point choice, the next opening starts from that choice even though this one is
    // cancelled.
    QCOMPARE(program.fontChooser.openedOn(), std::make_pair(QStringLiteral("DejaVu Serif"), 14.0f));
}

void TestFunctionKeys::cancelledFontChoiceChangesNothing()
{
    Program program;
    program.fontChooser.setNextAnswer(QStringLiteral("DejaVu Serif"), 14);
    program.keys().fontButton()->click();
    program.editor().setSelStart(0);
    program.editor().setSelLength(1);
    // The space left by the first font choice is selected and replaced by "e" from key 2, so the
    // document holds only "e" in 14 pt.
    program.click(2); // "e" in 14 pt replaces the space
    program.editor().setSelStart(0);
    program.editor().setSelLength(1);
    const QFont keyFont = program.keys().key(0)->font();
    QTextCharFormat small;
    small.setFontPointSize(9);
    // The cursor returned by textCursor() is a copy, but merging through it still changes the
    // document, so "e" becomes 9 pt before the cancelled choice.
    program.editor().textCursor().mergeCharFormat(small);

    program.fontChooser.setNextAnswerCancel();
    program.keys().fontButton()->click();
    // The dialog was shown twice; the cancel leaves the key font, the text, the selection and the
    // 9-point size as they were.
    QCOMPARE(program.fontChooser.timesShown(), 2);
    QCOMPARE(program.keys().key(0)->font(), keyFont);
    QCOMPARE(program.editor().text(), QStringLiteral("e"));
    QCOMPARE(program.editor().textCursor().selectedText(), QStringLiteral("e"));
    QCOMPARE(formatAt(*program.editor().document(), 0).fontPointSize(), 9.0);
}

void TestFunctionKeys::copyOffersSelectionAsRtfHtmlAndText()
{
    Program program;
    RichTextBox &editor = program.editor();
    // Builds bold "xab" followed by red 20-point "cd€😀" in DejaVu Serif.
    insertBold(editor, QStringLiteral("xab"));
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    red.setFontPointSize(20);
    red.setFontFamilies({QStringLiteral("DejaVu Serif")});
    cursor.insertText(QStringLiteral("cd€😀"), red);
    editor.setSelStart(1);
    // Length 7 covers "abcd€😀": six characters, with 😀 taking two UTF-16 units.
    editor.setSelLength(7);
    program.keys().copyButton()->click();

    const QMimeData *data = program.clipboard.data();
    QVERIFY(data);
    // The formats are checked in this exact order, RTF first.
    QCOMPARE(data->formats(), (QStringList{"text/rtf", "text/html", "text/plain"}));
    QCOMPARE(data->text(), QStringLiteral("abcd€😀"));

    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QTextDocument readBack;
    QTextCursor readCursor(&readBack);
    // The RTF is read back with the program's own reader to check that text and formats survive a
    // round trip.
    Rtf::insertDocument(readCursor, QByteArrayView(rtf));
    QCOMPARE(readBack.toRawText(), QStringLiteral("abcd€😀"));
    QTextCursor at(&readBack);
    // A cursor's charFormat is the format of the character before it, so position 1 checks "a" and
    // position 3 checks "c".
    at.setPosition(1);
    QCOMPARE(at.charFormat().fontWeight(), QFont::Bold);
    at.setPosition(3);
    QCOMPARE(at.charFormat().foreground().color(), QColor(Qt::red));
    QCOMPARE(at.charFormat().fontPointSize(), 20.0);
    QCOMPARE(at.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Serif")});

    QTextDocument fromHtml;
    // The HTML is checked the same way, but only for weight and colour.
    fromHtml.setHtml(data->html());
    QCOMPARE(fromHtml.toRawText(), QStringLiteral("abcd€😀"));
    at = QTextCursor(&fromHtml);
    at.setPosition(1);
    QCOMPARE(at.charFormat().fontWeight(), QFont::Bold);
    at.setPosition(3);
    QCOMPARE(at.charFormat().foreground().color(), QColor(Qt::red));
}

// closeEditorFirst closes the editor form before Kopieren is pressed.
void TestFunctionKeys::copyWithoutSelectionLeavesClipboardAlone_data()
{
    QTest::addColumn<bool>("closeEditorFirst");

    QTest::newRow("editor open") << false;
    QTest::newRow("editor closed") << true;
}

void TestFunctionKeys::copyWithoutSelectionLeavesClipboardAlone()
{
    QFETCH(bool, closeEditorFirst);
    Program program;
    program.editor().setPlainText(QStringLiteral("abc"));
    program.editor().setSelStart(1);
    // Text from outside stands on the clipboard and must still be there after Kopieren with only a
    // caret.
    program.clipboard.setText(QStringLiteral("von einem anderen Programm"));
    if (closeEditorFirst)
        program.form1().close();
    program.keys().copyButton()->click();
    // The clipboard still offers only plain text, so Kopieren without a selection adds no RTF or
    // HTML.
    QCOMPARE(program.clipboard.data()->formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(program.clipboard.text(), QStringLiteral("von einem anderen Programm"));
    QCOMPARE(program.editor().text(), QStringLiteral("abc"));
    // The caret stays at 1 and the text is unchanged.
    QCOMPARE(program.editor().textCursor().position(), 1);
}

void TestFunctionKeys::pasteRightAfterCopyInsertsTheCopiedText()
{
    Program program;
    program.editor().setPlainText(QStringLiteral("eins\nzwei"));
    program.editor().setSelStart(2);
    // Selects "ns\nzw", which crosses the paragraph break.
    program.editor().setSelLength(5);
    program.keys().copyButton()->click();
    program.keys().pasteButton()->click();
    QCOMPARE(program.editor().text(), QStringLiteral("eins\nzwei"));
    // Pasting replaces the selection with the same text, so the document is unchanged and the
    // caret ends at 2 + 5 = 7.
    QCOMPARE(program.editor().textCursor().position(), 7);
}

void TestFunctionKeys::editorCopiesLikeKopieren()
{
    Program program;
    insertBold(program.editor(), QStringLiteral("fett"));
    program.editor().selectAll();
    // The editor's own copy, not the Kopieren button, must also place RTF with "\b" for the bold
    // text.
    program.editor().copy();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasFormat(QStringLiteral("text/rtf")));
    QCOMPARE(data->text(), QStringLiteral("fett"));
    QVERIFY(data->data(QStringLiteral("text/rtf")).contains("\\b"));
}

void TestFunctionKeys::paragraphKeepsItsFormat_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("text");

    // From "ab" and "cd" with the caret at 1, each row gives the text expected after its action;
    // only the Schriftart row leaves the text alone.
    QTest::newRow("a key") << Action::Key << QStringLiteral("a1b\ncd");
    QTest::newRow("return key") << Action::ReturnKey << QStringLiteral("a\n\nb\ncd");
    QTest::newRow("Einfügen of lines") << Action::Paste << QStringLiteral("ax\ny\nb\ncd");
    QTest::newRow("Schriftart") << Action::Font << QStringLiteral("ab\ncd");
    // The label's "\pard\plain" would reset paragraph format, but the inserted "x" and "y"
    // paragraphs must still take the centred one.
    QTest::newRow("an RTF label stating no paragraph format") << Action::PlainRtfLabel << QStringLiteral("ax\nyb\ncd");
}

void TestFunctionKeys::paragraphKeepsItsFormat()
{
    QFETCH(Action, action);
    QFETCH(QString, text);
    Program program;
    RichTextBox &editor = program.editor();
    const QTextBlockFormat centred = fillCentredAbovePlain(editor);
    // The last block's format is read after filling, so it is the plain format the editor actually
    // stores.
    const QTextBlockFormat plain = editor.document()->lastBlock().blockFormat();
    editor.setSelStart(1);
    switch (action) {
    case Action::Key:
        // Key 0 takes "1" on its first click and types it on its second.
        program.reassign(QStringLiteral("1"));
        program.click(0);
        program.click(0);
        break;
    case Action::ReturnKey:
        program.keys().returnButton()->click();
        break;
    case Action::Paste:
        // Two CR LF line ends split "ab" into three centred paragraphs.
        program.clipboard.setText(QStringLiteral("x\r\ny\r\n"));
        program.keys().pasteButton()->click();
        break;
    case Action::Font:
        program.fontChooser.setNextAnswer(QStringLiteral("DejaVu Serif"), 15);
        program.keys().fontButton()->click();
        break;
    case Action::PlainRtfLabel:
        program.reassign(QStringLiteral("{\\rtf1\\pard\\plain x\\par\\pard y}"));
        program.click(0);
        program.click(0);
        break;
    }
    QCOMPARE(editor.text(), text);
    // Every paragraph made from the centred one is centred as it was; the plain one stays plain.
    for (QTextBlock block = editor.document()->begin(); block != editor.document()->lastBlock(); block = block.next())
        QCOMPARE(block.blockFormat(), centred);
    QCOMPARE(editor.document()->lastBlock().blockFormat(), plain);
}

void TestFunctionKeys::buttonsLeaveKeyStateAlone_data()
{
    // button is the object name looked up among the key window's children; keepsLabels is false
    // only for Shift, which toggles case.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("keepsLabels");

    QTest::newRow("Shift") << "Command2" << false;
    QTest::newRow("return") << "Command3" << true;
    QTest::newRow("Schriftart") << "Command5" << true;
    QTest::newRow("Einfügen") << "Command6" << true;
    QTest::newRow("Kopieren") << "Command7" << true;
}

void TestFunctionKeys::buttonsLeaveKeyStateAlone()
{
    QFETCH(QString, button);
    QFETCH(bool, keepsLabels);
    Program program;
    program.editor().setPlainText(QStringLiteral("abc"));
    program.editor().selectAll();
    program.clipboard.setText(QStringLiteral("x"));
    // The clipboard and the font chooser are given answers first, so the Einfügen and Schriftart
    // rows run without user input.
    program.fontChooser.setNextAnswer(QStringLiteral("DejaVu Sans"), 12);
    program.keys().shiftButton()->click();
    // With Shift on, "neu" is reassigned but not yet taken by any key.
    program.reassign(QStringLiteral("neu"));
    const QStringList labels = program.labels();

    program.keys().findChild<QPushButton *>(button)->click();
    // Each button leaves the pending caption "neu" waiting for a key.
    QCOMPARE(program.keys().pendingCaption(), QStringLiteral("neu"));
    // Only the Shift button changes shiftState, turning it from 1 to 0; the others leave it at 1
    // and keep every label.
    QCOMPARE(program.keys().shiftState(), qint16(keepsLabels ? 1 : 0));
    if (keepsLabels)
        QCOMPARE(program.labels(), labels);
}

// QTEST_MAIN supplies main(), which creates the application object and runs every private slot in
// turn.
QTEST_MAIN(TestFunctionKeys)
#include "tst_function_keys.moc"
