// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/access_input.h"
#include "key_window/character_grid.h"
#include "key_window/font_panel.h"
#include "support/format_at.h"
#include "support/manual_clock.h"
#include "support/program.h"

#include <QCursor>
#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QWindow>

namespace {

/// The program with "Verweilen" on and time in the test's hand. The pointer moves as the window system
/// reports it, in the key window's coordinates.
struct Dwelling
{
    // Each Dwelling owns a fresh program, so no dwell state carries over between tests.
    Program program;
    ManualClock clock;

    // Waits for the key window to be exposed before swapping in the manual clock and clicking the
    // "Verweilen" button. Because the clock is set first, every wait after that is measured on the
    // test's clock.
    Dwelling()
    {
        QVERIFY(QTest::qWaitForWindowExposed(&keys()));
        access().setClock(clock);
        access().dwellButton()->click();
    }
    Form2 &keys() { return program.keys(); }
    AccessInput &access() { return keys().access(); }
    QString text() { return program.editor().text(); }

    /// The middle of a control, moved by `offset`, in the key window.
    QPoint pointOn(const QWidget *control, QPoint offset = {})
    {
        // Centre of the control, mapped from its own coordinates into the key window's, then
        // shifted.
        return control->mapTo(&keys(), control->rect().center()) + offset;
    }
    // Moving through the window handle delivers the move as a window-system event rather than
    // calling a widget directly.
    void moveTo(QPoint position) { QTest::mouseMove(keys().windowHandle(), position); }
    void moveTo(const QWidget *control, QPoint offset = {}) { moveTo(pointOn(control, offset)); }
    /// The pointer resting on a control of a panel in front of the key window.
    void moveIn(AccessPanel &panel, const QWidget *control)
    {
        // A panel in front has its own window, so the point is mapped into the panel's
        // coordinates, not the key window's.
        QTest::mouseMove(panel.windowHandle(), control->mapTo(&panel, control->rect().center()));
    }
    /// A point between the keys, on no control.
    QPoint gap() { return pointOn(keys().key(0), QPoint(keys().key(0)->width() / 2 + 3, 0)); }
};

} // namespace

class TestDwell : public QObject
{
    Q_OBJECT

private slots:
    void restingClicksOnceAfterTheWait();
    void tremorWithinTenPixelsKeepsResting_data();
    void tremorWithinTenPixelsKeepsResting();
    void leavingCancels_data();
    void leavingCancels();
    void aControlIsClickedAgainOnlyAfterThePointerLeftIt();
    void waitTimeIsSetByDwellingOnMinusAndPlus();
    void changingTheTimeDuringAWaitCountsFromItsStart();
    void dwellingOnVerweilenTurnsItOff();
    void turningItOnDoesNotClickTheControlUnderThePointer();
    void realClicksStillWorkAndAreNotRepeated();
    void pendingLabelGoesToTheDwelledKey();
    void theEditorIsNeverDwellClicked();
    void offMeansNoRingAndNoClick();
    void restingOnTheListOpensTheGridAndOnAnEntryPicksIt();
    void theGridsCloseButtonChangesNothing();
    void theFontIsChosenByDwell_data();
    void theFontIsChosenByDwell();
};

// Uses the default wait of 1000 ms. At 500 ms progress is 0.5, at 990 ms nothing is typed, and at
// 1000 ms "q" is typed.
void TestDwell::restingClicksOnceAfterTheWait()
{
    Dwelling dwelling;
    QVERIFY(!dwelling.clock.isTicking());
    dwelling.moveTo(dwelling.keys().key(0));
    QCOMPARE(dwelling.access().dwellTarget(), dwelling.keys().key(0));
    QVERIFY(dwelling.clock.isTicking());
    dwelling.clock.advance(500);
    QCOMPARE(dwelling.access().dwellProgress(), 0.5);
    dwelling.clock.advance(490);
    QCOMPARE(dwelling.text(), QString());
    dwelling.clock.advance(10);
    QCOMPARE(dwelling.text(), QStringLiteral("q"));
    // Resting on, it stays one click, and the clock rests too.
    QCOMPARE(dwelling.access().dwellTarget(), nullptr);
    dwelling.clock.advance(5000);
    QCOMPARE(dwelling.text(), QStringLiteral("q"));
    QVERIFY(!dwelling.clock.isTicking());
}

