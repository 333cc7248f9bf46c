// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assist/completion/word_completion.h"
#include "core/words/word_table.h"
#include "editor_window/document_watch.h"
#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "editor_window/rich_text_box.h"
#include "support/fixture_word_table.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray fixtureTable()
{
    return fixtureWordTable({"Der Hund und die Hunde. Der Hund bellt, die Hunde nicht.",
                             "Ein Hund hat ein Haus und die Katze hat ein Haus."});
}

/// Completion switched on over an editor and the fixture table.
struct Completing
{
    QByteArray bytes = fixtureTable();
    WordTable table{bytes};
    EditorWindowHost host;
    WordCompletion completion{host.RichTextBox1(), host.watch()};

    Completing()
    {
        completion.setWordTable(&table);
        completion.setActive(true);
    }
    RichTextBox &editor() { return *host.form1().richTextBox(); }
    void choose(const QString &word)
    {
        const int place = int(completion.suggestions().indexOf(word));
        QVERIFY2(place >= 0, qPrintable(completion.suggestions().join(u',')));
        completion.choose(place);
    }
};

} // namespace

/// Word completion over the editor's document, without the key window: what is offered where, and what a
/// chosen word replaces.
class TestWordCompletion : public QObject
{
    Q_OBJECT

private slots:
    void offersAfterEveryChange();
    void suggestionReplacesTheWordAtTheCaret_data();
    void suggestionReplacesTheWordAtTheCaret();
    void wordLongerThanTheContextIsNotOffered_data();
    void wordLongerThanTheContextIsNotOffered();
    void spaceRuleEndsWithAnyChange();
    void offNothingIsOffered();
};

void TestWordCompletion::offersAfterEveryChange()
{
    Completing on;
    QSignalSpy changed(&on.completion, &WordCompletion::suggestionsChanged);
    on.editor().setSelText(QStringLiteral("der hu"));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(on.completion.suggestions().value(0), QStringLiteral("Hund"));
    QCOMPARE(changed.constLast().at(0).toStringList(), on.completion.suggestions());
    // The caret moved elsewhere: the words for that place.
    on.editor().setSelStart(3);
    QVERIFY(!on.completion.suggestions().contains(QStringLiteral("Hund")));
}

void TestWordCompletion::suggestionReplacesTheWordAtTheCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caretAfter");

    QTest::newRow("at the word's end") << "der hu" << 6 << "Hund"
                                       << "der Hund " << 9;
    QTest::newRow("inside the word") << "Hunde" << 4 << "Hunde"
                                     << "Hunde " << 6;
    // Before a word's first letter the caret stands in no word: the suggestion goes in before it.
    QTest::newRow("before a word") << "der Katze" << 4 << "Katze"
                                   << "der Katze Katze" << 10;
    // The space already behind the word is the suggestion's.
    QTest::newRow("inside a word before others") << "der Hunde bellt" << 6 << "Hunde"
                                                 << "der Hunde bellt" << 10;
}

void TestWordCompletion::suggestionReplacesTheWordAtTheCaret()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, word);
    Completing on;
    on.editor().setPlainText(text);
    on.editor().setSelStart(caret);
    on.choose(word);
    QTEST(on.editor().text(), "result");
    QTEST(on.editor().textCursor().position(), "caretAfter");
}

void TestWordCompletion::wordLongerThanTheContextIsNotOffered_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Only the last few hundred letters before the caret are read: a word longer than that would be
    // offered to itself.
    QTest::newRow("before the caret") << QString(400, u'h') << QString();
    QTest::newRow("after the caret") << QStringLiteral("h") << QString(400, u'u');
}

void TestWordCompletion::wordLongerThanTheContextIsNotOffered()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    Completing on;
    on.editor().setPlainText(before + after + QStringLiteral(" ") + before + after + QStringLiteral(" Hund"));
    on.editor().setSelStart(int(before.size()));
    QCOMPARE(on.completion.suggestions(), QStringList());
}

void TestWordCompletion::spaceRuleEndsWithAnyChange()
{
    Completing on;
    on.editor().setSelText(QStringLiteral("der hu"));
    on.choose(QStringLiteral("Hund"));
    const int spaceEnd = on.editor().textCursor().position();
    QCOMPARE(on.completion.endSpaceRule(), spaceEnd);
    QCOMPARE(on.completion.endSpaceRule(), -1);
    QVERIFY(on.completion.typeBeforeSuggestionSpace(QStringLiteral(","), spaceEnd));
    QCOMPARE(on.editor().text(), QStringLiteral("der Hund, "));
    // Typed in the editor after a suggestion: its space is an ordinary one.
    on.editor().setSelText(QStringLiteral("die hu"));
    on.choose(QStringLiteral("Hund"));
    on.editor().setSelText(QStringLiteral("x"));
    QCOMPARE(on.completion.endSpaceRule(), -1);
}

void TestWordCompletion::offNothingIsOffered()
{
    Completing on;
    on.completion.setActive(false);
    QVERIFY(!on.completion.tracker());
    on.editor().setSelText(QStringLiteral("der hu"));
    QCOMPARE(on.completion.suggestions(), QStringList());
}

QTEST_MAIN(TestWordCompletion)
#include "tst_word_completion.moc"
