// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/delete_key.h"
#include "support/program.h"

#include <QTest>

class TestDeleteKey : public QObject
{
    Q_OBJECT

private slots:
    void deletesWhatWasTyped_data();
    void deletesWhatWasTyped();
    void undoRestoresEachClick();
    void leavesAPendingLabelAlone();
    void bringsAClosedEditorBack();
    void keyboardPressesItOnce_data();
    void keyboardPressesItOnce();
};

void TestDeleteKey::deletesWhatWasTyped_data()
{
    // Steps: a key index clicks that key, "⌫" the delete key, "all" selects everything in the editor,
    // "label:TEXT" clicks "Neu belegen" with TEXT in the field.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");

    // Keys 0, 1 and 2 carry q, w and e, and key 12 carries a; key 40 starts blank, so a label step
    // followed by a click on 40 gives it the label, and later clicks on 40 type it.
    QTest::newRow("q w e ⌫") << QStringList{"0", "1", "2", "⌫"} << QStringLiteral("qw");
    QTest::newRow("everything selected") << QStringList{"0", "1", "2", "all", "⌫"} << QString();
    QTest::newRow("nothing before the caret") << QStringList{"⌫", "⌫", "0"} << QStringLiteral("q");
    // Three deletes for two letters: the third finds nothing before the caret and changes nothing,
    // so the final key 12 leaves just "a".
    QTest::newRow("more clicks than letters") << QStringList{"0", "1", "⌫", "⌫", "⌫", "12"} << QStringLiteral("a");
    // The expected "q\n" after one delete means the return key put in more than one line break and
    // ⌫ removed only one of them.
    QTest::newRow("line breaks of the return key one by one")
        << QStringList{"0", "return", "⌫"} << QStringLiteral("q\n");
    QTest::newRow("letter with a combining accent from a label")
        << QStringList{"label:e\u0301", "40", "0", "40", "40", "⌫"} << QStringLiteral("qe\u0301");
    // The family emoji is eight code units, three surrogate pairs and two zero width joiners, and
    // one ⌫ removes all of them.
    QTest::newRow("family emoji from a label")
        << QStringList{"label:👩\u200D👩\u200D👧", "40", "0", "40", "⌫"} << QStringLiteral("q");
    // A flag is two regional indicators, four code units; of two typed flags one ⌫ removes only
    // the second.
    QTest::newRow("flag from a label") << QStringList{"label:🇩🇪", "40", "40", "40", "⌫"} << QStringLiteral("🇩🇪");
}

void TestDeleteKey::deletesWhatWasTyped()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    Program program;
    for (const QString &step : std::as_const(steps)) {
        // Steps run in order; a label step's text starts after the six characters of "label:".
        if (step == u"⌫")
            program.keys().deleteKey()->click();
        else if (step == u"all")
            program.editor().selectAll();
        else if (step == u"return")
            program.keys().returnButton()->click();
        else if (step.startsWith(QStringLiteral("label:")))
            program.reassign(step.mid(6));
        else
            program.click(step.toInt());
    }
    QCOMPARE(program.editor().text(), text);
}

void TestDeleteKey::undoRestoresEachClick()
{
    Program program;
    for (const int key : {0, 1, 2})
        program.click(key);
    // Ctrl+Z is the editor's own undo, so each ⌫ click must form its own undo step: two clicks
    // need two undos to bring "qwe" back.
    program.keys().deleteKey()->click();
    program.keys().deleteKey()->click();
    QCOMPARE(program.editor().text(), QStringLiteral("q"));
    // The editor's own Ctrl+Z, one click at a time.
    program.editor().setFocus();
    QTest::keyClick(&program.editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(program.editor().text(), QStringLiteral("qw"));
    QTest::keyClick(&program.editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(program.editor().text(), QStringLiteral("qwe"));
    // A deleted selection comes back whole.
    program.editor().selectAll();
    // With everything selected one click deletes the whole selection, and one undo restores it
    // whole.
    program.keys().deleteKey()->click();
    QTest::keyClick(&program.editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(program.editor().text(), QStringLiteral("qwe"));
}

void TestDeleteKey::leavesAPendingLabelAlone()
{
    Program program;
    program.click(0);
    program.reassign(QStringLiteral("x"));
    // With a label pending, ⌫ neither cancels it nor changes the empty editor; the pending caption
    // stays "x".
    program.keys().deleteKey()->click();
    QCOMPARE(program.editor().text(), QString());
    QCOMPARE(program.keys().pendingCaption(), QStringLiteral("x"));
    // The next key clicked still takes it.
    program.click(1);
    QCOMPARE(program.keys().key(1)->label(), QStringLiteral("x"));
    QCOMPARE(program.editor().text(), QString());
    // The delete key's text stays U+232B, untouched by the pending label.
    QCOMPARE(program.keys().deleteKey()->text(), QStringLiteral("\u232B"));
}

void TestDeleteKey::bringsAClosedEditorBack()
{
    Program program;
    program.click(0);
    program.click(1);
    program.form1().close();
    QVERIFY(!program.form1().isVisible());
    // Clicking ⌫ while the editor window is closed shows it again and still deletes, "qw" becoming
    // "q".
    program.keys().deleteKey()->click();
    QVERIFY(program.form1().isVisible());
    QCOMPARE(program.editor().text(), QStringLiteral("q"));
}

void TestDeleteKey::keyboardPressesItOnce_data()
{
    QTest::addColumn<int>("key");

    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

void TestDeleteKey::keyboardPressesItOnce()
{
    QFETCH(int, key);
    Program program;
    for (const int index : {0, 1, 2})
        program.click(index);
    program.keys().deleteKey()->setFocus();
    // One Space or Return press on the focused button must delete exactly once: "qwe" becomes
    // "qw", whereas a double action would leave "q".
    QTest::keyClick(program.keys().deleteKey(), Qt::Key(key));
    QCOMPARE(program.editor().text(), QStringLiteral("qw"));
}

QTEST_MAIN(TestDeleteKey)
#include "tst_delete_key.moc"