void TestDwell::tremorWithinTenPixelsKeepsResting_data()
{
    QTest::addColumn<QList<QPoint>>("tremor");
    // Milliseconds after the first rest at which the click is expected.
    QTest::addColumn<int>("clickedAfterMs");

    QTest::newRow("2 px to and fro") << QList<QPoint>{{2, 0}, {0, 2}, {-2, 0}, {0, -2}, {2, 2}} << 1000;
    // Offsets are measured from the key's middle, not from the last position. (-6, -8) is exactly
    // 10 px away, and (7, 7) is about 9.9 px.
    QTest::newRow("up to 10 px away") << QList<QPoint>{{6, 0}, {10, 0}, {0, 10}, {-6, -8}, {7, 7}} << 1000;
    // Moving further starts the wait again where the pointer now rests: after the third move, at 300 ms.
    QTest::newRow("11 px starts again") << QList<QPoint>{{2, 0}, {0, 2}, {11, 0}, {11, 2}, {13, 0}} << 1300;
}

void TestDwell::tremorWithinTenPixelsKeepsResting()
{
    QFETCH(QList<QPoint>, tremor);
    QFETCH(int, clickedAfterMs);
    Dwelling dwelling;
    const QWidget *returnKey = dwelling.keys().returnButton();
    // From the middle of the tall return key, every move stays on it.
    dwelling.moveTo(returnKey);
    int elapsed = 0;
    for (const QPoint &offset : tremor) {
        // Each move comes 100 ms after the one before, so five moves take 500 ms.
        dwelling.clock.advance(100);
        elapsed += 100;
        dwelling.moveTo(returnKey, offset);
    }
    // Advances to 10 ms before the expected click. For the 1000 ms rows this is 1000 - 500 - 10 =
    // 490. For the 11 px row it is 1300 - 500 - 10 = 790.
    dwelling.clock.advance(clickedAfterMs - elapsed - 10);
    QCOMPARE(dwelling.text(), QString());
    dwelling.clock.advance(10);
    QCOMPARE(dwelling.text(), QStringLiteral("\n\n"));
    // Trembling on after the click clicks nothing more.
    for (int step = 0; step < 30; ++step) {
        // Repeats the same offsets 30 times over 3000 ms, three times the default wait, and still
        // no second click may come.
        dwelling.moveTo(returnKey, tremor[step % tremor.size()]);
        dwelling.clock.advance(100);
    }
    QCOMPARE(dwelling.text(), QStringLiteral("\n\n"));
}

void TestDwell::leavingCancels_data()
{
    QTest::addColumn<QString>("whereTo");

    QTest::newRow("onto the next key") << QStringLiteral("next key");
    QTest::newRow("into the gap between keys") << QStringLiteral("gap");
    QTest::newRow("out of the window") << QStringLiteral("out");
}

void TestDwell::leavingCancels()
{
    QFETCH(QString, whereTo);
    Dwelling dwelling;
    dwelling.moveTo(dwelling.keys().key(1));
    dwelling.clock.advance(300);
    // Three ways of leaving key 1 after 300 ms of its 1000 ms wait.
    if (whereTo == u"next key") {
        dwelling.moveTo(dwelling.keys().key(2));
    } else if (whereTo == u"gap") {
        dwelling.moveTo(dwelling.pointOn(dwelling.keys().key(1), QPoint(dwelling.keys().key(1)->width() / 2 + 3, 0)));
    } else {
        // Leaving the window is simulated by a Leave event sent straight to the window handle,
        // with no move to a point outside.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(dwelling.keys().windowHandle(), &leave);
    }
    QVERIFY(dwelling.access().dwellTarget() != dwelling.keys().key(1));
    // Now 1200 ms have passed since resting on key 1. A new wait on key 2 started at 300 ms, so it
    // has 100 ms left.
    dwelling.clock.advance(900);
    // "w" was never typed; a new wait began on "e" if the pointer went there.
    QCOMPARE(dwelling.text(), QString());
    dwelling.clock.advance(100);
    QCOMPARE(dwelling.text(), whereTo == u"next key" ? QStringLiteral("e") : QString());
    // A further 3000 ms types nothing more in any of the three cases.
    dwelling.clock.advance(3000);
    QCOMPARE(dwelling.text(), whereTo == u"next key" ? QStringLiteral("e") : QString());
}

