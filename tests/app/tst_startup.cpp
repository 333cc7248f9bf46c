// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/event_loop.h"
#include "support/format_at.h"
#include "support/program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

/// Records the order in which top-level windows are shown.
class ShowRecorder : public QObject
{
public:
    // Object names of the windows whose Show event passed the filter, in that order; a window
    // shown twice is listed twice.
    QStringList shown;

protected:
    // Returns false so every event still reaches its target; the recorder only watches and never
    // consumes.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // isWindow keeps out child widgets, which also get Show events when their window is shown.
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            shown << widget->objectName();
        return false;
    }
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void showsKeyWindowThenEditor();
    void windowsHaveDesignTitlesAndClientSizes();
    void editorTextAreaKeepsItsSizeWhenResized();
    void anyClickBringsBackTheClosedEditorWithItsDocument_data();
    void anyClickBringsBackTheClosedEditorWithItsDocument();
    void closingBothWindowsEndsTheProgram_data();
    void closingBothWindowsEndsTheProgram();
};

void TestStartup::showsKeyWindowThenEditor()
{
    ShowRecorder recorder;
    // Installed on the whole application before Program is built, so it sees the windows that
    // Program's constructor shows; removed right after, so later Show events are not recorded.
    qApp->installEventFilter(&recorder);
    Program program;
    qApp->removeEventFilter(&recorder);
    // The key window, Form2, must be shown before the editor window, Form1.
    QCOMPARE(recorder.shown, (QStringList{QStringLiteral("Form2"), QStringLiteral("Form1")}));
    QVERIFY(program.editor().text().isEmpty());
}

void TestStartup::windowsHaveDesignTitlesAndClientSizes()
{
    Program program;
    const Form1 &form1 = program.form1();
    QCOMPARE(form1.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form1.geometry(), QRect(125, 23, 484, 264));
    QCOMPARE(form1.richTextBox()->geometry(), QRect(0, 0, 481, 265));
    QCOMPARE(program.keys().windowTitle(), QStringLiteral("Tastatur"));
    QCOMPARE(program.keys().geometry(), QRect(95, 338, 589, 237));
}

void TestStartup::editorTextAreaKeepsItsSizeWhenResized()
{
    Form1 form1;
    form1.show();
    // After growing the window to 900 by 700, the text area must still be 481 by 265: it does not
    // follow the window's size.
    form1.resize(900, 700);
    QCOMPARE(form1.richTextBox()->geometry(), QRect(0, 0, 481, 265));
}

void TestStartup::anyClickBringsBackTheClosedEditorWithItsDocument_data()
{
    // The editor holds "Hallo Welt", "Hallo" bold, "Welt" selected, when the person closes it and then
    // clicks a button of the key window. The clipboard holds "x"; "neu" is pending only where it says so.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<QString>("selected");

    // Key 0 types "q" over the selected "Welt": "Hallo Welt" becomes "Hallo q", and the caret ends
    // at 7, after the "q", with nothing selected.
    QTest::newRow("key types at the selection") << "Command1_0" << false << "Hallo q" << 7 << QString();
    // With a label pending, the key takes "neu" as its label instead of typing, so the text and
    // the selection of "Welt" stay as they were.
    QTest::newRow("key that takes a pending label") << "Command1_0" << true << "Hallo Welt" << 6 << "Welt";
    QTest::newRow("Shift") << "Command2" << false << "Hallo Welt" << 6 << "Welt";
    QTest::newRow("return") << "Command3" << false << "Hallo \n\n" << 8 << QString();
    QTest::newRow("Neu belegen") << "Command4" << false << "Hallo Welt" << 6 << "Welt";
    QTest::newRow("Schriftart, cancelled") << "Command5" << false << "Hallo Welt" << 6 << "Welt";
    // "Einfügen" pastes the clipboard's "x" over "Welt", giving "Hallo x" with the caret at 7.
    QTest::newRow("Einfügen") << "Command6" << false << "Hallo x" << 7 << QString();
    QTest::newRow("Kopieren") << "Command7" << false << "Hallo Welt" << 6 << "Welt";
}

