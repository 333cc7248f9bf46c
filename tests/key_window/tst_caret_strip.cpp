// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/key_window_alone.h"
#include "support/program.h"

#include "key_window/access/access_input.h"
#include "key_window/caret_strip.h"
#include "key_window/push_button.h"

#include <QTest>

namespace {

using KeyWindowProgram = ProgramWith<FakeClipboard, KeyWindowAlone>;

// Converts twips to pixels at 15 twips per pixel, using integer division: 8835 × 3555 becomes 589
// × 237.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

/// The strip that moves the editor's caret and selects, for dwell and one switch: there only while one of
/// them is on, below the function row and the suggestions; each button moves the caret where a person
/// expects, and types nothing.
class TestCaretStrip : public QObject
{
    Q_OBJECT

private slots:
    void offWindowAsDesigned();
    void shownWhileDwellOrScanning_data();
    void shownWhileDwellOrScanning();
    void belowTheSuggestions();
    void namedForScreenReaders();
    void movesTheCaret_data();
    void movesTheCaret();
    void selectAllThenKopierenCopiesEverything();
    void comesLastInFocusAndScanOrder();
};

void TestCaretStrip::offWindowAsDesigned()
{
    KeyWindowProgram program;
    QCOMPARE(program.keys().size(), twips(0, 0, 8835, 3555).size());
    // With both dwell and scanning off, no widget named "caretMove1" exists below the window.
    QVERIFY(!program.keys().findChild<QWidget *>(QStringLiteral("caretMove1")));
}

void TestCaretStrip::shownWhileDwellOrScanning_data()
{
    QTest::addColumn<bool>("dwell");
    QTest::addColumn<bool>("scan");
    // Each row says which of the two access modes is switched on before the window is measured.
    QTest::newRow("Verweilen") << true << false;
    QTest::newRow("Abtasten") << false << true;
    QTest::newRow("both") << true << true;
}

void TestCaretStrip::shownWhileDwellOrScanning()
{
    QFETCH(bool, dwell);
    QFETCH(bool, scan);
    KeyWindowProgram program;
    AccessInput &access = program.keys().access();
    if (dwell)
        access.dwellButton()->click();
    if (scan)
        access.scanButton()->click();
    CaretStrip &strip = *program.keys().caretStrip();
    // The strip adds 660 twips (44 pixels) to the height: 3555 becomes 4215.
    QCOMPARE(program.keys().size(), twips(0, 0, 8835, 4215).size());
    for (int place = 0; place < CaretStrip::ButtonCount; ++place) {
        // Buttons sit 1245 twips apart, starting at x = 120 and y = 3600. Place 6 starts at 7590
        // and ends at 8730, inside the width of 8835.
        QCOMPARE(strip.button(place)->geometry(), twips(120 + place * 1245, 3600, 1140, 495));
        QVERIFY(strip.button(place)->isVisibleTo(&program.keys()));
    }
    // Both off: the window as designed, and the strip's buttons gone.
    access.dwellButton()->setChecked(false);
    access.scanButton()->setChecked(false);
    QCOMPARE(program.keys().size(), twips(0, 0, 8835, 3555).size());
    QVERIFY(!strip.isShown());
}

void TestCaretStrip::belowTheSuggestions()
{
    KeyWindowProgram program;
    program.keys().access().dwellButton()->click();
    program.keys().suggestionsButton()->click();
    // With suggestions shown, the window grows to 4815 and the strip moves down by 600 twips, from
    // 3600 to 4200.
    QCOMPARE(program.keys().size(), twips(0, 0, 8835, 4815).size());
    QCOMPARE(program.keys().caretStrip()->button(0)->geometry(), twips(120, 4200, 1140, 495));
    program.keys().suggestionsButton()->click();
    // Hiding the suggestions again returns the strip to y = 3600 and the window to 4215.
    QCOMPARE(program.keys().size(), twips(0, 0, 8835, 4215).size());
    QCOMPARE(program.keys().caretStrip()->button(6)->geometry(), twips(120 + 6 * 1245, 3600, 1140, 495));
}

void TestCaretStrip::namedForScreenReaders()
{
    KeyWindowProgram program;
    program.keys().access().scanButton()->click();
    QStringList names;
    for (QWidget *button : program.keys().caretStrip()->buttons())
        names << button->accessibleName();
    // The list is compared in order, so this also fixes which button sits at each place; the copy
    // test relies on "Alles markieren" being last.
    QCOMPARE(names, (QStringList{"Zeichen zurück", "Zeichen vor", "Wort zurück", "Wort vor", "Textanfang", "Textende",
                                 "Alles markieren"}));
}

void TestCaretStrip::movesTheCaret_data()
{
    // Each row gives the text, the selection before the click, the name of the button to press,
    // and the expected selection start and length afterwards.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectedAfter");

    // 17 UTF-16 units long; "schöne" spans 6 to 12 and "Welt" starts at 13.
    const QString text = QStringLiteral("Hallo schöne Welt");
    QTest::newRow("a character back") << text << 8 << 0 << "Zeichen zurück" << 7 << 0;
    QTest::newRow("a character forward") << text << 8 << 0 << "Zeichen vor" << 9 << 0;
    QTest::newRow("back at the start stays") << text << 0 << 0 << "Zeichen zurück" << 0 << 0;
    QTest::newRow("forward at the end stays") << text << 17 << 0 << "Zeichen vor" << 17 << 0;
    // The selection 6 + 6 covers "schöne"; pressing back collapses it to its start, 6, and
    // pressing forward collapses it to its end, 12.
    QTest::newRow("back from a selection to its start") << text << 6 << 6 << "Zeichen zurück" << 6 << 0;
    QTest::newRow("forward from a selection to its end") << text << 6 << 6 << "Zeichen vor" << 12 << 0;
    // The string is 'a', two code points outside the BMP (each two UTF-16 units) and 'b', six
    // units in all. From 5, before 'b', the caret steps back over all four units to 1.
    QTest::newRow("back over an emoji whole")
        << QStringLiteral("a\U0001F44D\U0001F3FDb") << 5 << 0 << "Zeichen zurück" << 1 << 0;
    QTest::newRow("forward over a letter with its accent")
        << QStringLiteral("e\u0301x") << 0 << 0 << "Zeichen vor" << 2 << 0;
    QTest::newRow("a word back from inside one") << text << 9 << 0 << "Wort zurück" << 6 << 0;
    QTest::newRow("a word back from a word's start") << text << 13 << 0 << "Wort zurück" << 6 << 0;
    QTest::newRow("a word forward") << text << 2 << 0 << "Wort vor" << 6 << 0;
    QTest::newRow("to the start") << text << 9 << 0 << "Textanfang" << 0 << 0;
    // A selection of 3 + 2 is dropped, and the caret moves to the end, 17.
    QTest::newRow("to the end") << text << 3 << 2 << "Textende" << 17 << 0;
    // Selecting everything gives start 0 and length 17, whatever the caret was before.
    QTest::newRow("select all") << text << 3 << 0 << "Alles markieren" << 0 << 17;
}

void TestCaretStrip::movesTheCaret()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, name);
    KeyWindowProgram program;
    program.editor().setPlainText(text);
    program.editor().setSelStart(selStart);
    program.editor().setSelLength(selLength);
    // A label is left pending, so the click can show afterwards that the caret buttons do not use
    // it up.
    program.reassign(QStringLiteral("x"));
    program.keys().access().dwellButton()->click();
    QWidget *button = nullptr;
    // Looks the button up by its accessible name; if none matches, button stays null and QVERIFY
    // stops the test.
    for (QWidget *candidate : program.keys().caretStrip()->buttons()) {
        if (candidate->accessibleName() == name)
            button = candidate;
    }
    QVERIFY(button);
    static_cast<QAbstractButton *>(button)->click();
    QTEST(program.editor().selStart(), "caret");
    QTEST(program.editor().selLength(), "selectedAfter");
    // Nothing typed, and a pending label still waits for its key.
    QCOMPARE(program.editor().text(), text);
    QCOMPARE(program.keys().pendingCaption(), QStringLiteral("x"));
}

