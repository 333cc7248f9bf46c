// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assist/echo/document_echo.h"
#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "editor_window/rich_text_box.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using EchoAction = std::function<void(RichTextSurface &)>;
Q_DECLARE_METATYPE(EchoAction)

namespace {

/// An editor and the echo over it, speaking for a window of its own.
struct Echoing
{
    EditorWindowHost host;
    QWidget keyWindow;
    DocumentEcho *echo = new DocumentEcho(host.watch(), &keyWindow);
    QSignalSpy echoed{echo, &DocumentEcho::echoed};

    RichTextBox &editor() { return *host.form1().richTextBox(); }
    /// What was said for one action, or an empty text when nothing was.
    QString act(const std::function<void()> &action, EchoKind kind = EchoKind::Typed)
    {
        echoed.clear();
        echo->begin();
        echo->sayAs(kind);
        action();
        QCoreApplication::processEvents();
        return echoed.isEmpty() ? QString() : echoed.takeFirst().at(0).toString();
    }
};

} // namespace

/// The echo of an action: it notes the text around the caret when the action begins, collects all the
/// document's changes until the event has been handled, and says them once.
class TestDocumentEcho : public QObject
{
    Q_OBJECT

private slots:
    void changesOfOneActionAreSaidTogether_data();
    void changesOfOneActionAreSaidTogether();
    void documentReplacedAsAWhole();
    void nothingIsSaidWithoutAnAction();
    void eachActionIsSaidOnce();
};

void TestDocumentEcho::changesOfOneActionAreSaidTogether_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<EchoAction>("action");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("said");

    using Action = EchoAction;
    QTest::newRow("typed then overwritten in part") << QString() << 0 << Action([](RichTextSurface &document) {
        document.setSelText(QStringLiteral("ab"));
        document.setSelStart(0);
        document.setSelLength(1);
        document.setSelText(QStringLiteral("x"));
    }) << int(EchoKind::Typed) << QStringLiteral("xb");
    QTest::newRow("a capital replacing a selection")
        << QStringLiteral("Hund") << 0 << Action([](RichTextSurface &document) {
               document.setSelLength(3);
               document.setSelText(QStringLiteral("M"));
           })
        << int(EchoKind::Typed) << QStringLiteral("Großbuchstabe M, Hun gelöscht");
    QTest::newRow("deleted before the caret")
        << QStringLiteral("Katze") << 5 << Action([](RichTextSurface &document) { document.deleteBackward(); })
        << int(EchoKind::Typed) << QStringLiteral("e gelöscht");
    // Far from the caret, the removed text was not noted: only how much went is known.
    QTest::newRow("removed far from the caret")
        << QString(1000, u'a') + QStringLiteral("bc") << 1002 << Action([](RichTextSurface &document) {
               document.setSelStart(0);
               document.setSelLength(10);
               document.setSelText(QString());
           })
        << int(EchoKind::Typed) << QStringLiteral("10 Zeichen gelöscht");
    QTest::newRow("pasted, said by its length") << QString() << 0 << Action([](RichTextSurface &document) {
        document.setSelText(QStringLiteral("Hallo Welt"));
    }) << int(EchoKind::Pasted) << QStringLiteral("10 Zeichen eingefügt");
    QTest::newRow("a font, not said") << QStringLiteral("Text") << 0 << Action([](RichTextSurface &document) {
        document.setSelLength(4);
        document.setSelFont(QStringLiteral("DejaVu Sans"), 14);
    }) << int(EchoKind::Formatted) << QString();
    QTest::newRow("two line breaks") << QString() << 0 << Action([](RichTextSurface &document) {
        document.setSelText(QStringLiteral("\r\n\r\n"));
    }) << int(EchoKind::Typed) << QStringLiteral("Zeilenumbruch, Zeilenumbruch");
}

void TestDocumentEcho::changesOfOneActionAreSaidTogether()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(EchoAction, action);
    QFETCH(int, kind);
    Echoing echoing;
    echoing.editor().setPlainText(before);
    echoing.editor().setSelStart(caret);
    QTEST(echoing.act([&] { action(echoing.editor()); }, EchoKind(kind)), "said");
}

void TestDocumentEcho::documentReplacedAsAWhole()
{
    // Qt counts the document's closing paragraph break into a change that replaces the whole text; it is
    // no text of its own and is not said.
    Echoing echoing;
    echoing.editor().setPlainText(QStringLiteral("alt"));
    QCOMPARE(echoing.act([&] { echoing.editor().setPlainText(QStringLiteral("neu")); }),
             QStringLiteral("neu, alt gelöscht"));
}

void TestDocumentEcho::nothingIsSaidWithoutAnAction()
{
    // The screen reader echoes typing in the focused editor itself.
    Echoing echoing;
    QTest::keyClicks(&echoing.editor(), QStringLiteral("abc"));
    QCoreApplication::processEvents();
    QCOMPARE(echoing.editor().text(), QStringLiteral("abc"));
    QVERIFY(echoing.echoed.isEmpty());
}

void TestDocumentEcho::eachActionIsSaidOnce()
{
    Echoing echoing;
    QCOMPARE(echoing.act([&] { echoing.editor().setSelText(QStringLiteral("q")); }), QStringLiteral("q"));
    QVERIFY(echoing.echoed.isEmpty());
    // A second begin within the same event is the same action.
    QCOMPARE(echoing.act([&] {
        echoing.editor().setSelText(QStringLiteral("a"));
        echoing.echo->begin();
        echoing.editor().setSelText(QStringLiteral("b"));
    }),
             QStringLiteral("ab"));
    QVERIFY(echoing.echoed.isEmpty());
}

QTEST_MAIN(TestDocumentEcho)
#include "tst_document_echo.moc"
