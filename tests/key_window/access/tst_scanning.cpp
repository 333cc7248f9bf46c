// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/access_input.h"
#include "key_window/caret_strip.h"
#include "key_window/character_grid.h"
#include "key_window/delete_key.h"
#include "key_window/font_panel.h"
#include "support/format_at.h"
#include "support/manual_clock.h"
#include "support/program.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace {

/// The program with "Abtasten" on, the key window active, and time in the test's hand.
struct ScanningOn
{
    Program program;
    ManualClock clock;
    /// What choose() waited for in vain.
    QString missed;

    ScanningOn()
    {
        keys().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&keys()));
        access().setClock(clock);
        access().scanButton()->click();
    }
    Form2 &keys() { return program.keys(); }
    AccessInput &access() { return keys().access(); }
    QString text() { return program.editor().text(); }
    /// The switch, as a key the window system delivers to the key window.
    void press(Qt::Key key = Qt::Key_Space, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(keys().windowHandle(), key, modifiers);
    }
    /// Chooses key `index` as a person does: the row, then wait for the key, then press. False, with what
    /// went wrong in `missed`, when the row or the key is not lit within one round.
    [[nodiscard]] bool choose(int index)
    {
        const QList<QWidget *> row = rows()[KeyTable::place(index).row - 1];
        const QList<QWidget *> key{keys().key(index)};
        if (!waitUntilLit(row, keys().scanGroups().size(), QStringLiteral("row of key %1").arg(index)))
            return false;
        press();
        if (!waitUntilLit(key, row.size(), QStringLiteral("key %1").arg(index)))
            return false;
        press();
        return true;
    }

    /// Chooses any control that scanning lights, in the key window or in a panel: its group, then it.
    [[nodiscard]] bool chooseControl(QWidget *control, const QString &what)
    {
        constexpr int EnoughSteps = 40;
        const qint64 limitMs = EnoughSteps * access().waitTime().milliseconds();
        for (qint64 waitedMs = 0; !access().litControls().contains(control); waitedMs += ManualClock::TickMs) {
            if (waitedMs >= limitMs) {
                missed = QStringLiteral("the group of %1 was not lit within %2 ms").arg(what).arg(limitMs);
                return false;
            }
            clock.advance(ManualClock::TickMs);
        }
        press();
        if (!waitUntilLit({control}, EnoughSteps, what))
            return false;
        press();
        return true;
    }

    /// Lets time pass until `controls` are lit, for at most `steps` wait times: one round, after which they
    /// would have been lit if they ever were.
    bool waitUntilLit(const QList<QWidget *> &controls, qsizetype steps, const QString &what)
    {
        const qint64 limitMs = steps * access().waitTime().milliseconds();
        for (qint64 waitedMs = 0; access().litControls() != controls; waitedMs += ManualClock::TickMs) {
            if (waitedMs >= limitMs) {
                missed = QStringLiteral("the %1 was not lit within %2 ms; lit: %3 controls")
                             .arg(what)
                             .arg(limitMs)
                             .arg(access().litControls().size());
                return false;
            }
            clock.advance(ManualClock::TickMs);
        }
        return true;
    }

    /// The groups as the window shows them, written out here.
    QList<QList<QWidget *>> rows()
    {
        QList<QList<QWidget *>> groups(6);
        for (int index = 0; index <= 11; ++index)
            groups[0] << keys().key(index);
        groups[0] << keys().returnButton() << keys().deleteKey();
        for (int index = 12; index <= 23; ++index)
            groups[1] << keys().key(index);
        for (int index = 24; index <= 34; ++index)
            groups[2] << keys().key(index);
        groups[2] << keys().shiftButton();
        for (int index = 35; index <= 50; ++index)
            groups[3] << keys().key(index);
        groups[4] << keys().characterList() << keys().reassignButton() << keys().fontButton() << keys().pasteButton()
                  << keys().copyButton() << keys().suggestionsButton() << access().dwellButton()
                  << access().scanButton() << access().shorterButton() << access().longerButton();
        // While scanning is on, the caret's strip below the function row.
        groups[5] << keys().caretStrip()->buttons();
        return groups;
    }
};

} // namespace