void TestDwell::aControlIsClickedAgainOnlyAfterThePointerLeftIt()
{
    Dwelling dwelling;
    KeyButton *q = dwelling.keys().key(0);
    dwelling.moveTo(q);
    dwelling.clock.advance(1000);
    QCOMPARE(dwelling.text(), QStringLiteral("q"));
    // Far across the key, but still on it.
    dwelling.moveTo(q, QPoint(-12, -12));
    dwelling.clock.advance(2000);
    QCOMPARE(dwelling.text(), QStringLiteral("q"));
    // Off and back on: a second click.
    dwelling.moveTo(dwelling.gap());
    dwelling.moveTo(q);
    dwelling.clock.advance(1000);
    QCOMPARE(dwelling.text(), QStringLiteral("qq"));
}

void TestDwell::waitTimeIsSetByDwellingOnMinusAndPlus()
{
    Dwelling dwelling;
    AccessInput &access = dwelling.access();
    // Resting on the longer button for the default 1000 ms raises the wait by 250 ms. The label
    // uses a decimal comma.
    dwelling.moveTo(access.longerButton());
    dwelling.clock.advance(1000);
    QCOMPARE(access.waitTime().milliseconds(), 1250);
    QCOMPARE(access.waitTimeLabel()->text(), QStringLiteral("1,25 s"));
    // One step a visit.
    dwelling.clock.advance(3000);
    QCOMPARE(access.waitTime().milliseconds(), 1250);

    dwelling.moveTo(dwelling.keys().key(0));
    // The new wait applies at once: nothing at 1240 ms, "q" at 1250 ms.
    dwelling.clock.advance(1240);
    QCOMPARE(dwelling.text(), QString());
    dwelling.clock.advance(10);
    QCOMPARE(dwelling.text(), QStringLiteral("q"));

    // Each visit rests 1250 ms, at least as long as any wait in play here. The move to the gap
    // between visits lets the shorter button be clicked again. After four visits the test expects
    // 500 ms.
    for (int visit = 0; visit < 4; ++visit) {
        dwelling.moveTo(access.shorterButton());
        dwelling.clock.advance(1250);
        dwelling.moveTo(dwelling.gap());
    }
    QCOMPARE(access.waitTime().milliseconds(), 500);
    QCOMPARE(access.waitTimeLabel()->text(), QStringLiteral("0,5 s"));
    dwelling.moveTo(dwelling.keys().key(1));
    dwelling.clock.advance(500);
    QCOMPARE(dwelling.text(), QStringLiteral("qw"));
}

void TestDwell::changingTheTimeDuringAWaitCountsFromItsStart()
{
    Dwelling dwelling;
    dwelling.moveTo(dwelling.keys().key(0));
    dwelling.clock.advance(600);
    // Set by a screen reader or the keyboard while the pointer rests.
    dwelling.access().shorterButton()->click();
    dwelling.access().shorterButton()->click();
    QCOMPARE(dwelling.text(), QString());
    dwelling.clock.advance(10);
    QCOMPARE(dwelling.text(), QStringLiteral("q"));
}

void TestDwell::dwellingOnVerweilenTurnsItOff()
{
    Dwelling dwelling;
    QPushButton *verweilen = dwelling.access().dwellButton();
    QVERIFY(verweilen->isChecked());
    // Verweilen can be turned off by dwell itself. It then hides its controls and no new wait
    // starts, even after 5000 ms on a key.
    dwelling.moveTo(verweilen);
    dwelling.clock.advance(1000);
    QVERIFY(!verweilen->isChecked());
    QVERIFY(!dwelling.access().shorterButton()->isVisible());
    dwelling.moveTo(dwelling.keys().key(0));
    dwelling.clock.advance(5000);
    QCOMPARE(dwelling.text(), QString());
    QCOMPARE(dwelling.access().dwellTarget(), nullptr);
}

void TestDwell::turningItOnDoesNotClickTheControlUnderThePointer()
{
    Program program;
    ManualClock clock;
    Form2 &keys = program.keys();
    QVERIFY(QTest::qWaitForWindowExposed(&keys));
    keys.access().setClock(clock);
    QPushButton *verweilen = keys.access().dwellButton();
    const QPoint onVerweilen = verweilen->mapTo(&keys, verweilen->rect().center());
    // The real cursor is put on Verweilen too, so when dwell turns on, the pointer is already
    // resting on the button that turned it on.
    QCursor::setPos(keys.mapToGlobal(onVerweilen));
    QTest::mouseClick(keys.windowHandle(), Qt::LeftButton, {}, onVerweilen);
    QVERIFY(verweilen->isChecked());
    // A 1 px move and 3000 ms on the button must not dwell-click it off again.
    QTest::mouseMove(keys.windowHandle(), onVerweilen + QPoint(1, 1));
    clock.advance(3000);
    QVERIFY(verweilen->isChecked());
}

