// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assist/echo/echo_text.h"

#include <QTest>

Q_DECLARE_METATYPE(EchoKind)

namespace {

// Builds a pure insertion whose insertedLength defaults to text.size(). A larger length stands for
// text of which only the start was read: inserted("Anfang", 5000) claims 5000 characters but
// carries only six.
DocumentChange inserted(const QString &text, qsizetype length = -1)
{
    DocumentChange change;
    change.inserted = text;
    change.insertedLength = length < 0 ? text.size() : length;
    return change;
}

// Starts from inserted(text), so insertedLength is text.size(), then adds the removed text with
// its full length. With an empty text this gives a plain deletion, as in the "a deleted letter"
// row.
DocumentChange replaced(const QString &removed, const QString &text)
{
    DocumentChange change = inserted(text);
    change.removed = removed;
    change.removedLength = removed.size();
    return change;
}

} // namespace

class TestEchoText : public QObject
{
    Q_OBJECT

private slots:
    void echo_data();
    void echo();
};

void TestEchoText::echo_data()
{
    QTest::addColumn<DocumentChange>("change");
    QTest::addColumn<EchoKind>("kind");
    QTest::addColumn<QString>("said");

    const EchoKind typed = EchoKind::Typed;
    // Single characters are spoken differently by case. A lower-case letter is said as it is, a
    // capital gets a prefix, and punctuation, spaces and line breaks are said by name.
    QTest::newRow("a letter") << inserted(QStringLiteral("q")) << typed << QStringLiteral("q");
    QTest::newRow("a capital") << inserted(QStringLiteral("M")) << typed << QStringLiteral("Großbuchstabe M");
    QTest::newRow("a comma by name") << inserted(QStringLiteral(",")) << typed << QStringLiteral("Komma");
    QTest::newRow("a word as it is") << inserted(QStringLiteral("Grüße")) << typed << QStringLiteral("Grüße");
    QTest::newRow("two line breaks") << inserted(QStringLiteral("\n\n")) << typed
                                     << QStringLiteral("Zeilenumbruch, Zeilenumbruch");
    QTest::newRow("a space") << inserted(QStringLiteral(" ")) << typed << QStringLiteral("Leerzeichen");
    // Only the first 100 of the 150 characters are echoed, followed by an ellipsis, so a long
    // insertion is spoken by its beginning.
    QTest::newRow("a long text by its beginning")
        << inserted(QString(150, u'x'), 150) << typed << QString(100, u'x') + QStringLiteral("…");
    // The ellipsis comes from insertedLength (5000) exceeding the six characters that were read,
    // not from the text itself being long.
    QTest::newRow("only the beginning of a long text was read")
        << inserted(QStringLiteral("Anfang"), 5000) << typed << QStringLiteral("Anfang…");
    QTest::newRow("text that replaced a selection")
        << replaced(QStringLiteral("abc"), QStringLiteral("q")) << typed << QStringLiteral("q, abc gelöscht");
    QTest::newRow("a deleted letter") << replaced(QStringLiteral("x"), QString()) << typed
                                      << QStringLiteral("x gelöscht");
    QTest::newRow("a deleted comma") << replaced(QStringLiteral(","), QString()) << typed
                                     << QStringLiteral("Komma gelöscht");
    QTest::newRow("a deleted line break")
        << replaced(QStringLiteral("\n"), QString()) << typed << QStringLiteral("Zeilenumbruch gelöscht");
    // A change with removedKnown false and no removed text can only be spoken by its count, here
    // 70.
    DocumentChange farAway;
    farAway.removedLength = 70;
    farAway.removedKnown = false;
    QTest::newRow("a deletion whose text is unknown") << farAway << typed << QStringLiteral("70 Zeichen gelöscht");
    // A paste is spoken by insertedLength, so this row says 12 even though the text "Hallo" has
    // only 5 characters.
    QTest::newRow("a paste by its length")
        << inserted(QStringLiteral("Hallo"), 12) << EchoKind::Pasted << QStringLiteral("12 Zeichen eingefügt");
    QTest::newRow("a paste over a selection") << replaced(QStringLiteral("ab"), QStringLiteral("Hallo"))
                                              << EchoKind::Pasted << QStringLiteral("5 Zeichen eingefügt, ab gelöscht");
    // With EchoKind::Formatted the echo is empty even though the change replaces text, so a format
    // change speaks nothing.
    QTest::newRow("a new font says nothing")
        << replaced(QStringLiteral("abc"), QStringLiteral("abc")) << EchoKind::Formatted << QString();
    QTest::newRow("no change") << DocumentChange() << typed << QString();
}

void TestEchoText::echo()
{
    QFETCH(DocumentChange, change);
    QFETCH(EchoKind, kind);
    QFETCH(QString, said);
    // Each row compares echoText's whole result, so a difference in wording or punctuation fails
    // the row.
    QCOMPARE(echoText(change, kind), said);
}

QTEST_GUILESS_MAIN(TestEchoText)
#include "tst_echo_text.moc"
