// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/program.h"
#include "support/test_wayland_display.h"

#include "platform/clipboard.h"

#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTextCursor>

/// The program as a native Wayland client, under a compositor without a seat: no keyboard, no pointer,
/// so no input device that the platform's input method could ask anything.
class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paintsBothWindowsWithTheEditorInactive();
    void keyClickPasteAndCopyKeepItRunning();
    void wholeProgramKeepsRunning();
};

void TestWayland::initTestCase()
{
    TASTENBRETT_SKIP_UNLESS_TEST_WAYLAND_DISPLAY();
}

void TestWayland::paintsBothWindowsWithTheEditorInactive()
{
    // The empty document's caret is drawn while the editor has no focus: the paint that crashed.
    ProgramWith<SystemClipboard> program;
    QVERIFY(QTest::qWaitForWindowExposed(&program.keys()));
    QVERIFY(QTest::qWaitForWindowExposed(&program.form1()));
    QVERIFY(!program.editor().hasFocus());
    program.editor().viewport()->repaint();
    QVERIFY(!program.editor().viewport()->grab().isNull());
    program.editor().setPlainText(QStringLiteral("a\n\nb"));
    program.editor().setSelStart(2); // the empty paragraph
    program.editor().viewport()->repaint();
    QVERIFY(program.form1().isVisible());
}

void TestWayland::keyClickPasteAndCopyKeepItRunning()
{
    ProgramWith<SystemClipboard> program;
    QVERIFY(QTest::qWaitForWindowExposed(&program.keys()));
    program.click(0);
    program.editor().viewport()->repaint();
    QCOMPARE(program.editor().text(), QStringLiteral("q"));

    program.editor().selectAll();
    program.keys().copyButton()->click();
    program.keys().pasteButton()->click();
    // Without a seat the compositor offers no clipboard: "Einfügen" finds no text and leaves the
    // selection alone, whatever "Kopieren" could put there.
    QVERIFY(program.editor().text() == QStringLiteral("q"));
    program.editor().setSelStart(1);
    program.click(1);
    program.editor().viewport()->repaint();
    QCOMPARE(program.editor().text(), QStringLiteral("qw"));
}

void TestWayland::wholeProgramKeepsRunning()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), qEnvironmentVariable("TASTENBRETT_TEST_WAYLAND_DISPLAY"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TASTENBRETT_PROGRAM));
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    // Both windows are shown and painted well within this time; a crash at the first paint ends it.
    QVERIFY2(!program.waitForFinished(5000),
             qPrintable(QStringLiteral("the program ended: exit %1, %2")
                            .arg(program.exitCode())
                            .arg(QString::fromLocal8Bit(program.readAllStandardError()))));
    program.terminate();
    program.waitForFinished();
}

TASTENBRETT_WAYLAND_TEST_MAIN(TestWayland)
#include "tst_wayland.moc"
