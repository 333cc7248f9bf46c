// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/every_format_label.h"
#include "support/format_at.h"
#include "support/program.h"

#include "key_window/access/access_input.h"
#include "key_window/caret_strip.h"
#include "key_window/character_list_model.h"
#include "key_window/delete_key.h"
#include "key_window/key_label.h"
#include "key_window/push_button.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextCursor>

#include <algorithm>

namespace {

// Converts twips to pixels at 15 twips per pixel, as at 96 dots per inch; integer division drops
// remainders, so a 495-twip key is 33 pixels and a 120-twip margin is 8.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The lightness of the darkest pixel that differs from the top left one, the face's: the ink of the text.
int darkestInk(const QImage &image)
{
    // The reference pixel is taken at the horizontal middle, three rows down; any pixel unlike it
    // counts as ink.
    const QRgb face = image.pixel(image.width() / 2, 3);
    int darkest = 256;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Lightness runs from 0 to 255, so the start value 256 remains the result when every
            // pixel equals the reference, and a larger result means fainter ink.
            if (image.pixel(x, y) != face)
                darkest = std::min(darkest, QColor(image.pixel(x, y)).lightness());
        }
    }
    return darkest;
}

} // namespace

class TestForm2 : public QObject
{
    Q_OBJECT

private slots:
    void controlsSitWhereDesigned_data();
    void controlsSitWhereDesigned();
    void keysStartWithTypewriterLabels_data();
    void keysStartWithTypewriterLabels();
    void functionButtonsAreLabelled();
    void addedControlsFitBesideTheDesign();
    void waitTimeShowsOnlyWhileDwellOrScanningIsOn();
    void addedControlsBringAClosedEditorBack_data();
    void addedControlsBringAClosedEditorBack();
    void focusGoesRowByRowThenFunctionRowThenAddedControls();
    void returnKeyShowsArrowItsFontCanDraw();

    void keyTypesLabelAtCaret_data();
    void keyTypesLabelAtCaret();
    void rtfLabelTypesFormattedText();
    void keyTypedAfterFormattedLabelTakesItsFormats();
    void caretAndSelectionSurviveKeyWindowUse();
    void reassignment_data();
    void reassignment();
    void pickedListEntryBecomesLabel();
    void fieldTextIsTakenExactlyAsTyped();
    void labelIsShownLiterally();

    void invisibleLabelShowsStandIns_data();
    void invisibleLabelShowsStandIns();
    void standInsAreDrawnDimmed();
    void pickedStandInEntryGivesItsCharacter_data();
    void pickedStandInEntryGivesItsCharacter();
    void typedStandInStaysAsTyped_data();
    void typedStandInStaysAsTyped();
    void reassignButtonIsDownWhilePending_data();
    void reassignButtonIsDownWhilePending();
};

// Rows 1 to 3 step by 600 twips: key 11 of row 1 sits at 120 + 11 × 600 = 6720 and row 3's
// eleventh key at 120 + 10 × 600 = 6120, while row 2 starts 120 twips further right.
void TestForm2::controlsSitWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("q, first key of row 1") << "Command1_0" << twips(120, 120, 495, 495);
    QTest::newRow("+, last key of row 1") << "Command1_11" << twips(6720, 120, 495, 495);
    QTest::newRow("a, first key of row 2") << "Command1_12" << twips(240, 840, 495, 495);
    QTest::newRow("#, last key of row 2") << "Command1_23" << twips(6840, 840, 495, 495);
    QTest::newRow("<, first key of row 3") << "Command1_24" << twips(120, 1560, 495, 495);
    QTest::newRow("-, last key of row 3") << "Command1_34" << twips(6120, 1560, 495, 495);
    QTest::newRow("first blank key") << "Command1_35" << twips(240, 2160, 495, 495);
    // Blank keys step by 480 twips, less than their 495-twip width, so neighbours overlap by 15
    // twips, one pixel; the sixteenth sits at 240 + 15 × 480 = 7440.
    QTest::newRow("second blank key overlaps the first") << "Command1_36" << twips(720, 2160, 495, 495);
    QTest::newRow("last blank key") << "Command1_50" << twips(7440, 2160, 495, 495);
    QTest::newRow("Shift") << "Command2" << twips(6720, 1560, 1215, 495);
    QTest::newRow("return") << "Command3" << twips(7440, 120, 495, 1215);
    QTest::newRow("Neu belegen") << "Command4" << twips(600, 3120, 1215, 375);
    QTest::newRow("Schriftart") << "Command5" << twips(1920, 3120, 1215, 375);
    QTest::newRow("Einfügen") << "Command6" << twips(3240, 3120, 1215, 375);
    QTest::newRow("Kopieren") << "Command7" << twips(4560, 3120, 1095, 375);
    QTest::newRow("character list") << "Text1" << twips(0, 3120, 615, 330);
    // The delete key and the wait controls take the column at 8040, just right of the return key,
    // which ends at 7440 + 495 = 7935.
    QTest::newRow("delete key beside the return key") << "deleteKey" << twips(8040, 120, 495, 495);
    QTest::newRow("Verweilen") << "dwellButton" << twips(6780, 3120, 915, 375);
    QTest::newRow("Abtasten") << "scanButton" << twips(7800, 3120, 915, 375);
    QTest::newRow("shorter wait") << "shorterButton" << twips(8040, 840, 495, 495);
    QTest::newRow("wait time") << "waitTimeLabel" << twips(8040, 1560, 495, 495);
    QTest::newRow("longer wait") << "longerButton" << twips(8040, 2160, 495, 495);
}

