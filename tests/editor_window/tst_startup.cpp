#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "editor_window/startup.h"
#include "key_window/form2.h"
#include "key_window/key_button.h"
#include "platform/rich_text_box.h"
#include "support/fake_clipboard.h"
#include "support/fake_font_chooser.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

/// Records the order in which top-level windows are shown.
class ShowRecorder : public QObject
{
public:
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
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
    void keyClickAfterClosingEditorTypesIntoFreshVisibleEditor();
    void closingBothWindowsEndsTheProgram();
};

void TestStartup::showsKeyWindowThenEditor()
{
    FakeClipboard clipboard;
    FakeFontChooser fontChooser;
    ShowRecorder recorder;
    qApp->installEventFilter(&recorder);
    Startup startup(clipboard, fontChooser);
    startup.show();
    qApp->removeEventFilter(&recorder);
    QCOMPARE(recorder.shown, (QStringList{QStringLiteral("Form2"), QStringLiteral("Form1")}));
    QVERIFY(startup.editor().form1().richTextBox()->text().isEmpty());
}

void TestStartup::windowsHaveDesignTitlesAndClientSizes()
{
    FakeClipboard clipboard;
    FakeFontChooser fontChooser;
    Startup startup(clipboard, fontChooser);
    startup.show();
    const Form1 &form1 = startup.editor().form1();
    QCOMPARE(form1.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form1.geometry(), QRect(125, 23, 484, 264));
    QCOMPARE(form1.richTextBox()->geometry(), QRect(0, 0, 481, 265));
    QCOMPARE(startup.form2().windowTitle(), QStringLiteral("Tastatur"));
    QCOMPARE(startup.form2().geometry(), QRect(95, 338, 589, 237));
}

void TestStartup::editorTextAreaKeepsItsSizeWhenResized()
{
    Form1 form1;
    form1.show();
    form1.resize(900, 700);
    QCOMPARE(form1.richTextBox()->geometry(), QRect(0, 0, 481, 265));
}

void TestStartup::keyClickAfterClosingEditorTypesIntoFreshVisibleEditor()
{
    FakeClipboard clipboard;
    FakeFontChooser fontChooser;
    Startup startup(clipboard, fontChooser);
    startup.show();
    startup.form2().key(0)->click();
    QCOMPARE(startup.editor().form1().richTextBox()->text(), QStringLiteral("q"));

    QVERIFY(startup.editor().form1().close());
    startup.form2().key(1)->click();
    const Form1 &editor = startup.editor().form1();
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.richTextBox()->text(), QStringLiteral("w"));
}

void TestStartup::closingBothWindowsEndsTheProgram()
{
    FakeClipboard clipboard;
    FakeFontChooser fontChooser;
    Startup startup(clipboard, fontChooser);
    startup.show();
    bool editorOutlivedKeyWindow = false;
    bool timedOut = false;
    RichTextBox *editor = startup.editor().form1().richTextBox();
    QTimer::singleShot(0, &startup.form2(), [&] { startup.form2().close(); });
    QTimer::singleShot(10, editor, [&] {
        // The editor still works on its own once the key window is gone.
        QTest::keyClicks(editor, QStringLiteral("hallo"));
        editorOutlivedKeyWindow = editor->text() == QStringLiteral("hallo");
        startup.editor().form1().close();
    });
    QTimer safety;
    connect(&safety, &QTimer::timeout, qApp, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    safety.start(10000);
    QCoreApplication::exec();
    QVERIFY(editorOutlivedKeyWindow);
    QVERIFY(!timedOut);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
