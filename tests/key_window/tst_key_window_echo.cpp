// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assist/echo/document_echo.h"
#include "key_window/delete_key.h"
#include "support/program.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// The notification in the window's status line, as a screen reader finds it.
QAccessibleInterface *notificationOf(QWidget *window)
{
    // The walk is breadth first from the window's own interface: each visited interface adds its
    // children to the end of the queue, so the match nearest the top of the tree is returned.
    QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface *interface = pending.takeFirst();
        if (interface->role() == QAccessible::Notification && interface->parent()->role() == QAccessible::StatusBar)
            return interface;
        for (int index = 0; index < interface->childCount(); ++index)
            pending << interface->child(index);
    }
    // Null when no notification sits directly in a status bar; saidAsTheStatusLineNotification
    // checks for that before using it.
    return nullptr;
}

/// What is said of `click` in a document holding `before` with this selection.
QString saidOf(Program &program, const QString &before, int selStart, int selLength, const std::function<void()> &click)
{
    program.editor().setPlainText(before);
    // The selection is set after the text, whose characters its start and length count.
    program.editor().setSelStart(selStart);
    program.editor().setSelLength(selLength);
    // The spy is made once the document is set up, so it records only what the click causes.
    QSignalSpy echoed(program.keys().echo(), &DocumentEcho::echoed);
    click();
    // The echo comes once the click's event has been handled, not during click(), so the test
    // waits for it (qWaitFor's five seconds by default) and turns a missing echo into text that
    // QCOMPARE shows.
    if (!QTest::qWaitFor([&] { return !echoed.isEmpty(); }))
        return QStringLiteral("(nothing said)");
    // More than one echo is reported by its count rather than by the first text, so an action said
    // twice fails the comparison.
    return echoed.size() == 1 ? echoed.at(0).at(0).toString() : QStringLiteral("(said %1 times)").arg(echoed.size());
}

} // namespace

/// What a screen reader hears when an action of the key window changes the document: every control's
/// action starts the echo on its way through the window's click path. Each action is said once the event
/// that caused it has been handled.
class TestKeyWindowEcho : public QObject
{
    Q_OBJECT

private slots:
    void keyWindowActionsAreSaid_data();
    void keyWindowActionsAreSaid();
    void eachClickIsSaidAgain();
    void deleteKeySaysWhatItDeleted_data();
    void deleteKeySaysWhatItDeleted();
    void saidAsTheStatusLineNotification();
    void fontIsNotSaidAndTheNextActionIs();
    void whatChangesNothingSaysNothing();
};

