// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/program.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

// Keyboard use of the key window: Space, Return and keypad Enter on a focused key act like one
// click, Return works on the function buttons, and Return in the character list's field marks its
// text for the next key.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void focusedKeyTypesItsLabel_data();
    void focusedKeyTypesItsLabel();
    void heldEnterTypesOnce();
    void enterPressesFunctionButtons();
    void enterInFieldMarksItsTextForTheNextKey();
};

void TestKeyboard::focusedKeyTypesItsLabel_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestKeyboard::focusedKeyTypesItsLabel()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Program program;
    program.editor().setPlainText(QStringLiteral("ab"));
    program.editor().setSelStart(1);
    KeyButton *q = program.keys().key(0);
    q->setFocus();
    // The caret starts at 1 in "ab", so one q lands between the letters; the second press checks
    // that the caret moved on behind it.
    QTest::keyClick(q, Qt::Key(key), modifiers);
    QCOMPARE(program.editor().text(), QStringLiteral("aqb"));
    QTest::keyClick(q, Qt::Key(key), modifiers);
    QCOMPARE(program.editor().text(), QStringLiteral("aqqb"));
}

void TestKeyboard::heldEnterTypesOnce()
{
    Program program;
    KeyButton *q = program.keys().key(0);
    q->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(q, &press);
    for (int repeat = 0; repeat < 3; ++repeat) {
        // The true argument marks these presses as auto-repeat; they and the release must add
        // nothing, so holding Enter types one q.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(q, &repeated);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(q, &release);
    QCOMPARE(program.editor().text(), QStringLiteral("q"));
}

void TestKeyboard::enterPressesFunctionButtons()
{
    Program program;
    QTest::keyClick(program.keys().returnButton(), Qt::Key_Return);
    // Return on the return button does what a click does: two line breaks.
    QCOMPARE(program.editor().text(), QStringLiteral("\n\n"));
    QTest::keyClick(program.keys().shiftButton(), Qt::Key_Return);
    // Return on Shift switches the state to 1, checks the button, and upper-cases the labels,
    // turning q into Q.
    QCOMPARE(program.keys().shiftState(), qint16(1));
    QVERIFY(program.keys().shiftButton()->isChecked());
    QCOMPARE(program.keys().key(0)->label(), QStringLiteral("Q"));
}

void TestKeyboard::enterInFieldMarksItsTextForTheNextKey()
{
    Program program;
    program.editor().setPlainText(QStringLiteral("Hallo"));
    QComboBox *list = program.keys().characterList();
    list->setFocus();
    list->setEditText(QStringLiteral("é"));
    // Return in the field only marks its text as pending: the document and the list's 256 entries
    // stay as they were.
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    QCOMPARE(program.keys().pendingCaption(), QStringLiteral("é"));
    QCOMPARE(program.editor().text(), QStringLiteral("Hallo"));
    QCOMPARE(list->count(), 256);
    QCOMPARE(list->currentText(), QStringLiteral("é"));

    // Space on key 40 gives it the pending text as its label and clears it, typing nothing.
    QTest::keyClick(program.keys().key(40), Qt::Key_Space);
    QCOMPARE(program.keys().key(40)->label(), QStringLiteral("é"));
    QCOMPARE(program.editor().text(), QStringLiteral("Hallo"));
    QVERIFY(program.keys().pendingCaption().isEmpty());

    // An empty field cancels, as "Neu belegen" does.
    list->setEditText(QStringLiteral("x"));
    // Keypad Enter marks the text as plain Return does.
    QTest::keyClick(list->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(program.keys().pendingCaption(), QStringLiteral("x"));
    list->setEditText(QString());
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    QVERIFY(program.keys().pendingCaption().isEmpty());
    QCOMPARE(program.editor().text(), QStringLiteral("Hallo"));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