void TestForm2::controlsSitWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    Program program;
    // Controls are looked up by object name, so renaming one breaks its row here.
    const auto *control = program.keys().findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    // Dwell and scanning move nothing; the window grows by the caret's strip below the function row alone.
    program.keys().access().dwellButton()->click();
    program.keys().access().scanButton()->click();
    QCOMPARE(control->geometry(), geometry);
    // 4215 twips is 281 pixels against 237 for the 3555 at start, so the strip adds 44 pixels of
    // height while the width stays 589 pixels.
    QCOMPARE(program.keys().size(), twips(0, 0, 8835, 4215).size());
}

void TestForm2::addedControlsFitBesideTheDesign()
{
    Program program;
    Form2 &keys = program.keys();
    const QRect window = keys.rect();
    // The window starts at 589 × 237 pixels, before any access mode is on.
    QCOMPARE(window.size(), twips(0, 0, 8835, 3555).size());
    // Shown, as while dwell is on.
    keys.access().dwellButton()->click();
    QList<QWidget *> added;
    added << keys.deleteKey() << keys.access().dwellButton() << keys.access().scanButton()
          << keys.access().shorterButton() << keys.access().waitTimeLabel() << keys.access().longerButton();
    // Added controls are checked against every visible designed child, but not against each other.
    const QList<QWidget *> described = keys.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : added) {
        QVERIFY2(window.contains(control->geometry()), qPrintable(control->objectName()));
        for (QWidget *other : described) {
            if (other == control || added.contains(other) || !other->isVisibleTo(&keys))
                continue;
            QVERIFY2(!control->geometry().intersects(other->geometry()),
                     qPrintable(control->objectName() + QStringLiteral(" covers ") + other->objectName()));
        }
    }
    // Their captions show whole, not cut at both ends by a width made for a narrower font.
    for (QPushButton *button : {keys.suggestionsButton(), keys.access().dwellButton(), keys.access().scanButton()}) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The style's contents rectangle is the room left for the caption inside the button's
        // frame and margins; the caption's advance in the button's own font must fit in it.
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= contents.width(),
                 qPrintable(button->text()));
    }
}

void TestForm2::keysStartWithTypewriterLabels_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("labels");

    // The typewriter rows hold 12, 12 and 11 keys starting at indices 0, 12 and 24; the 16 keys
    // from 35 to 50 start with empty labels.
    QTest::newRow("row 1") << 0 << QStringLiteral("q w e r t z u i o p ü +").split(u' ');
    QTest::newRow("row 2") << 12 << QStringLiteral("a s d f g h j k l ö ä #").split(u' ');
    QTest::newRow("row 3") << 24 << QStringLiteral("< y x c v b n m , . -").split(u' ');
    QTest::newRow("row 4") << 35 << QStringList(16, QString());
}

void TestForm2::keysStartWithTypewriterLabels()
{
    QFETCH(int, first);
    QFETCH(QStringList, labels);
    Program program;
    for (int column = 0; column < labels.size(); ++column) {
        const KeyButton *key = program.keys().key(first + column);
        QVERIFY(key);
        QCOMPARE(key->label(), labels[column]);
        // The button group's id for each key equals its index; const_cast is needed because
        // QButtonGroup::id takes a non-const pointer.
        QCOMPARE(program.keys().keys()->id(const_cast<KeyButton *>(key)), first + column);
    }
    QCOMPARE(program.keys().keys()->buttons().size(), KeyTable::KeyCount);
}

