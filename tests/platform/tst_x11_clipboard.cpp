// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/clipboard.h"
#include "support/program.h"
#include "support/test_display.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

/// Both windows on the real X11 clipboard.
using X11Program = ProgramWith<SystemClipboard>;

// Runs xclip while this process keeps serving the clipboard, and returns what it printed.
QByteArray xclip(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(QStringLiteral("xclip"),
                  QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard")} + arguments);
    // If xclip cannot start, callers get an empty array, so their comparisons fail instead of
    // waiting.
    if (!process.waitForStarted())
        return QByteArray();
    // Output calls pass no input, and a default QByteArray is null, so they write nothing. Closing
    // the write channel gives xclip the end of its input.
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    // QTest::qWait keeps this process's event loop running while xclip asks for the clipboard. A
    // blocking waitForFinished would leave the request unanswered until the deadline. After 10 s,
    // whatever xclip printed so far is returned.
    QDeadlineTimer deadline(10000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(10);
    return process.readAllStandardOutput();
}

} // namespace

// Qt Test runs initTestCase first, then each test slot in the order declared.
class TestX11Clipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyClipboardPastesNothing();
    void otherProgramsReadWhatKopierenOffers();
    void einfuegenReadsTextOfOtherPrograms();
    void kopierenWithoutSelectionLeavesOtherProgramsText_data();
    void kopierenWithoutSelectionLeavesOtherProgramsText();
};

void TestX11Clipboard::initTestCase()
{
    // Skips every test unless the test display is available, and requires the xclip program.
    TASTENBRETT_SKIP_UNLESS_TEST_DISPLAY();
    TASTENBRETT_REQUIRE_PROGRAM("xclip", "xclip");
}

// Tries three ways to paste: the editor's paste(), Ctrl+V and the key window's button. Selecting
// "b" (start 1, length 1) shows that none of them replaced or cleared the selection.
void TestX11Clipboard::emptyClipboardPastesNothing()
{
    // A new X server's clipboard has no owner at all.
    X11Program program;
    program.editor().setPlainText(QStringLiteral("abc"));
    program.editor().setSelStart(1);
    program.editor().setSelLength(1);
    program.editor().setFocus();
    program.editor().paste();
    QTest::keyClick(&program.editor(), Qt::Key_V, Qt::ControlModifier);
    program.keys().pasteButton()->click();
    QCOMPARE(program.editor().text(), QStringLiteral("abc"));
    QCOMPARE(program.editor().textCursor().selectedText(), QStringLiteral("b"));
}

void TestX11Clipboard::otherProgramsReadWhatKopierenOffers()
{
    X11Program program;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The text goes in through a cursor with a bold format, so the RTF must carry a bold control
    // word.
    QTextCursor(program.editor().document()).insertText(QStringLiteral("Grüße 😀"), bold);
    program.editor().selectAll();
    program.keys().copyButton()->click();

    // TARGETS lists the formats the clipboard's owner offers.
    const QByteArray targets = xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("TARGETS")});
    QVERIFY2(targets.contains("text/rtf"), targets.constData());
    QVERIFY(targets.contains("text/html"));
    QVERIFY(targets.contains("UTF8_STRING"));

    const QByteArray rtf = xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("text/rtf")});
    QVERIFY2(rtf.startsWith("{\\rtf1"), rtf.constData());
    QVERIFY(rtf.contains("\\b"));
    const QByteArray text = xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
    // The emoji is a surrogate pair in UTF-16, so this checks the UTF-8 round trip beyond the
    // two-byte range.
    QCOMPARE(QString::fromUtf8(text), QStringLiteral("Grüße 😀"));
}

void TestX11Clipboard::einfuegenReadsTextOfOtherPrograms()
{
    X11Program program;
    xclip({QStringLiteral("-i")}, QStringLiteral("von außen\r\nzwei").toUtf8());
    // Another program's ownership reaches this process asynchronously, so the test polls up to 10
    // s before pasting.
    QTRY_COMPARE_WITH_TIMEOUT(program.clipboard.text(), QStringLiteral("von außen\r\nzwei"), 10000);
    program.keys().pasteButton()->click();
    // Pasting turns the CR LF from outside into a single LF.
    QCOMPARE(program.editor().text(), QStringLiteral("von außen\nzwei"));
}

void TestX11Clipboard::kopierenWithoutSelectionLeavesOtherProgramsText_data()
{
    QTest::addColumn<bool>("closeEditorFirst");

    // Runs the copy with the editor window open and after it is closed.
    QTest::newRow("editor open") << false;
    QTest::newRow("editor closed") << true;
}

void TestX11Clipboard::kopierenWithoutSelectionLeavesOtherProgramsText()
{
    QFETCH(bool, closeEditorFirst);
    X11Program program;
    program.editor().setPlainText(QStringLiteral("unser Text"));
    xclip({QStringLiteral("-i")}, QStringLiteral("von außen").toUtf8());
    // The outside text must be visible here first, or the check below could pass without the
    // clipboard ever having held it.
    QTRY_COMPARE_WITH_TIMEOUT(program.clipboard.text(), QStringLiteral("von außen"), 10000);
    if (closeEditorFirst)
        program.form1().close();
    program.keys().copyButton()->click();
    // Without -t, xclip reads the default target; it must still be the outside text.
    QCOMPARE(QString::fromUtf8(xclip({QStringLiteral("-o")})), QStringLiteral("von außen"));
    QCOMPARE(program.editor().text(), QStringLiteral("unser Text"));
}

TASTENBRETT_X11_TEST_MAIN(TestX11Clipboard)
#include "tst_x11_clipboard.moc"