class TestScanning : public QObject
{
    Q_OBJECT

private slots:
    void groupsLightInOrderOnePerWaitTime();
    void aPressScansTheLitGroupsControlsFromTheFirst();
    void aPressOnALitControlClicksItAndStartsAgain();
    void typesWordsKeyByKey();
    void twoRoundsWithoutAPressPause_data();
    void twoRoundsWithoutAPressPause();
    void switchKeysNeverPressTheFocusedControl_data();
    void switchKeysNeverPressTheFocusedControl();
    void heldSwitchIsOnePress();
    void aClickAnywhereIsTheSwitch();
    void aClickOnAbtastenTurnsItOff();
    void theSwitchCanTurnScanningOff();
    void theSwitchSetsTheWaitTime();
    void pendingLabelGoesToTheChosenKey();
    void theListOpensAGridScannedByRowsThenEntries();
    void aSpaceFromTheGridGoesToAKey();
    void theGridsWayOutChangesNothing_data();
    void theGridsWayOutChangesNothing();
    void theFontIsChosenByTheSwitch_data();
    void theFontIsChosenByTheSwitch();
    void afterScanningClicksAndKeysWorkAsBefore();
    void closingTheKeyWindowEndsBoth();
    void theSwitchWorksInTheEditor_data();
    void theSwitchWorksInTheEditor();
    void eachGroupEndsWithAStepBack();
};

void TestScanning::groupsLightInOrderOnePerWaitTime()
{
    ScanningOn scanning;
    const QList<QList<QWidget *>> rows = scanning.rows();
    QCOMPARE(scanning.keys().scanGroups().size(), 6);
    // The first row at once, then one group a second, round and round.
    for (int step = 0; step < 8; ++step) {
        QCOMPARE(scanning.access().litControls(), rows[step % 6]);
        scanning.clock.advance(990);
        QCOMPARE(scanning.access().litControls(), rows[step % 6]);
        scanning.clock.advance(10);
    }
    QCOMPARE(scanning.text(), QString());
}

void TestScanning::aPressScansTheLitGroupsControlsFromTheFirst()
{
    ScanningOn scanning;
    scanning.clock.advance(1000);
    scanning.press();
    const QList<QWidget *> row2 = scanning.rows()[1];
    for (QWidget *control : row2) {
        QCOMPARE(scanning.access().litControls(), QList<QWidget *>{control});
        // The screen reader says the lit key.
        QCOMPARE(QApplication::focusWidget(), control);
        scanning.clock.advance(1000);
    }
    // The step back, then the row's first key again.
    QVERIFY(scanning.access().isAtBackStep());
    scanning.clock.advance(1000);
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{row2.first()});
    QCOMPARE(scanning.text(), QString());
}

void TestScanning::aPressOnALitControlClicksItAndStartsAgain()
{
    ScanningOn scanning;
    scanning.press();
    scanning.clock.advance(2000);
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{scanning.keys().key(2)});
    scanning.press();
    QCOMPARE(scanning.text(), QStringLiteral("e"));
    QCOMPARE(scanning.access().litControls(), scanning.rows()[0]);
    // From row 1 at once, with a full step before row 2.
    scanning.clock.advance(990);
    QCOMPARE(scanning.access().litControls(), scanning.rows()[0]);
    scanning.clock.advance(10);
    QCOMPARE(scanning.access().litControls(), scanning.rows()[1]);
}

void TestScanning::typesWordsKeyByKey()
{
    ScanningOn scanning;
    for (const int index : {0, 1, 12, 34})
        QVERIFY2(scanning.choose(index), qPrintable(scanning.missed));
    // The delete key ends row 1, after the return key.
    QVERIFY2(scanning.choose(0), qPrintable(scanning.missed));
    scanning.press();
    scanning.clock.advance(13 * 1000);
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{scanning.keys().deleteKey()});
    scanning.press();
    QCOMPARE(scanning.text(), QStringLiteral("qwa-"));
}

void TestScanning::twoRoundsWithoutAPressPause_data()
{
    QTest::addColumn<bool>("inARow");
    QTest::addColumn<int>("roundMs");

    QTest::newRow("groups") << false << 6 * 1000;
    // Its twelve keys and the step back.
    QTest::newRow("the keys of row 2") << true << 13 * 1000;
}