void TestForm2::functionButtonsAreLabelled()
{
    Program program;
    QCOMPARE(program.keys().shiftButton()->text(), QStringLiteral("Shift"));
    QCOMPARE(program.keys().reassignButton()->text(), QStringLiteral("Neu belegen"));
    QCOMPARE(program.keys().fontButton()->text(), QStringLiteral("Schriftart"));
    QCOMPARE(program.keys().pasteButton()->text(), QStringLiteral("Einfügen"));
    QCOMPARE(program.keys().copyButton()->text(), QStringLiteral("Kopieren"));
    // The character list holds all 256 codes yet starts with an empty field.
    QCOMPARE(program.keys().characterList()->count(), 256);
    QVERIFY(program.keys().characterList()->currentText().isEmpty());
    QCOMPARE(program.keys().characterList()->font().pointSizeF(), 8.25);
}

void TestForm2::waitTimeShowsOnlyWhileDwellOrScanningIsOn()
{
    Program program;
    AccessInput &access = program.keys().access();
    QList<QWidget *> waitControls;
    waitControls << access.shorterButton() << access.waitTimeLabel() << access.longerButton();
    // All three must be visible for shown and none for hidden, so a half-shown state fails both.
    const auto shown = [&] {
        return std::all_of(waitControls.begin(), waitControls.end(), [](QWidget *w) { return w->isVisible(); });
    };
    const auto hidden = [&] {
        return std::none_of(waitControls.begin(), waitControls.end(), [](QWidget *w) { return w->isVisible(); });
    };
    QVERIFY(hidden());
    // Dwell on, scan on, dwell off, scan off: the controls stay visible while either mode is on
    // and hide only when both are off.
    access.dwellButton()->click();
    QVERIFY(shown());
    access.scanButton()->click();
    QVERIFY(shown());
    access.dwellButton()->click();
    QVERIFY(shown());
    access.scanButton()->click();
    QVERIFY(hidden());
    // The label keeps its text, one second written with a decimal comma, while hidden.
    QCOMPARE(access.waitTimeLabel()->text(), QStringLiteral("1,0 s"));
}

void TestForm2::addedControlsBringAClosedEditorBack_data()
{
    QTest::addColumn<QString>("control");

    QTest::newRow("delete key") << "deleteKey";
    QTest::newRow("Vorschläge") << "suggestionsButton";
    QTest::newRow("Verweilen") << "dwellButton";
    QTest::newRow("Abtasten") << "scanButton";
    QTest::newRow("shorter wait") << "shorterButton";
    QTest::newRow("longer wait") << "longerButton";
}

void TestForm2::addedControlsBringAClosedEditorBack()
{
    QFETCH(QString, control);
    Program program;
    // "−" and "+" are there while dwell is on.
    program.keys().access().dwellButton()->click();
    program.form1().close();
    QVERIFY(!program.form1().isVisible());
    auto *button = program.keys().findChild<QAbstractButton *>(control);
    QVERIFY(button);
    // Each of these added controls, not only the keys, must reopen the closed editor window.
    button->click();
    QVERIFY(program.form1().isVisible());
}

