// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assist/completion/word_completion.h"
#include "assist/echo/document_echo.h"
#include "core/words/word_table.h"
#include "core/words/word_table_builder.h"
#include "key_window/suggestion_strip.h"
#include "support/program.h"
#include "support/test_display.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

/// One event as a screen reader gets it: what changed, on which object, and the name it reads then.
struct Heard
{
    // Kind of event, used with the object to filter in heardOn.
    QAccessible::Event type;
    // Kept only to compare by address in heardOn and to look up the interface again later; it is
    // never used to read the object's state.
    QObject *object;
    // Read from the interface while the event is being delivered, so it holds what a screen reader
    // would read at that moment, not the object's later name.
    QString name;
    QString description;
    // Filled only for StateChanged events; for every other type it stays a default state with no
    // flag set.
    QAccessible::State changedStates;
};

// A function-local static, so the update handler and the tests share one list. Each test clears it
// after building its Program, so events from setting up the window are not counted.
QList<Heard> &heard()
{
    static QList<Heard> events;
    return events;
}

// Installed as Qt's accessibility update handler in initTestCase, it records every event in the
// order it arrives.
void listen(QAccessibleEvent *event)
{
    // The interface can be null; name and description are then recorded as empty strings.
    QAccessibleInterface *interface = event->accessibleInterface();
    QAccessible::State changed;
    // Only StateChanged events are QAccessibleStateChangeEvent instances, so the cast is made for
    // that type alone.
    if (event->type() == QAccessible::StateChanged)
        changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
    heard() << Heard{event->type(), event->object(), interface ? interface->text(QAccessible::Name) : QString(),
                     interface ? interface->text(QAccessible::Description) : QString(), changed};
}

// Keeps arrival order, so the last entry is the most recent event of that type on that object.
QList<Heard> heardOn(QObject *object, QAccessible::Event type)
{
    QList<Heard> result;
    for (const Heard &event : std::as_const(heard())) {
        if (event.object == object && event.type == type)
            result << event;
    }
    return result;
}

// Collects the names carried by the object's NameChanged events, in order; an empty list means the
// object announced no new name.
QStringList namesHeardOn(QObject *object)
{
    QStringList names;
    for (const Heard &event : heardOn(object, QAccessible::NameChanged))
        names << event.name;
    return names;
}

} // namespace

/// What a screen reader hears while the keys change: Qt sends its events only while assistive
/// technology listens, so this runs on the test display, whose accessibility bus is turned on.
class TestAccessibilityEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void reassignedKeyAnnouncesItsNewName();
    void shiftAnnouncesChangedNamesOnly();
    void shiftAnnouncesItsCheckedState();
    void reassignButtonAnnouncesWhatIsPending();
    void typedTextIsShownAsANotificationEachTime();
    void suggestionAnnouncesItsNewWord();
};

void TestAccessibilityEvents::initTestCase()
{
    TASTENBRETT_SKIP_UNLESS_TEST_DISPLAY();
    // The bridge to the accessibility bus connects once the event loop runs.
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),
                              "no assistive technology listens: the test display's accessibility bus is not running",
                              10000);
    // The handler is installed only after the bridge is active, since Qt sends no events before
    // then.
    QAccessible::installUpdateHandler(listen);
}

void TestAccessibilityEvents::cleanupTestCase()
{
    // Removes the handler so nothing adds to the list after the tests end.
    QAccessible::installUpdateHandler(nullptr);
}

void TestAccessibilityEvents::reassignedKeyAnnouncesItsNewName()
{
    Program program;
    heard().clear();
    KeyButton *key = program.keys().key(40);
    program.reassign(QStringLiteral("é"));
    // Marking a label as pending changes nothing on key 40 yet; only the click gives the key its
    // new name.
    QVERIFY(namesHeardOn(key).isEmpty());
    program.click(40);
    // Every announcement already carries the new name.
    const QStringList names = namesHeardOn(key);
    QVERIFY(!names.isEmpty());
    // Builds a list of the same length filled with "é", so any announcement still carrying the old
    // name fails the comparison; two events must be {"é", "é"}.
    QCOMPARE(names, QStringList(names.size(), QStringLiteral("é")));
}