void TestScanning::twoRoundsWithoutAPressPause()
{
    QFETCH(bool, inARow);
    QFETCH(int, roundMs);
    ScanningOn scanning;
    if (inARow) {
        scanning.clock.advance(1000);
        scanning.press();
    }
    scanning.clock.advance(2 * roundMs - 10);
    QVERIFY(!scanning.access().litControls().isEmpty());
    QVERIFY(!scanning.access().isScanPaused());
    scanning.clock.advance(10);
    QVERIFY(scanning.access().isScanPaused());
    QVERIFY(scanning.access().litControls().isEmpty());
    QVERIFY(!scanning.clock.isTicking());
    // The next press starts again with row 1 and chooses nothing.
    scanning.press();
    QCOMPARE(scanning.access().litControls(), scanning.rows()[0]);
    QVERIFY(scanning.clock.isTicking());
    QCOMPARE(scanning.text(), QString());
    QVERIFY(scanning.access().scanButton()->isChecked());
}

void TestScanning::switchKeysNeverPressTheFocusedControl_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestScanning::switchKeysNeverPressTheFocusedControl()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ScanningOn scanning;
    // Focus on a key of another row: the press lights row 1's keys and types nothing.
    scanning.keys().key(30)->setFocus();
    scanning.press(Qt::Key(key), modifiers);
    QCOMPARE(scanning.text(), QString());
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{scanning.keys().key(0)});
    QCOMPARE(QApplication::focusWidget(), scanning.keys().key(0));
    // On the lit, focused key, the press clicks it once, not a second time as the focused button.
    scanning.press(Qt::Key(key), modifiers);
    QCOMPARE(scanning.text(), QStringLiteral("q"));

    // In the list's field, neither typed nor taken for "Neu belegen".
    QLineEdit *field = scanning.keys().characterList()->lineEdit();
    field->setText(QStringLiteral("x"));
    field->setFocus();
    scanning.press(Qt::Key(key), modifiers);
    QCOMPARE(field->text(), QStringLiteral("x"));
    QVERIFY(scanning.keys().pendingCaption().isEmpty());
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{scanning.keys().key(0)});
}

void TestScanning::heldSwitchIsOnePress()
{
    ScanningOn scanning;
    QWindow *window = scanning.keys().windowHandle();
    QTest::keyPress(window, Qt::Key_Space);
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(QApplication::focusWidget(), &repeated);
    }
    QTest::keyRelease(window, Qt::Key_Space);
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{scanning.keys().key(0)});
    QCOMPARE(scanning.text(), QString());
}

void TestScanning::aClickAnywhereIsTheSwitch()
{
    ScanningOn scanning;
    Form2 &keys = scanning.keys();
    QWindow *window = keys.windowHandle();
    // On a key of another row: row 1 is lit, so the click lights its first key, and "p" types nothing.
    const QPoint onP = keys.key(9)->mapTo(&keys, keys.key(9)->rect().center());
    QTest::mouseClick(window, Qt::LeftButton, {}, onP);
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{keys.key(0)});
    // On the window between the controls: a press on the lit "q".
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(keys.width() - 3, keys.height() - 3));
    QCOMPARE(scanning.text(), QStringLiteral("q"));
    // On "Kopieren", with the clipboard untouched.
    const QPoint onKopieren = keys.copyButton()->mapTo(&keys, keys.copyButton()->rect().center());
    QTest::mouseClick(window, Qt::LeftButton, {}, onKopieren);
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{keys.key(0)});
    QTest::mouseDClick(window, Qt::LeftButton, {}, onKopieren);
    QCOMPARE(scanning.text(), QStringLiteral("qq"));
    QCOMPARE(scanning.program.clipboard.data(), nullptr);
}

void TestScanning::aClickOnAbtastenTurnsItOff()
{
    ScanningOn scanning;
    Form2 &keys = scanning.keys();
    scanning.press();
    QPushButton *abtasten = scanning.access().scanButton();
    QTest::mouseClick(keys.windowHandle(), Qt::LeftButton, {}, abtasten->mapTo(&keys, abtasten->rect().center()));
    QVERIFY(!abtasten->isChecked());
    QVERIFY(scanning.access().litControls().isEmpty());
    QVERIFY(!scanning.clock.isTicking());
    QVERIFY(!scanning.access().shorterButton()->isVisible());
    QCOMPARE(scanning.text(), QString());
}

void TestScanning::theSwitchCanTurnScanningOff()
{
    ScanningOn scanning;
    scanning.clock.advance(4000);
    scanning.press();
    // The list, "Neu belegen", "Schriftart", "Einfügen", "Kopieren", "Vorschläge", "Verweilen".
    scanning.clock.advance(7000);
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{scanning.access().scanButton()});
    scanning.press();
    QVERIFY(!scanning.access().scanButton()->isChecked());
    QVERIFY(scanning.access().litControls().isEmpty());
    QVERIFY(!scanning.clock.isTicking());
    // Space is a key press again.
    scanning.keys().key(3)->setFocus();
    scanning.press();
    QCOMPARE(scanning.text(), QStringLiteral("r"));
}