void TestKeyWindowEcho::keyWindowActionsAreSaid_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("said");

    // Each row relabels key 40 and clicks it. A comma is named, a capital letter is announced as
    // "Großbuchstabe", and a replaced selection is said after the typed text, followed by
    // "gelöscht".
    QTest::newRow("a key") << QStringLiteral("ab") << 1 << 0 << QStringLiteral("q") << QStringLiteral("q");
    QTest::newRow("the comma key") << QString() << 0 << 0 << QStringLiteral(",") << QStringLiteral("Komma");
    QTest::newRow("a key replacing a selection")
        << QStringLiteral("Hund") << 0 << 3 << QStringLiteral("M") << QStringLiteral("Großbuchstabe M, Hun gelöscht");
    // A blank label types nothing, so the click only removes the selection: from 1, two characters
    // of "Hund" are "un".
    QTest::newRow("a blank key removing a selection")
        << QStringLiteral("Hund") << 1 << 2 << QString() << QStringLiteral("un gelöscht");
    QTest::newRow("a selection across a line break")
        << QStringLiteral("a\nb") << 0 << 3 << QString() << QStringLiteral("a\nb gelöscht");
    QTest::newRow("a word") << QString() << 0 << 0 << QStringLiteral("Grüße") << QStringLiteral("Grüße");
    QTest::newRow("an RTF label by its text")
        << QStringLiteral("x") << 1 << 0 << QStringLiteral("{\\rtf1\\ansi {\\b fett}\\par kursiv}")
        << QStringLiteral("fett\nkursiv");
    // A label longer than 100 characters is said by its first 100 and an ellipsis: 1000 x become
    // 100 x and "…".
    QTest::newRow("a long label by its beginning")
        << QStringLiteral("Anfang ") << 7 << 0 << QString(1000, u'x') << QString(100, u'x') + QStringLiteral("…");
    const QString longText = QString(5000, u'y');
    // Deleted text is cut the same way: all 5000 y are said as 100 y and "…", after the typed z.
    QTest::newRow("a long selection by its beginning")
        << longText << 0 << 5000 << QStringLiteral("z")
        << QStringLiteral("z, ") + QString(100, u'y') + QStringLiteral("… gelöscht");
    // Starting at 2900 with length 1, the deletion is said as the single w, as it would be at the
    // start of the document.
    QTest::newRow("far into a document") << QString(3000, u'w') << 2900 << 1 << QStringLiteral("v")
                                         << QStringLiteral("v, w gelöscht");
    QTest::newRow("a selection across paragraphs")
        << QStringLiteral("eins\nzwei\ndrei") << 2 << 9 << QString() << QStringLiteral("ns\nzwei\nd gelöscht");
    // From 4990, 13 characters are the last 10 y (up to 5000), the line break, and "ab" (10 + 1 +
    // 2 = 13).
    QTest::newRow("a selection from a long paragraph into the next")
        << longText + QStringLiteral("\nab") << 4990 << 13 << QString()
        << QString(10, u'y') + QStringLiteral("\nab gelöscht");
}

void TestKeyWindowEcho::keyWindowActionsAreSaid()
{
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, label);
    QFETCH(QString, said);
    Program program;
    program.keys().key(40)->setLabel(label);
    QCOMPARE(saidOf(program, before, selStart, selLength, [&] { program.click(40); }), said);
}

void TestKeyWindowEcho::eachClickIsSaidAgain()
{
    Program program;
    QSignalSpy echoed(program.keys().echo(), &DocumentEcho::echoed);
    program.click(0);
    // The count is waited for before the texts are read, which shows that the second, identical q
    // is echoed again and not merged with the first.
    QTRY_COMPARE(echoed.size(), 1);
    program.click(0);
    QTRY_COMPARE(echoed.size(), 2);
    // The return button inserts two line breaks, said as one echo naming both, as the text
    // "qq\n\n" shows.
    program.keys().returnButton()->click();
    QTRY_COMPARE(echoed.size(), 3);
    QCOMPARE(echoed.at(0).at(0).toString(), QStringLiteral("q"));
    QCOMPARE(echoed.at(1).at(0).toString(), QStringLiteral("q"));
    QCOMPARE(echoed.at(2).at(0).toString(), QStringLiteral("Zeilenumbruch, Zeilenumbruch"));
    QCOMPARE(program.editor().text(), QStringLiteral("qq\n\n"));

    // "Einfügen" says how much came in, and the action after it is said as typed text again.
    program.clipboard.setText(QStringLiteral("Hallo Welt"));
    program.keys().pasteButton()->click();
    QTRY_COMPARE(echoed.size(), 4);
    // "Hallo Welt" is ten characters, the space included.
    QCOMPARE(echoed.at(3).at(0).toString(), QStringLiteral("10 Zeichen eingefügt"));
    // Key 1 is w, the second key of the first row.
    program.click(1);
    QTRY_COMPARE(echoed.size(), 5);
    QCOMPARE(echoed.at(4).at(0).toString(), QStringLiteral("w"));
}