void TestForm2::focusGoesRowByRowThenFunctionRowThenAddedControls()
{
    Program program;
    Form2 &keys = program.keys();
    // The wait time's buttons take part while they are shown.
    keys.access().dwellButton()->click();
    QList<QWidget *> expected;
    for (int index = 0; index <= 11; ++index)
        expected << keys.key(index);
    // The return key follows row 1 and Shift follows row 3, the rows at whose right end they
    // stand; the caret strip's buttons come last.
    expected << keys.returnButton();
    for (int index = 12; index <= 34; ++index)
        expected << keys.key(index);
    expected << keys.shiftButton();
    for (int index = 35; index <= 50; ++index)
        expected << keys.key(index);
    expected << keys.characterList() << keys.reassignButton() << keys.fontButton() << keys.pasteButton()
             << keys.copyButton() << keys.deleteKey() << keys.suggestionsButton() << keys.access().dwellButton()
             << keys.access().scanButton() << keys.access().shorterButton() << keys.access().longerButton()
             << keys.caretStrip()->buttons();
    QCOMPARE(keys.focusOrder(), expected);

    // What Tab does: from the first key through every control once, back to the first.
    QList<QWidget *> walked;
    keys.activateWindow();
    keys.key(0)->setFocus();
    // Activation is awaited before tabbing, since keyboard focus moves only within the active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(&keys));
    for (int step = 0; step < expected.size(); ++step) {
        QWidget *focused = QApplication::focusWidget();
        // A focused widget that is not in the list is traced through its focus proxies, and a
        // child of the character list, such as its line edit, is counted as the list.
        while (focused && !expected.contains(focused) && focused->focusProxy())
            focused = focused->focusProxy();
        if (focused && focused->parentWidget() == keys.characterList())
            focused = keys.characterList();
        walked << focused;
        // Tab is sent to the widget that really holds focus, not to the one recorded.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(walked, expected);
    // After one Tab per control the focus has come round to key 0 again.
    QCOMPARE(QApplication::focusWidget(), keys.key(0));
}

void TestForm2::returnKeyShowsArrowItsFontCanDraw()
{
    Program program;
    const QPushButton *returnKey = program.keys().returnButton();
    QCOMPARE(returnKey->font().pointSizeF(), 15.75);
    const QString text = returnKey->text();
    QCOMPARE(text.size(), 1);
    // With the Symbol font the arrow is the single code 0xBF of that font, otherwise U+21B5; in
    // both cases the key's font must hold a glyph for the character shown.
    if (returnKey->font().family() == QStringLiteral("Symbol"))
        QCOMPARE(text.at(0).unicode(), 0xBF);
    else
        QCOMPARE(text, QStringLiteral("\u21B5"));
    QVERIFY(QFontMetricsF(returnKey->font()).inFontUcs4(text.at(0).unicode()));
}

void TestForm2::keyTypesLabelAtCaret_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");

    // With "abcd" and the caret at 2 the label goes between b and c, giving "abqcd" with the caret
    // after q at 3; selecting 1 and 2 replaces "bc", giving "aqd" with the caret at 2.
    QTest::newRow("single character at caret") << QStringLiteral("q") << 2 << 0 << QStringLiteral("abqcd") << 3;
    QTest::newRow("replaces selection") << QStringLiteral("q") << 1 << 2 << QStringLiteral("aqd") << 2;
    QTest::newRow("several characters in one click")
        << QStringLiteral("Grüße") << 4 << 0 << QStringLiteral("abcdGrüße") << 9;
    // An empty label still deletes the selection, leaving the caret where it began.
    QTest::newRow("empty label removes selection") << QString() << 1 << 2 << QStringLiteral("ad") << 1;
    QTest::newRow("empty label at caret types nothing") << QString() << 1 << 0 << QStringLiteral("abcd") << 1;
}

void TestForm2::keyTypesLabelAtCaret()
{
    QFETCH(QString, label);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, text);
    QFETCH(int, caret);
    Program program;
    program.editor().setPlainText(QStringLiteral("abcd"));
    program.editor().setSelStart(selStart);
    program.editor().setSelLength(selLength);
    program.keys().key(40)->setLabel(label);
    program.click(40);
    QCOMPARE(program.editor().text(), text);
    // The caret ends right after the typed text and no selection remains.
    QCOMPARE(program.editor().textCursor().position(), caret);
    QVERIFY(!program.editor().textCursor().hasSelection());
}

void TestForm2::rtfLabelTypesFormattedText()
{
    Program program;
    // The first click on key 45 takes the RTF label and the second types it; \par becomes a line
    // break between the two words.
    program.reassign(QStringLiteral("{\\rtf1\\ansi {\\b fett}\\par {\\i kursiv}}"));
    program.click(45);
    program.click(45);
    QCOMPARE(program.editor().text(), QStringLiteral("fett\nkursiv"));
    QTextCursor cursor(program.editor().document());
    // charFormat reads the character before the cursor: position 1 gives the f of fett, position 7
    // the u of kursiv, since fett and the break fill positions 0 to 4.
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().fontWeight(), QFont::Bold);
    cursor.setPosition(7);
    QVERIFY(cursor.charFormat().fontItalic());
    QVERIFY(cursor.charFormat().fontWeight() != QFont::Bold);
    // Pasting the same text goes in as plain text.
    program.clipboard.setText(program.keys().key(45)->label());
    program.keys().pasteButton()->click();
    QVERIFY(program.editor().text().endsWith(program.keys().key(45)->label()));
}

void TestForm2::keyTypedAfterFormattedLabelTakesItsFormats()
{
    Program program;
    program.reassign(everyFormatLabel());
    program.click(20); // takes the label
    program.click(20); // types it
    const QTextDocument &document = *program.editor().document();
    // characterCount counts the closing paragraph separator, so end is the position just after the
    // last typed character.
    const int end = document.characterCount() - 1;
    const QTextCharFormat last = formatAt(document, end - 1);
    QCOMPARE(last.verticalAlignment(), QTextCharFormat::AlignSubScript);

    // Key 1 types w, and the text must then end in "endw", so the label's text ends in "end".
    program.click(1);
    QVERIFY(program.editor().text().endsWith(QStringLiteral("endw")));
    // All of it, also what the editor only carries (double underline, double strike-through, highlight).
    QCOMPARE(formatAt(document, end).properties(), last.properties());
    program.editor().selectAll();
    program.keys().copyButton()->click();
    // Copying everything must put "endw" into the RTF in one piece, right before a closing brace.
    QVERIFY(program.clipboard.data()->data(QStringLiteral("text/rtf")).contains(" endw}"));
}