void TestScanning::theSwitchSetsTheWaitTime()
{
    ScanningOn scanning;
    scanning.clock.advance(4000);
    scanning.press();
    scanning.clock.advance(9000);
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{scanning.access().longerButton()});
    scanning.press();
    QCOMPARE(scanning.access().waitTime().milliseconds(), 1250);
    QCOMPARE(scanning.access().waitTimeLabel()->text(), QStringLiteral("1,25 s"));
    // Steps of the new length from then on.
    scanning.clock.advance(1240);
    QCOMPARE(scanning.access().litControls(), scanning.rows()[0]);
    scanning.clock.advance(10);
    QCOMPARE(scanning.access().litControls(), scanning.rows()[1]);
}

void TestScanning::pendingLabelGoesToTheChosenKey()
{
    ScanningOn scanning;
    scanning.access().scanButton()->click();
    scanning.program.reassign(QStringLiteral("é"));
    scanning.access().scanButton()->click();
    QVERIFY2(scanning.choose(40), qPrintable(scanning.missed));
    QCOMPARE(scanning.keys().key(40)->label(), QStringLiteral("é"));
    QVERIFY(scanning.keys().pendingCaption().isEmpty());
    QCOMPARE(scanning.text(), QString());
    QVERIFY2(scanning.choose(40), qPrintable(scanning.missed));
    QCOMPARE(scanning.text(), QStringLiteral("é"));
}

void TestScanning::theListOpensAGridScannedByRowsThenEntries()
{
    ScanningOn scanning;
    Form2 &keys = scanning.keys();
    QVERIFY2(scanning.chooseControl(keys.characterList(), QStringLiteral("the list")), qPrintable(scanning.missed));
    CharacterGrid *grid = keys.characterGrid();
    QVERIFY(grid);
    QVERIFY(grid->isVisible());
    QCOMPARE(scanning.access().panel(), grid);

    // Each entry as the list shows and names it.
    const QAbstractItemModel &list = *keys.characterList()->model();
    QCOMPARE(list.rowCount(), 256);
    for (int row = 0; row < list.rowCount(); ++row) {
        QCOMPARE(grid->entry(row)->text(), list.index(row, 0).data(Qt::DisplayRole).toString());
        QCOMPARE(grid->entry(row)->accessibleName(), list.index(row, 0).data(Qt::AccessibleTextRole).toString());
    }

    // Sixteen rows of sixteen, then the way out, one a wait time; the key window waits meanwhile.
    QList<QList<QWidget *>> rows;
    for (int row = 0; row < 16; ++row) {
        QList<QWidget *> entries;
        for (int column = 0; column < 16; ++column)
            entries << grid->entry(row * 16 + column);
        rows << entries;
    }
    rows << QList<QWidget *>{grid->closeButton()};
    for (const QList<QWidget *> &row : std::as_const(rows)) {
        QCOMPARE(scanning.access().litControls(), row);
        scanning.clock.advance(1000);
    }
    QCOMPARE(scanning.access().litControls(), rows[0]);

    // In a row, entry after entry, then "zurück" to the rows, that row lit.
    scanning.clock.advance(1000);
    scanning.press();
    for (QWidget *entry : std::as_const(rows[1])) {
        QCOMPARE(scanning.access().litControls(), QList<QWidget *>{entry});
        QCOMPARE(QApplication::focusWidget(), entry);
        scanning.clock.advance(1000);
    }
    QVERIFY(scanning.access().isAtBackStep());
    scanning.press();
    QCOMPARE(scanning.access().litControls(), rows[1]);
    QVERIFY(grid->isVisible());
    QCOMPARE(keys.characterList()->currentText(), QString());
}