void TestDwell::realClicksStillWorkAndAreNotRepeated()
{
    Dwelling dwelling;
    KeyButton *w = dwelling.keys().key(1);
    const QPoint onW = dwelling.pointOn(w);
    dwelling.moveTo(onW);
    dwelling.clock.advance(400);
    // A real click 400 ms into the wait types "w" and ends that wait. Later real clicks still
    // type.
    QTest::mouseClick(dwelling.keys().windowHandle(), Qt::LeftButton, {}, onW);
    QCOMPARE(dwelling.text(), QStringLiteral("w"));
    // The person clicked: the ring does not click a second time.
    dwelling.clock.advance(3000);
    QCOMPARE(dwelling.text(), QStringLiteral("w"));
    QTest::mouseClick(dwelling.keys().windowHandle(), Qt::LeftButton, {}, onW);
    QCOMPARE(dwelling.text(), QStringLiteral("ww"));
}

void TestDwell::pendingLabelGoesToTheDwelledKey()
{
    Dwelling dwelling;
    // A pending label waits for a key. Dwelling on key 40 applies it to that key, clears the
    // pending caption and types nothing.
    dwelling.program.reassign(QStringLiteral("é"));
    dwelling.moveTo(dwelling.keys().key(40));
    dwelling.clock.advance(1000);
    QCOMPARE(dwelling.keys().key(40)->label(), QStringLiteral("é"));
    QVERIFY(dwelling.keys().pendingCaption().isEmpty());
    QCOMPARE(dwelling.text(), QString());
}

void TestDwell::theEditorIsNeverDwellClicked()
{
    Dwelling dwelling;
    RichTextBox &editor = dwelling.program.editor();
    editor.setPlainText(QStringLiteral("Hallo Welt"));
    editor.setSelStart(3);
    QVERIFY(QTest::qWaitForWindowExposed(&dwelling.program.form1()));
    QWindow *editorWindow = dwelling.program.form1().windowHandle();
    const QPoint inText = editor.mapTo(&dwelling.program.form1(), QPoint(20, 10));
    // Two moves 1 px apart make a rest over the editor's text. After 5000 ms its text and cursor
    // must be unchanged and no wait may be running.
    QTest::mouseMove(editorWindow, inText);
    QTest::mouseMove(editorWindow, inText + QPoint(1, 0));
    dwelling.clock.advance(5000);
    QCOMPARE(dwelling.access().dwellTarget(), nullptr);
    QCOMPARE(editor.text(), QStringLiteral("Hallo Welt"));
    QCOMPARE(editor.textCursor().position(), 3);
}

void TestDwell::offMeansNoRingAndNoClick()
{
    Program program;
    ManualClock clock;
    Form2 &keys = program.keys();
    QVERIFY(QTest::qWaitForWindowExposed(&keys));
    keys.access().setClock(clock);
    // Verweilen was never clicked here, so resting on a key starts no wait and the clock never
    // ticks.
    QTest::mouseMove(keys.windowHandle(), keys.key(0)->mapTo(&keys, keys.key(0)->rect().center()));
    clock.advance(5000);
    QCOMPARE(keys.access().dwellTarget(), nullptr);
    QVERIFY(!clock.isTicking());
    QCOMPARE(program.editor().text(), QString());
}

void TestDwell::restingOnTheListOpensTheGridAndOnAnEntryPicksIt()
{
    Dwelling dwelling;
    Form2 &keys = dwelling.keys();
    dwelling.moveTo(keys.characterList());
    QCOMPARE(dwelling.access().dwellTarget(), keys.characterList());
    dwelling.clock.advance(1000);
    CharacterGrid *grid = keys.characterGrid();
    QVERIFY(grid);
    QVERIFY(grid->isVisible());
    // While the grid shows, it is the access panel, and only its controls are dwelled on.
    QCOMPARE(dwelling.access().panel(), grid);

    // The entry that opened under the resting pointer waits until the pointer leaves it.
    dwelling.clock.advance(3000);
    QVERIFY(grid->isVisible());
    QCOMPARE(keys.characterList()->currentText(), QString());
    // The key window waits while the grid shows.
    dwelling.moveTo(keys.key(0));
    dwelling.clock.advance(3000);
    QCOMPARE(dwelling.text(), QString());

    dwelling.moveIn(*grid, grid->entry('A'));
    QCOMPARE(dwelling.access().dwellTarget(), grid->entry('A'));
    // An entry in the grid uses the same 1000 ms wait. Its click closes the grid, clears the panel
    // and puts "A" into the list.
    dwelling.clock.advance(990);
    QVERIFY(grid->isVisible());
    dwelling.clock.advance(10);
    QVERIFY(!grid->isVisible());
    QCOMPARE(dwelling.access().panel(), nullptr);
    QCOMPARE(keys.characterList()->currentText(), QStringLiteral("A"));

    // Dwelling on the reassign button and then on key 50 gives that key the label "A". Leaving
    // through the gap and coming back makes a second dwell on key 50 type it.
    dwelling.moveTo(keys.reassignButton());
    dwelling.clock.advance(1000);
    dwelling.moveTo(keys.key(50));
    dwelling.clock.advance(1000);
    QCOMPARE(keys.key(50)->label(), QStringLiteral("A"));
    dwelling.moveTo(dwelling.gap());
    dwelling.moveTo(keys.key(50));
    dwelling.clock.advance(1000);
    QCOMPARE(dwelling.text(), QStringLiteral("A"));
}