void TestCaretStrip::selectAllThenKopierenCopiesEverything()
{
    KeyWindowProgram program;
    program.editor().setPlainText(QStringLiteral("Hallo Welt\nund mehr"));
    program.editor().setSelStart(3);
    program.keys().access().scanButton()->click();
    // The last strip button is "Alles markieren", so everything is selected before copying.
    static_cast<QAbstractButton *>(program.keys().caretStrip()->buttons().constLast())->click();
    program.keys().copyButton()->click();
    QVERIFY(program.clipboard.data());
    // The newline is kept in the copied text.
    QCOMPARE(program.clipboard.text(), QStringLiteral("Hallo Welt\nund mehr"));
}

void TestCaretStrip::comesLastInFocusAndScanOrder()
{
    KeyWindowProgram program;
    Form2 &keys = program.keys();
    keys.access().scanButton()->click();
    const QList<QWidget *> strip = keys.caretStrip()->buttons();
    const QList<QWidget *> order = keys.focusOrder();
    // The strip's buttons are the last entries of the focus order, in strip order.
    QCOMPARE(order.mid(order.size() - strip.size()), strip);
    QVERIFY(order.indexOf(strip.constFirst()) > order.indexOf(keys.copyButton()));
    // Tab moves from the first strip button straight on to the second.
    QCOMPARE(strip.at(0)->nextInFocusChain(), strip.at(1));
    // For scanning, the strip forms its own last group, with its buttons in the same order.
    QCOMPARE(keys.scanGroups().constLast(), strip);
}

QTEST_MAIN(TestCaretStrip)
#include "tst_caret_strip.moc"