void TestScanning::aSpaceFromTheGridGoesToAKey()
{
    // The whole way by switch: the list, the space in the grid, "Neu belegen", a key without a label.
    ScanningOn scanning;
    Form2 &keys = scanning.keys();
    constexpr int Unlabelled = 50;
    QCOMPARE(keys.key(Unlabelled)->label(), QString());
    QVERIFY2(scanning.chooseControl(keys.characterList(), QStringLiteral("the list")), qPrintable(scanning.missed));
    CharacterGrid *grid = keys.characterGrid();
    QVERIFY2(scanning.chooseControl(grid->entry(' '), QStringLiteral("the space")), qPrintable(scanning.missed));
    QVERIFY(!grid->isVisible());
    QCOMPARE(scanning.access().panel(), nullptr);
    QCOMPARE(keys.characterList()->currentText(), QStringLiteral(" "));
    // What a picked character is for, lit next.
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{keys.reassignButton()});
    scanning.press();
    QCOMPARE(keys.pendingCaption(), QStringLiteral(" "));
    QVERIFY2(scanning.choose(Unlabelled), qPrintable(scanning.missed));
    QCOMPARE(keys.key(Unlabelled)->label(), QStringLiteral(" "));
    QVERIFY2(scanning.choose(0), qPrintable(scanning.missed));
    QVERIFY2(scanning.choose(Unlabelled), qPrintable(scanning.missed));
    QCOMPARE(scanning.text(), QStringLiteral("q "));
}

void TestScanning::theGridsWayOutChangesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Schließen") << QStringLiteral("close");
    QTest::newRow("Escape") << QStringLiteral("Escape");
    QTest::newRow("scanning turned off") << QStringLiteral("off");
}

void TestScanning::theGridsWayOutChangesNothing()
{
    QFETCH(QString, way);
    ScanningOn scanning;
    Form2 &keys = scanning.keys();
    keys.characterList()->setEditText(QStringLiteral("ab"));
    QVERIFY2(scanning.chooseControl(keys.characterList(), QStringLiteral("the list")), qPrintable(scanning.missed));
    CharacterGrid *grid = keys.characterGrid();
    QVERIFY(grid->isVisible());
    if (way == QLatin1String("close"))
        QVERIFY2(scanning.chooseControl(grid->closeButton(), way), qPrintable(scanning.missed));
    else if (way == QLatin1String("Escape"))
        QTest::keyClick(grid->windowHandle(), Qt::Key_Escape);
    else
        scanning.access().scanButton()->click();
    QVERIFY(!grid->isVisible());
    QCOMPARE(scanning.access().panel(), nullptr);
    QCOMPARE(keys.characterList()->currentText(), QStringLiteral("ab"));
    QVERIFY(keys.pendingCaption().isEmpty());
    if (way != QLatin1String("off")) {
        // Scanning goes on in the key window, from its first row.
        QCOMPARE(scanning.access().litControls(), scanning.rows()[0]);
        QVERIFY2(scanning.choose(1), qPrintable(scanning.missed));
        QCOMPARE(scanning.text(), QStringLiteral("w"));
    }
}

void TestScanning::theFontIsChosenByTheSwitch_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Abbrechen") << false;
}

void TestScanning::theFontIsChosenByTheSwitch()
{
    QFETCH(bool, ok);
    ScanningOn scanning;
    Form2 &keys = scanning.keys();
    RichTextBox &editor = scanning.program.editor();
    editor.setPlainText(QStringLiteral("Hallo"));
    const QFont keyFontBefore = keys.key(0)->font();
    const QString familyBefore = QFontInfo(keyFontBefore).family();

    QVERIFY2(scanning.chooseControl(keys.fontButton(), QStringLiteral("Schriftart")), qPrintable(scanning.missed));
    auto *panel = qobject_cast<FontPanel *>(scanning.access().panel());
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    // It opens on the keys' font, and the dialog stays shut: the switch could not work it.
    QCOMPARE(panel->family(), familyBefore);
    QCOMPARE(panel->pointSize(), keyFontBefore.pointSizeF());
    QCOMPARE(scanning.program.fontChooser.timesShown(), 0);

    QString other;
    const QList<QList<QWidget *>> groups = panel->scanGroups();
    for (QWidget *control : groups.constFirst()) {
        const QString family = control->accessibleName();
        if (control->isVisibleTo(panel) && family != familyBefore)
            other = family;
    }
    QVERIFY2(!other.isEmpty(), "no second font family is installed");
    QVERIFY2(scanning.chooseControl(panel->familyButton(other), other), qPrintable(scanning.missed));
    QVERIFY2(scanning.chooseControl(panel->sizeButton(20), QStringLiteral("20 Punkt")), qPrintable(scanning.missed));
    // The sample shows the choice before it is taken.
    QCOMPARE(panel->sample()->font().family(), other);
    QCOMPARE(panel->sample()->font().pointSizeF(), 20.0);
    QVERIFY(panel->isVisible());
    QCOMPARE(keys.key(0)->font(), keyFontBefore);

    QVERIFY2(scanning.chooseControl(ok ? panel->okButton() : panel->cancelButton(), QStringLiteral("the answer")),
             qPrintable(scanning.missed));
    QCOMPARE(scanning.access().panel(), nullptr);
    if (ok) {
        QCOMPARE(keys.key(0)->font().family(), other);
        QCOMPARE(keys.key(50)->font().pointSizeF(), 20.0);
        QCOMPARE(formatAt(*editor.document(), 0).fontFamilies().toStringList(), QStringList{other});
        QCOMPARE(formatAt(*editor.document(), 4).fontPointSize(), 20.0);
    } else {
        QCOMPARE(keys.key(0)->font(), keyFontBefore);
        QCOMPARE(editor.text(), QStringLiteral("Hallo"));
    }
    // With scanning off, "Schriftart" opens the dialog again.
    scanning.access().scanButton()->click();
    keys.fontButton()->click();
    QCOMPARE(scanning.program.fontChooser.timesShown(), 1);
}

