// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/event_loop.h"
#include "support/program.h"
#include "support/test_display.h"

#include <QTest>
#include <QTimer>
#include <QWindow>

/// The two windows on a real X display, used with the mouse as a person uses them.
class TestX11Windows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closedEditorComesBackWithItsTextAtTheNextKeyClick();
    void closingBothWindowsEndsTheProgram();
};

void TestX11Windows::initTestCase()
{
    // A skip raised in initTestCase skips every test function of this class.
    TASTENBRETT_SKIP_UNLESS_TEST_DISPLAY();
}

void TestX11Windows::closedEditorComesBackWithItsTextAtTheNextKeyClick()
{
    Program program;
    Form1 &editorWindow = program.form1();
    QVERIFY(QTest::qWaitForWindowExposed(&program.keys()));
    QVERIFY(QTest::qWaitForWindowExposed(&editorWindow));
    QTest::mouseClick(program.keys().key(0), Qt::LeftButton);
    QTest::mouseClick(program.keys().key(2), Qt::LeftButton);
    QCOMPARE(program.editor().text(), QStringLiteral("qe"));
    // Cursor between "q" and "e". The later click on key 1 inserts "w" there, giving "qwe" with
    // the cursor at 2.
    program.editor().setSelStart(1);
    // Kept to check that the editor shown again holds the same document object, not a new one.
    const QTextDocument *document = program.editor().document();

    QVERIFY(editorWindow.close());
    // Waits until the window system reports the closed window as no longer exposed.
    QTRY_VERIFY(!editorWindow.windowHandle()->isExposed());
    QVERIFY(program.keys().isVisible());

    QTest::mouseClick(program.keys().key(1), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&editorWindow));
    QCOMPARE(program.editor().document(), document);
    QCOMPARE(program.editor().text(), QStringLiteral("qwe"));
    QCOMPARE(program.editor().textCursor().position(), 2);
}

void TestX11Windows::closingBothWindowsEndsTheProgram()
{
    Program program;
    QVERIFY(QTest::qWaitForWindowExposed(&program.form1()));
    // Timeline: at 0 ms the editor closes. At 50 ms key 0 is clicked, which must bring the editor
    // back with "q", and then the key window closes. At 100 ms the editor closes again, leaving no
    // window open.
    QTimer::singleShot(0, &program.form1(), [&] { program.form1().close(); });
    QTimer::singleShot(50, &program.keys(), [&] {
        QTest::mouseClick(program.keys().key(0), Qt::LeftButton);
        program.keys().close();
    });
    QTimer::singleShot(100, &program.form1(), [&] { program.form1().close(); });
    // The loop must end by the program quitting; the final text proves the click at 50 ms landed.
    QVERIFY(execUntilQuit());
    QCOMPARE(program.editor().text(), QStringLiteral("q"));
}

TASTENBRETT_X11_TEST_MAIN(TestX11Windows)
#include "tst_x11_windows.moc"
