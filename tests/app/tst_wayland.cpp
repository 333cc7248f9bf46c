// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/program.h"
#include "support/test_wayland_display.h"

#include "platform/clipboard.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <algorithm>

namespace {

/// Counts the paint events a widget gets. Only a widget that is shown in an exposed window gets them
/// from update() and repaint(): visible is not yet painted.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};

/// The session's accessibility bus (AT-SPI), where a program offers its controls to screen readers.
QDBusConnection accessibilityBus()
{
    // A plain call: an interface object would introspect the bus and cache a meta-object for good.
    const QDBusMessage question =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(question);
    return QDBusConnection::connectToBus(address.value(), QStringLiteral("tst_wayland accessibility"));
}

/// The unique name under which the process is connected to the bus, or none.
QString connectionOf(const QDBusConnection &bus, qint64 processId)
{
    QDBusConnectionInterface *daemon = bus.interface();
    if (!daemon)
        return {};
    const QStringList names = daemon->registeredServiceNames().value();
    for (const QString &name : names) {
        if (name.startsWith(u':') && daemon->servicePid(name).value() == processId)
            return name;
    }
    return {};
}

} // namespace

/// The program as a native Wayland client, under a compositor without a seat: no keyboard, no pointer,
/// so no input device that the platform's input method could ask anything.
class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paintsBothWindowsWithTheEditorInactive();
    void keyClickPasteAndCopyKeepItRunning();
    void wholeProgramPaintsAndAnswers();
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
    const PaintCounter keyPaints(program.keys().key(0));
    const PaintCounter editorPaints(program.editor().viewport());
    program.keys().key(0)->update();
    program.editor().viewport()->update();
    QTRY_VERIFY(keyPaints.count() > 0);
    QTRY_VERIFY(editorPaints.count() > 0);
    program.editor().setPlainText(QStringLiteral("a\n\nb"));
    program.editor().setSelStart(2); // the empty paragraph
    const int paintedBefore = editorPaints.count();
    program.editor().viewport()->repaint();
    QCOMPARE(editorPaints.count(), paintedBefore + 1);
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

void TestWayland::wholeProgramPaintsAndAnswers()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A first start, which keeps nothing in the user's own folders.
    QTemporaryDir state;
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), qEnvironmentVariable("TASTENBRETT_TEST_WAYLAND_DISPLAY"));
    // The toolkit says on standard error which window it hands painted pixels to.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TASTENBRETT_PROGRAM));
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    QString said;
    // Whether the toolkit said it handed the window's painted pixels to the compositor.
    const auto flushedTo = [&](const QString &window) {
        const QStringList lines = said.split(u'\n');
        return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
            return line.contains(QStringLiteral("Flushing")) && line.contains(QStringLiteral(" of %1(").arg(window));
        });
    };
    const auto bothPainted = [&] {
        said += QString::fromLocal8Bit(program.readAllStandardError());
        return flushedTo(QStringLiteral("Form1")) && flushedTo(QStringLiteral("Form2"));
    };

    // Both windows are painted and shown; a crash at the first paint ends the program.
    QTRY_VERIFY2_WITH_TIMEOUT(
        program.state() != QProcess::Running || bothPainted(),
        qPrintable(QStringLiteral("not both windows were painted; the toolkit said: %1").arg(said.right(2000))), 10000);
    QVERIFY2(
        program.state() == QProcess::Running,
        qPrintable(QStringLiteral("the program ended: exit %1, %2").arg(program.exitCode()).arg(said.right(2000))));

    // A program whose event loop hangs after its first paint stays alive, but answers nothing. The
    // accessible root answers from that loop, as it answers a screen reader.
    const QDBusConnection bus = accessibilityBus();
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    QString name;
    const auto registered = [&] {
        name = connectionOf(bus, program.processId());
        return !name.isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(registered(), 10000);
    QDBusMessage question =
        QDBusMessage::createMethodCall(name, QStringLiteral("/org/a11y/atspi/accessible/root"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    question << QStringLiteral("org.a11y.atspi.Accessible") << QStringLiteral("Name");
    const QDBusMessage answer = bus.call(question, QDBus::Block, 5000);
    QVERIFY2(answer.type() == QDBusMessage::ReplyMessage, qPrintable(answer.errorMessage()));
    QCOMPARE(answer.arguments().value(0).value<QDBusVariant>().variant().toString(), QStringLiteral("tastenbrett"));

    program.terminate();
    QVERIFY(program.waitForFinished());
    QDBusConnection::disconnectFromBus(QStringLiteral("tst_wayland accessibility"));
}

TASTENBRETT_WAYLAND_TEST_MAIN(TestWayland)
#include "tst_wayland.moc"
