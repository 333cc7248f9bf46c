/*
 * Checks start-up and window behaviour through the Program test helper: the order in which the
 * top-level windows first appear, their titles and geometries, that the editor's text area has a
 * fixed size, that a key click brings a closed editor back, and that closing both windows ends the
 * event loop. Each test builds its own Program. The last test runs the real event loop, with
 * timers doing the closing and a safety timer that stops the loop if the program never quits.
 */
#include "support/program.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

/// Records the order in which top-level windows are shown.
class ShowRecorder : public QObject
{
public:
    // Object names of top-level windows, in the order their Show events arrived.
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only Show events on windows count, so the many child widgets shown along with a window
        // add no entries.
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            shown << widget->objectName();
        // Returning false lets every event go on to its normal handling; the recorder only
        // watches.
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
    void keyClickAfterClosingEditorTypesIntoFreshVisibleEditor();
    void closingBothWindowsEndsTheProgram();
};

void TestStartup::showsKeyWindowThenEditor()
{
    ShowRecorder recorder;
    // Installed on the whole application before Program is built, so the windows shown while it is
    // constructed are caught. It is removed right after, so later shows are not recorded.
    qApp->installEventFilter(&recorder);
    Program program;
    qApp->removeEventFilter(&recorder);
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
    // Growing the window to 900x700 must leave the text area at 481x265; nothing stretches it with
    // the window.
    form1.resize(900, 700);
    QCOMPARE(form1.richTextBox()->geometry(), QRect(0, 0, 481, 265));
}

void TestStartup::keyClickAfterClosingEditorTypesIntoFreshVisibleEditor()
{
    Program program;
    program.click(0);
    QCOMPARE(program.editor().text(), QStringLiteral("q"));

    // close() returns true only when the window accepted the close.
    QVERIFY(program.form1().close());
    // The key click after the close is what must make the editor visible again.
    program.click(1);
    const Form1 &editor = program.form1();
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.richTextBox()->text(), QStringLiteral("w"));
}

void TestStartup::closingBothWindowsEndsTheProgram()
{
    Program program;
    bool editorOutlivedKeyWindow = false;
    bool timedOut = false;
    RichTextBox *editor = &program.editor();
    // Both timers fire only once exec() below runs. The key window closes at 0 ms, and the editor
    // is typed into and closed at 10 ms.
    QTimer::singleShot(0, &program.keys(), [&] { program.keys().close(); });
    QTimer::singleShot(10, editor, [&] {
        // The editor still works on its own once the key window is gone.
        QTest::keyClicks(editor, QStringLiteral("hallo"));
        editorOutlivedKeyWindow = editor->text() == QStringLiteral("hallo");
        program.form1().close();
    });
    // If closing both windows never quits the loop, this timer quits it after 10000 ms and sets
    // timedOut, so the test fails instead of hanging.
    QTimer safety;
    connect(&safety, &QTimer::timeout, qApp, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    safety.start(10000);
    // Returns only when something calls quit, whether the program closing its last window or the
    // safety timer.
    QCoreApplication::exec();
    QVERIFY(editorOutlivedKeyWindow);
    QVERIFY(!timedOut);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