void TestForm2::caretAndSelectionSurviveKeyWindowUse()
{
    Program program;
    program.editor().setPlainText(QStringLiteral("Hallo Welt"));
    program.editor().setSelStart(6);
    program.editor().setSelLength(4);
    program.keys().activateWindow();
    // Focusing the character list and an empty reassign click take focus from the editor, yet the
    // selection of "Welt" must survive.
    program.keys().characterList()->setFocus();
    program.reassign(QString());
    QCOMPARE(program.editor().textCursor().selectedText(), QStringLiteral("Welt"));
    // Key 0 replaces the kept selection with q and key 1 adds w after it.
    program.click(0);
    program.click(1);
    QCOMPARE(program.editor().text(), QStringLiteral("Hallo qw"));
}

void TestForm2::reassignment_data()
{
    // Steps: "field:TEXT" puts TEXT into the field and clicks "Neu belegen", "key:N" clicks key N.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("labelOfKey0");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pending");

    // The first click after a pending text relabels that key and types nothing.
    QTest::newRow("pending text relabels, types nothing")
        << QStringList{"field:x", "key:0"} << QStringLiteral("x") << QString() << QString();
    QTest::newRow("relabelled key types its new label")
        << QStringList{"field:xyz", "key:0", "key:0", "key:0"} << QStringLiteral("xyz") << QStringLiteral("xyzxyz")
        << QString();
    // Key 1 takes the x, so key 0 keeps q and types it.
    QTest::newRow("only the next click relabels")
        << QStringList{"field:x", "key:1", "key:0"} << QStringLiteral("q") << QStringLiteral("q") << QString();
    // An empty field cancels what was pending, so key 0 types q as usual.
    QTest::newRow("empty field cancels") << QStringList{"field:x", "field:", "key:0"} << QStringLiteral("q")
                                         << QStringLiteral("q") << QString();
    QTest::newRow("second text overwrites the first")
        << QStringList{"field:a", "field:bcd", "key:0"} << QStringLiteral("bcd") << QString() << QString();
    QTest::newRow("pending until a key is clicked")
        << QStringList{"field:é"} << QStringLiteral("q") << QString() << QStringLiteral("é");
}

void TestForm2::reassignment()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, labelOfKey0);
    QFETCH(QString, typed);
    QFETCH(QString, pending);
    Program program;
    for (const QString &step : steps) {
        // section with start 1 and no end returns everything after the first colon, so "field:"
        // gives an empty argument and "field:a:b" would give "a:b".
        const QString argument = step.section(u':', 1);
        if (step.startsWith(QStringLiteral("field:")))
            program.reassign(argument);
        else
            program.click(argument.toInt());
    }
    QCOMPARE(program.keys().key(0)->label(), labelOfKey0);
    QCOMPARE(program.editor().text(), typed);
    QCOMPARE(program.keys().pendingCaption(), pending);
}

void TestForm2::pickedListEntryBecomesLabel()
{
    Program program;
    QComboBox *list = program.keys().characterList();
    // Row 0xE9 of the list is é in the list's code page.
    list->setCurrentIndex(0xE9);
    QCOMPARE(list->currentText(), QStringLiteral("é"));
    program.keys().reassignButton()->click();
    program.click(40);
    QCOMPARE(program.keys().key(40)->label(), QStringLiteral("é"));
    QVERIFY(program.editor().text().isEmpty());
    // The key took the label on the first click and types it on the second.
    program.click(40);
    QCOMPARE(program.editor().text(), QStringLiteral("é"));

    // Code 0 gives its visible stand-in, never a NUL.
    list->setCurrentIndex(0);
    program.keys().reassignButton()->click();
    program.click(41);
    program.click(41);
    QVERIFY(!program.keys().key(41)->label().contains(QChar(0)));
    QCOMPARE(program.editor().text(), QStringLiteral("é\u2400"));
}

void TestForm2::fieldTextIsTakenExactlyAsTyped()
{
    Program program;
    QComboBox *list = program.keys().characterList();
    list->setFocus();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    // The key event carries é as its text, so the field receives it as typed input.
    QApplication::sendEvent(list, &typed);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->currentText(), QStringLiteral("é"));
    // Return commits the typed text without adding an entry, so the list still holds 256.
    QCOMPARE(list->count(), 256);

    const QString longLabel(40000, u'x');
    list->setEditText(longLabel);
    // A 40000-character text is taken whole as the pending caption, with nothing cut.
    program.keys().reassignButton()->click();
    QCOMPARE(program.keys().pendingCaption(), longLabel);
}