void TestAccessibilityEvents::shiftAnnouncesChangedNamesOnly()
{
    Program program;
    heard().clear();
    program.keys().shiftButton()->click();
    const QStringList q = namesHeardOn(program.keys().key(0));
    QVERIFY(!q.isEmpty());
    QCOMPARE(q, QStringList(q.size(), QStringLiteral("Q")));
    const QStringList umlaut = namesHeardOn(program.keys().key(10));
    QVERIFY(!umlaut.isEmpty());
    QCOMPARE(umlaut, QStringList(umlaut.size(), QStringLiteral("Ü")));
    // "+" and the blank keys stay as they are and say nothing.
    QVERIFY(namesHeardOn(program.keys().key(11)).isEmpty());
    QVERIFY(namesHeardOn(program.keys().key(35)).isEmpty());

    // Cleared again so that only the events from releasing shift are checked.
    heard().clear();
    program.keys().shiftButton()->click();
    const QStringList back = namesHeardOn(program.keys().key(0));
    QVERIFY(!back.isEmpty());
    QCOMPARE(back, QStringList(back.size(), QStringLiteral("q")));
}

void TestAccessibilityEvents::shiftAnnouncesItsCheckedState()
{
    Program program;
    heard().clear();
    program.keys().shiftButton()->click();
    const QList<Heard> changes = heardOn(program.keys().shiftButton(), QAccessible::StateChanged);
    // Passes if at least one StateChanged event on shift has the checked flag among its changed
    // states.
    QVERIFY(
        std::any_of(changes.begin(), changes.end(), [](const Heard &event) { return event.changedStates.checked; }));
}

void TestAccessibilityEvents::reassignButtonAnnouncesWhatIsPending()
{
    Program program;
    heard().clear();
    program.reassign(QStringLiteral("é"));
    const QList<Heard> changes = heardOn(program.keys().reassignButton(), QAccessible::DescriptionChanged);
    QVERIFY(!changes.isEmpty());
    // Only the start of the last description is fixed; the failure message prints the whole text.
    QVERIFY2(changes.last().description.startsWith(QStringLiteral("Vorgemerkt ist é.")),
             qPrintable(changes.last().description));
}

void TestAccessibilityEvents::typedTextIsShownAsANotificationEachTime()
{
    // Orca speaks a notification when it becomes showing; each key click shows it anew, with the typed
    // text as its name.
    Program program;
    QSignalSpy echoed(program.keys().echo(), &DocumentEcho::echoed);
    heard().clear();
    program.click(0);
    // Waits for each echo before the next click, so the two clicks lead to two separate shows
    // rather than one.
    QTRY_COMPARE(echoed.size(), 1);
    program.click(0);
    QTRY_COMPARE(echoed.size(), 2);
    QStringList shown;
    for (const Heard &event : std::as_const(heard())) {
        // The interface is looked up now, after both clicks, not when the event arrived; a
        // notification object that was destroyed in between would not be counted.
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(event.object);
        if (event.type == QAccessible::ObjectShow && interface && interface->role() == QAccessible::Notification)
            shown << event.name;
    }
    QCOMPARE(shown, QStringList({QStringLiteral("q"), QStringLiteral("q")}));
}

TASTENBRETT_X11_TEST_MAIN(TestAccessibilityEvents)

void TestAccessibilityEvents::suggestionAnnouncesItsNewWord()
{
    WordTableBuilder builder;
    builder.addParagraph(u"Der Hund bellt, die Katze schweigt.");
    WordTableBuilder::Limits limits;
    // A count of 1 lets words that occur only once in the paragraph, such as "Hund" and "Katze",
    // into the table.
    limits.minimumCorpusCount = 1;
    const QByteArray bytes = builder.build(limits);
    // Declared before program, so it is destroyed after the program that was given its address.
    const WordTable table(bytes);
    Program program;
    program.keys().wordCompletion()->setWordTable(&table);
    program.keys().suggestionsButton()->click();
    QWidget *first = program.keys().suggestionStrip()->button(0);
    // Each word typed changes the first suggestion; every announcement already carries its new word.
    for (const auto &[typed, word] : {std::pair{"der hu", "Hund"}, std::pair{"nd ka", "Katze"}}) {
        heard().clear();
        // Inserted at the caret, so the second step continues the first: "der hu" then "nd ka"
        // leaves "der hund ka", whose word being typed is completed to "Katze".
        program.editor().setSelText(QString::fromUtf8(typed));
        const QStringList names = namesHeardOn(first);
        QVERIFY(!names.isEmpty());
        QCOMPARE(names, QStringList(names.size(), QString::fromUtf8(word)));
    }
}

#include "tst_accessibility_events.moc"