void TestDwell::theGridsCloseButtonChangesNothing()
{
    Dwelling dwelling;
    Form2 &keys = dwelling.keys();
    // Text already in the list must survive when the grid is closed without a choice.
    keys.characterList()->setEditText(QStringLiteral("ab"));
    dwelling.moveTo(keys.characterList());
    dwelling.clock.advance(1000);
    CharacterGrid *grid = keys.characterGrid();
    QVERIFY(grid && grid->isVisible());
    dwelling.moveIn(*grid, grid->closeButton());
    dwelling.clock.advance(1000);
    QVERIFY(!grid->isVisible());
    QCOMPARE(keys.characterList()->currentText(), QStringLiteral("ab"));
    QCOMPARE(dwelling.text(), QString());
    // Back in the key window, dwell clicks its controls again.
    dwelling.moveTo(keys.key(1));
    dwelling.clock.advance(1000);
    QCOMPARE(dwelling.text(), QStringLiteral("w"));
}

void TestDwell::theFontIsChosenByDwell_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Abbrechen") << false;
}

void TestDwell::theFontIsChosenByDwell()
{
    QFETCH(bool, ok);
    Dwelling dwelling;
    Form2 &keys = dwelling.keys();
    dwelling.program.editor().setPlainText(QStringLiteral("Hallo"));
    const QFont keyFontBefore = keys.key(0)->font();
    dwelling.moveTo(keys.fontButton());
    dwelling.clock.advance(1000);
    auto *panel = qobject_cast<FontPanel *>(dwelling.access().panel());
    QVERIFY(panel);
    // Opening fonts by dwell shows the panel, not the font chooser, so the chooser's count stays
    // at 0.
    QCOMPARE(dwelling.program.fontChooser.timesShown(), 0);
    QCOMPARE(panel->family(), QFontInfo(keyFontBefore).family());

    QString other;
    // The loop compares the first scan group's accessible names with family names, keeping the
    // last visible family that differs from the current one.
    const QList<QList<QWidget *>> groups = panel->scanGroups();
    for (QWidget *control : groups.constFirst()) {
        if (control->isVisibleTo(panel) && control->accessibleName() != panel->family())
            other = control->accessibleName();
    }
    // The test needs a second installed family to choose.
    QVERIFY2(!other.isEmpty(), "no second font family is installed");
    dwelling.moveIn(*panel, panel->familyButton(other));
    dwelling.clock.advance(1000);
    dwelling.moveIn(*panel, panel->sizeButton(14));
    dwelling.clock.advance(1000);
    QCOMPARE(panel->family(), other);
    QCOMPARE(panel->pointSize(), 14.0);
    dwelling.moveIn(*panel, ok ? panel->okButton() : panel->cancelButton());
    dwelling.clock.advance(1000);
    QCOMPARE(dwelling.access().panel(), nullptr);
    if (ok) {
        QCOMPARE(keys.key(0)->font().family(), other);
        QCOMPARE(keys.key(0)->font().pointSizeF(), 14.0);
        // With OK, character 2 of "Hallo" in the editor's document carries the chosen family as
        // well.
        QCOMPARE(formatAt(*dwelling.program.editor().document(), 2).fontFamilies().toStringList(), QStringList{other});
    } else {
        // With Abbrechen, the key font stays exactly as it was.
        QCOMPARE(keys.key(0)->font(), keyFontBefore);
    }
    // Choosing a font through the panel never changes the editor's text.
    QCOMPARE(dwelling.text(), QStringLiteral("Hallo"));
}

QTEST_MAIN(TestDwell)
#include "tst_dwell.moc"