void TestForm2::labelIsShownLiterally()
{
    Program program;
    program.reassign(QStringLiteral("a&b"));
    program.click(3);
    QCOMPARE(program.keys().key(3)->label(), QStringLiteral("a&b"));
    // The button text doubles the & so it is shown and not read as a shortcut mark, while the
    // label and the typed text keep a single one.
    QCOMPARE(program.keys().key(3)->text(), QStringLiteral("a&&b"));
    program.click(3);
    QCOMPARE(program.editor().text(), QStringLiteral("a&b"));
}

void TestForm2::invisibleLabelShowsStandIns_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("dimmed");
    QTest::addColumn<QString>("name");

    // name is the accessible name, in German; several spaces are named one by one, joined by a
    // comma and a space.
    QTest::newRow("space") << QStringLiteral(" ") << QStringLiteral("␣") << true << QStringLiteral("Leerzeichen");
    QTest::newRow("no-break space") << QStringLiteral("\u00A0") << QStringLiteral("⍽") << true
                                    << QStringLiteral("geschütztes Leerzeichen");
    QTest::newRow("soft hyphen") << QStringLiteral("\u00AD") << QStringLiteral("‐") << true
                                 << QStringLiteral("bedingter Trennstrich");
    QTest::newRow("tab") << QStringLiteral("\t") << QStringLiteral("␉") << true << QStringLiteral("Tabulator");
    QTest::newRow("line break") << QStringLiteral("\n") << QStringLiteral("␊") << true
                                << QStringLiteral("Zeilenumbruch");
    QTest::newRow("spaces, tab and no-break space")
        << QStringLiteral("  \t\u00A0") << QStringLiteral("␣␣␉⍽") << true
        << QStringLiteral("Leerzeichen, Leerzeichen, Tabulator, geschütztes Leerzeichen");
    // Signs appear only where every character of the label is invisible: one letter keeps the
    // spaces as they are, and the open box typed itself is a plain label.
    QTest::newRow("a letter between spaces")
        << QStringLiteral(" a ") << QStringLiteral(" a ") << false << QStringLiteral(" a ");
    QTest::newRow("the open box itself, typed")
        << QStringLiteral("␣") << QStringLiteral("␣") << false << QStringLiteral("␣");
    // An RTF label shows its source text, yet its accessible name comes from the tab it holds.
    QTest::newRow("an RTF document of a tab shows its source")
        << QStringLiteral("{\\rtf1\\ansi \\tab}") << QStringLiteral("{\\rtf1\\ansi \\tab}") << false
        << QStringLiteral("Tabulator");
}

void TestForm2::invisibleLabelShowsStandIns()
{
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QFETCH(bool, dimmed);
    QFETCH(QString, name);
    Program program;
    KeyButton *key = program.keys().key(40);
    program.reassign(label);
    program.click(40);
    QCOMPARE(key->label(), label);
    QCOMPARE(key->text(), shown);
    QCOMPARE(key->isTextDimmed(), dimmed);
    QCOMPARE(key->accessibleName(), name);
    // It types its label, not what it shows.
    program.click(40);
    // RTF labels type formatted text, so only plain labels are compared with the editor's text.
    if (!KeyLabel(label).isRtf())
        QCOMPARE(program.editor().text(), label);

    // Shift leaves the signs as they are; an emptied key shows nothing again.
    program.keys().shiftButton()->click();
    QCOMPARE(key->isTextDimmed(), dimmed);
    if (dimmed)
        QCOMPARE(key->text(), shown);
    key->setLabel(QString());
    QCOMPARE(key->text(), QString());
    QVERIFY(!key->isTextDimmed());
    // An emptied key reads "leere Taste" to assistive tools.
    QCOMPARE(key->accessibleName(), QStringLiteral("leere Taste"));
}