void TestScanning::afterScanningClicksAndKeysWorkAsBefore()
{
    ScanningOn scanning;
    QVERIFY2(scanning.choose(0), qPrintable(scanning.missed));
    scanning.access().scanButton()->click();
    Form2 &keys = scanning.keys();
    QTest::mouseClick(keys.windowHandle(), Qt::LeftButton, {}, keys.key(1)->mapTo(&keys, keys.key(1)->rect().center()));
    QCOMPARE(scanning.text(), QStringLiteral("qw"));
    keys.key(2)->setFocus();
    scanning.press(Qt::Key_Space);
    scanning.press(Qt::Key_Return);
    QCOMPARE(scanning.text(), QStringLiteral("qwee"));
    scanning.clock.advance(5000);
    QCOMPARE(scanning.text(), QStringLiteral("qwee"));
    QVERIFY(scanning.access().litControls().isEmpty());
}

void TestScanning::closingTheKeyWindowEndsBoth()
{
    ScanningOn scanning;
    scanning.access().dwellButton()->click();
    QVERIFY(scanning.keys().close());
    QVERIFY(!scanning.access().scanButton()->isChecked());
    QVERIFY(!scanning.access().dwellButton()->isChecked());
    QVERIFY(!scanning.clock.isTicking());
    // The editor stays, and takes Space as a person types it.
    scanning.program.editor().setFocus();
    QTest::keyClick(&scanning.program.editor(), Qt::Key_Space);
    QCOMPARE(scanning.text(), QStringLiteral(" "));
}

void TestScanning::theSwitchWorksInTheEditor_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

void TestScanning::theSwitchWorksInTheEditor()
{
    // At start the editor has the focus; there too the switch chooses and types nothing.
    QFETCH(int, key);
    ScanningOn scanning;
    QWidget *editor = &scanning.program.editor();
    scanning.program.form1().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&scanning.program.form1()));
    editor->setFocus();
    QTest::keyClick(scanning.program.form1().windowHandle(), Qt::Key(key));
    QCOMPARE(scanning.text(), QString());
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{scanning.keys().key(0)});
    QTest::keyClick(scanning.program.form1().windowHandle(), Qt::Key(key));
    QCOMPARE(scanning.text(), QStringLiteral("q"));
    // A click in the editor is a press too.
    QTest::mouseClick(scanning.program.editor().viewport(), Qt::LeftButton);
    QCOMPARE(scanning.access().litControls(), QList<QWidget *>{scanning.keys().key(0)});
    QCOMPARE(scanning.text(), QStringLiteral("q"));
}

void TestScanning::eachGroupEndsWithAStepBack()
{
    ScanningOn scanning;
    scanning.clock.advance(1000);
    scanning.press();
    const QList<QWidget *> row2 = scanning.rows()[1];
    scanning.clock.advance(1000 * row2.size());
    // After the row's last key, the whole row with "zurück": no key is chosen there.
    QVERIFY(scanning.access().isAtBackStep());
    QCOMPARE(scanning.access().litControls(), row2);
    scanning.press();
    QCOMPARE(scanning.text(), QString());
    // Back at the groups, that row lit; one wait on, the next.
    QVERIFY(!scanning.access().isAtBackStep());
    QCOMPARE(scanning.access().litControls(), row2);
    scanning.clock.advance(1000);
    QCOMPARE(scanning.access().litControls(), scanning.rows()[2]);
}

QTEST_MAIN(TestScanning)
#include "tst_scanning.moc"