void TestKeyWindowEcho::deleteKeySaysWhatItDeleted_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("said");

    // With a caret and no selection, the delete key removes what stands before the caret: at 2 in
    // "ab" it removes b.
    QTest::newRow("a letter") << QStringLiteral("ab") << 2 << 0 << QStringLiteral("b gelöscht");
    QTest::newRow("a comma") << QStringLiteral("a,") << 2 << 0 << QStringLiteral("Komma gelöscht");
    QTest::newRow("a capital") << QStringLiteral("aM") << 2 << 0 << QStringLiteral("Großbuchstabe M gelöscht");
    QTest::newRow("a line break") << QStringLiteral("a\nb") << 2 << 0 << QStringLiteral("Zeilenumbruch gelöscht");
    // e and the combining accent after it form one grapheme, so from 3 both code units are removed
    // and said together.
    QTest::newRow("a letter with its accent")
        << QStringLiteral("ae\u0301") << 3 << 0 << QStringLiteral("e\u0301 gelöscht");
    // With a selection, exactly the selection goes: from 5, four characters of "Hund und Katze"
    // are "und" and the space before "Katze".
    QTest::newRow("a selection") << QStringLiteral("Hund und Katze") << 5 << 4 << QStringLiteral("und gelöscht");
}

void TestKeyWindowEcho::deleteKeySaysWhatItDeleted()
{
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, said);
    Program program;
    QCOMPARE(saidOf(program, before, selStart, selLength, [&] { program.keys().deleteKey()->click(); }), said);
}

void TestKeyWindowEcho::saidAsTheStatusLineNotification()
{
    Program program;
    QSignalSpy echoed(program.keys().echo(), &DocumentEcho::echoed);
    // Key 32 is the comma, the ninth key of the third row (24 + 8).
    program.click(32);
    QTRY_COMPARE(echoed.size(), 1);
    QAccessibleInterface *notification = notificationOf(&program.keys());
    QVERIFY(notification);
    QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("Komma"));
    program.click(0);
    QTRY_COMPARE(echoed.size(), 2);
    // The same notification object stays in place and only its name changes, so a screen reader
    // that follows it hears each action.
    QCOMPARE(notificationOf(&program.keys()), notification);
    QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("q"));
    // Unseen, and out of the way of the mouse and of Tab.
    QVERIFY(!notification->state().invisible);
    QVERIFY(!notification->state().focusable);
    QVERIFY(notification->rect().isEmpty());
    QVERIFY(notification->parent()->rect().isEmpty());
    QVERIFY(!notification->parent()->state().focusable);
}

void TestKeyWindowEcho::fontIsNotSaidAndTheNextActionIs()
{
    Program program;
    program.editor().setPlainText(QStringLiteral("Text"));
    QSignalSpy echoed(program.keys().echo(), &DocumentEcho::echoed);
    program.fontChooser.setNextAnswer(QStringLiteral("DejaVu Sans"), 14);
    program.keys().fontButton()->click();
    // Any echo the font change might queue is delivered before the key click, so one echo, that of
    // q, shows the font was not said.
    QCoreApplication::processEvents();
    program.click(0);
    QTRY_COMPARE(echoed.size(), 1);
    QCOMPARE(echoed.at(0).at(0).toString(), QStringLiteral("q"));
}

void TestKeyWindowEcho::whatChangesNothingSaysNothing()
{
    Program program;
    program.editor().setPlainText(QStringLiteral("abc"));
    QSignalSpy echoed(program.keys().echo(), &DocumentEcho::echoed);
    // Reassigning, Shift, copying, a blank key on a caret and an empty clipboard change no text.
    program.reassign(QStringLiteral("é"));
    program.click(0);
    program.keys().shiftButton()->click();
    program.keys().copyButton()->click();
    program.click(40);
    program.clipboard.setText(QString());
    program.keys().pasteButton()->click();
    // Whatever the earlier steps might have queued is delivered here, so the single echo after the
    // last click has to be the typed É.
    QCoreApplication::processEvents();
    program.click(0);
    QTRY_COMPARE(echoed.size(), 1);
    QCOMPARE(echoed.at(0).at(0).toString(), QStringLiteral("Großbuchstabe É"));
}

QTEST_MAIN(TestKeyWindowEcho)
#include "tst_key_window_echo.moc"