void TestForm2::standInsAreDrawnDimmed()
{
    // A key given a space looks like one labelled with the open box, only dimmed; a key without a label
    // shows nothing at all.
    Program program;
    KeyButton *space = program.keys().key(40);
    KeyButton *openBox = program.keys().key(42);
    KeyButton *blank = program.keys().key(44);
    space->setLabel(QStringLiteral(" "));
    openBox->setLabel(QStringLiteral("␣"));
    // The three grabs come from keys of the same size in row 4, so their images can be compared
    // pixel for pixel.
    const QImage dimmed = space->grab().toImage();
    const QImage plain = openBox->grab().toImage();
    const QImage empty = blank->grab().toImage();
    QCOMPARE(dimmed.size(), plain.size());
    QVERIFY(dimmed != empty);
    QVERIFY(dimmed != plain);
    // A higher darkest lightness means the space's sign is drawn fainter than the same sign as a
    // plain label.
    QVERIFY2(darkestInk(dimmed) > darkestInk(plain),
             qPrintable(QStringLiteral("%1 against %2").arg(darkestInk(dimmed)).arg(darkestInk(plain))));

    space->setLabel(QString());
    // Clearing the label must restore the exact pixels of a key that never had one.
    QCOMPARE(space->grab().toImage(), empty);
}

void TestForm2::pickedStandInEntryGivesItsCharacter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("character");

    QTest::newRow("space") << 0x20 << QStringLiteral("␣") << QStringLiteral(" ");
    QTest::newRow("no-break space") << 0xA0 << QStringLiteral("⍽") << QStringLiteral("\u00A0");
    QTest::newRow("soft hyphen") << 0xAD << QStringLiteral("‐") << QStringLiteral("\u00AD");
}

void TestForm2::pickedStandInEntryGivesItsCharacter()
{
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QString, character);
    Program program;
    QComboBox *list = program.keys().characterList();
    const QModelIndex entry = list->model()->index(code, 0);
    QCOMPARE(entry.data(Qt::DisplayRole).toString(), shown);
    QVERIFY(entry.data(CharacterListModel::StandInRole).toBool());

    list->setCurrentIndex(code);
    // The field gets what the entry gives, the real character, not the sign the entry shows.
    QCOMPARE(list->currentText(), character);
    // Leaving the field keeps the character, which is also what the entry gives.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->currentText(), character);
    // Return keeps the same entry current and makes the character pending.
    QCOMPARE(list->currentIndex(), code);
    QCOMPARE(program.keys().pendingCaption(), character);
    program.click(45);
    QCOMPARE(program.keys().key(45)->label(), character);
    // Taken by key 45, the character becomes the label while the key shows the same sign as the
    // list.
    QCOMPARE(program.keys().key(45)->text(), shown);
    program.click(45);
    QCOMPARE(program.editor().text(), character);
}

void TestForm2::typedStandInStaysAsTyped_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("open box") << QStringLiteral("␣");
    QTest::newRow("shouldered open box") << QStringLiteral("⍽");
    QTest::newRow("hyphen") << QStringLiteral("‐");
}

void TestForm2::typedStandInStaysAsTyped()
{
    // What an entry shows is not what it gives: typing its sign picks no entry.
    QFETCH(QString, typed);
    Program program;
    QComboBox *list = program.keys().characterList();
    list->setFocus();
    // The sign is typed straight into the field rather than picked from the list.
    list->setEditText(typed);
    // Return looks the text up by what entries give, and no entry gives these signs, so the field
    // keeps the typed sign.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->currentText(), typed);
    QCOMPARE(program.keys().pendingCaption(), typed);
    program.click(45);
    program.click(45);
    QCOMPARE(program.editor().text(), typed);
}