void TestStartup::anyClickBringsBackTheClosedEditorWithItsDocument()
{
    QFETCH(QString, button);
    QFETCH(bool, pending);
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(QString, selected);
    Program program;
    RichTextBox &editor = program.editor();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Bold "Hallo" fills offsets 0 to 4; " Welt" is then inserted at 5, and offsets 6 to 10 select
    // "Welt".
    QTextCursor(editor.document()).insertText(QStringLiteral("Hallo"), bold);
    editor.setSelStart(5);
    editor.setSelText(QStringLiteral(" Welt"));
    editor.setSelStart(6);
    editor.setSelLength(4);
    if (pending)
        program.reassign(QStringLiteral("neu"));
    program.clipboard.setText(QStringLiteral("x"));
    // Kept so that, after the click, the check can tell whether the editor came back with this
    // same document object rather than a new one.
    const QTextDocument *document = editor.document();

    QVERIFY(program.form1().close());
    QVERIFY(!program.form1().isVisible());
    QVERIFY(program.keys().isVisible());
    // The click happens while Form1 is closed, and only the key window is still visible.
    program.keys().findChild<QAbstractButton *>(button)->click();

    QVERIFY(program.form1().isVisible());
    QCOMPARE(program.editor().document(), document);
    QCOMPARE(editor.text(), text);
    QCOMPARE(editor.textCursor().selectionStart(), selectionStart);
    QCOMPARE(editor.textCursor().selectedText(), selected);
    // Offsets 0 and 4 are the first and last letters of "Hallo": its bold must survive closing and
    // reopening.
    QCOMPARE(formatAt(*document, 0).fontWeight(), QFont::Bold);
    QCOMPARE(formatAt(*document, 4).fontWeight(), QFont::Bold);
    if (pending)
        QCOMPARE(program.keys().key(0)->label(), QStringLiteral("neu"));
    // Only "Kopieren" is expected to change the clipboard, replacing "x" with the selected "Welt".
    if (button == u"Command7")
        QCOMPARE(program.clipboard.text(), QStringLiteral("Welt"));
}

void TestStartup::closingBothWindowsEndsTheProgram_data()
{
    QTest::addColumn<bool>("editorFirst");

    QTest::newRow("key window first") << false;
    QTest::newRow("editor first") << true;
}

void TestStartup::closingBothWindowsEndsTheProgram()
{
    QFETCH(bool, editorFirst);
    Program program;
    // The two branches have different window types, so one side is cast to QWidget* to give the
    // conditional a common type.
    QWidget *first = editorFirst ? static_cast<QWidget *>(&program.form1()) : &program.keys();
    QWidget *second = editorFirst ? static_cast<QWidget *>(&program.keys()) : &program.form1();
    bool secondStillWorks = false;
    // Once the loop runs, the first window closes at 0 ms and the second check runs at 10 ms; each
    // timer is tied to its window, so it is dropped if that window is destroyed first.
    QTimer::singleShot(0, first, [&] { first->close(); });
    QTimer::singleShot(10, second, [&] {
        // The other window still works on its own: the editor takes typing, the keys type into the
        // editor they bring back.
        if (editorFirst) {
            program.click(0);
            secondStillWorks = program.editor().text() == QStringLiteral("q") && program.form1().isVisible();
            program.form1().close();
        } else {
            QTest::keyClicks(&program.editor(), QStringLiteral("hallo"));
            secondStillWorks = program.editor().text() == QStringLiteral("hallo");
        }
        second->close();
    });
    // Both timers fire only inside this loop, so secondStillWorks can be set only here and is read
    // after the loop ends.
    QVERIFY(execUntilQuit());
    QVERIFY(secondStillWorks);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