void TestForm2::reassignButtonIsDownWhilePending_data()
{
    // Steps: "field:TEXT" puts TEXT into the field and clicks "Neu belegen", "enter:TEXT" presses Enter in
    // the field instead, "toggle:TEXT" toggles the button as a screen reader does, "key:N" clicks key N.
    QTest::addColumn<QStringList>("steps");
    // note is the short text drawn on the button while something is pending, noteDimmed says
    // whether that text uses signs for invisible characters, and toolTip is the part expected
    // after the pending prefix.
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("noteDimmed");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("at start") << QStringList{} << QString() << false << QString();
    QTest::newRow("pending") << QStringList{"field:x"} << QStringLiteral("x") << false << QStringLiteral("x");
    // A key taking the label clears both the note and the tooltip.
    QTest::newRow("the key took it") << QStringList{"field:x", "key:40"} << QString() << false << QString();
    QTest::newRow("cancelled with an empty field")
        << QStringList{"field:x", "field:"} << QString() << false << QString();
    // An empty field on the first click leaves nothing pending and the button up.
    QTest::newRow("a click that makes nothing pending") << QStringList{"field:"} << QString() << false << QString();
    QTest::newRow("twice the same") << QStringList{"field:x", "field:x"} << QStringLiteral("x") << false
                                    << QStringLiteral("x");
    QTest::newRow("the second text") << QStringList{"field:a", "field:bcd"} << QStringLiteral("bcd") << false
                                     << QStringLiteral("bcd");
    // Longer text is cut to its first two characters plus an ellipsis: "Grüße" shows "Gr…",
    // "<b>x</b>" shows "<b…", and four blanks show "␣␣…".
    QTest::newRow("a long label by its beginning")
        << QStringList{"field:Grüße"} << QStringLiteral("Gr…") << false << QStringLiteral("Grüße");
    // The tooltip escapes markup so it reads as written: < and > come out as &lt; and &gt;.
    QTest::newRow("markup is shown as written")
        << QStringList{"field:<b>x</b>"} << QStringLiteral("<b…") << false << QStringLiteral("&lt;b&gt;x&lt;/b&gt;");
    QTest::newRow("a space by its stand-in")
        << QStringList{"field: "} << QStringLiteral("␣") << true << QStringLiteral("␣ (Leerzeichen)");
    // The tooltip lists the signs first and then names what they stand for, in parentheses.
    QTest::newRow("spaces and a tab") << QStringList{"field:  \t "} << QStringLiteral("␣␣…") << true
                                      << QStringLiteral("␣␣␉␣ (Leerzeichen, Leerzeichen, Tabulator, Leerzeichen)");
    QTest::newRow("Enter in the field") << QStringList{"enter:é"} << QStringLiteral("é") << false
                                        << QStringLiteral("é");
    QTest::newRow("Enter in an empty field cancels")
        << QStringList{"field:x", "enter:"} << QString() << false << QString();
    QTest::newRow("a screen reader's toggle")
        << QStringList{"toggle:é"} << QStringLiteral("é") << false << QStringLiteral("é");
    QTest::newRow("a screen reader's toggle replaces")
        << QStringList{"field:a", "toggle:b"} << QStringLiteral("b") << false << QStringLiteral("b");
    QTest::newRow("a screen reader's toggle cancels")
        << QStringList{"field:a", "toggle:"} << QString() << false << QString();
    // Toggling with an empty field and nothing pending leaves the button up.
    QTest::newRow("a screen reader's toggle with nothing") << QStringList{"toggle:"} << QString() << false << QString();
}

void TestForm2::reassignButtonIsDownWhilePending()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, note);
    QFETCH(bool, noteDimmed);
    QFETCH(QString, toolTip);
    Program program;
    auto *reassign = qobject_cast<PushButton *>(program.keys().reassignButton());
    QVERIFY(reassign);
    // The button is checkable, so its checked state can show that something is pending.
    QVERIFY(reassign->isCheckable());
    QComboBox *list = program.keys().characterList();
    for (const QString &step : steps) {
        const QString argument = step.section(u':', 1);
        if (step.startsWith(QStringLiteral("field:"))) {
            program.reassign(argument);
        } else if (step.startsWith(QStringLiteral("enter:"))) {
            list->setEditText(argument);
            QTest::keyClick(list, Qt::Key_Return);
        } else if (step.startsWith(QStringLiteral("toggle:"))) {
            list->setEditText(argument);
            // The accessibility interface must report a check box offering the toggle action, and
            // performing it acts like a click with the field's text.
            QAccessibleInterface *button = QAccessible::queryAccessibleInterface(reassign);
            QCOMPARE(button->role(), QAccessible::CheckBox);
            QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        } else {
            program.click(argument.toInt());
        }
        // Down exactly while something is pending, whatever brought it there.
        QCOMPARE(reassign->isChecked(), !program.keys().pendingCaption().isEmpty());
    }
    // A note shows exactly when the button ends down, and the caption stays "Neu belegen"
    // throughout.
    QCOMPARE(reassign->isChecked(), !note.isEmpty());
    QCOMPARE(reassign->text(), QStringLiteral("Neu belegen"));
    QCOMPARE(reassign->note(), note);
    QCOMPARE(reassign->isNoteDimmed(), noteDimmed);
    // No pending text means no tooltip at all; otherwise the pending prefix followed by the text
    // must appear in it.
    if (toolTip.isEmpty())
        QVERIFY(reassign->toolTip().isEmpty());
    else
        QVERIFY2(reassign->toolTip().contains(QStringLiteral("Vorgemerkt für die nächste Taste: ") + toolTip),
                 qPrintable(reassign->toolTip()));
    // The note is drawn: the button looks different with it.
    if (!note.isEmpty()) {
        const QImage withNote = reassign->grab().toImage();
        // Clearing the note must change the grabbed pixels, so the note is really drawn.
        reassign->setNote(QString());
        QVERIFY(reassign->grab().toImage() != withNote);
    }
}

QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
