// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/program.h"

#include "key_window/access/access_input.h"
#include "key_window/delete_key.h"
#include "key_window/font_panel.h"
#include "key_window/keyboard_scale.h"
#include "key_window/suggestion_strip.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {

/// A rectangle of the design, in twips, as it shows at a factor, the keyboard's top left corner at
/// `origin`: each edge times the factor.
QRect grown(int left, int top, int width, int height, qreal factor, QPointF origin = {})
{
    const auto edge = [factor](int twips, qreal from) {
        return int(std::lround(twips / 15 * factor + from));
    };
    const int x = edge(left, origin.x());
    const int y = edge(top, origin.y());
    return QRect(x, y, edge(left + width, origin.x()) - x, edge(top + height, origin.y()) - y);
}

/// The window made `factor` times its designed size (with the strips it shows), as a person drags its
/// frame.
void growWindow(Form2 &keys, qreal factor)
{
    const QSize designed = keys.scale().designedSize();
    keys.resize(int(std::lround(designed.width() * factor)), int(std::lround(designed.height() * factor)));
}

} // namespace

class TestKeyboardScale : public QObject
{
    Q_OBJECT

private slots:
    void controlsGrowByOneFactor_data();
    void controlsGrowByOneFactor();
    void roomTheFactorCannotUseLiesAround();
    void aClickOnAGrownKeyTypesItsLabel_data();
    void aClickOnAGrownKeyTypesItsLabel();
    void theWindowIsNeverSmallerThanDesigned();
    void stripsKeepTheFactor();
    void theChosenFontIsTheDesignedWindowsSize();
    void panelsGrowAsFarAsTheScreenHolds();
};

void TestKeyboardScale::controlsGrowByOneFactor_data()
{
    QTest::addColumn<qreal>("requested");
    QTest::newRow("designed") << 1.0;
    QTest::newRow("one and a half") << 1.5;
    QTest::newRow("twice") << 2.0;
}

void TestKeyboardScale::controlsGrowByOneFactor()
{
    QFETCH(qreal, requested);
    Program program;
    Form2 &keys = program.keys();
    // Dwell on, so that the wait time's controls show too.
    keys.access().dwellButton()->click();
    growWindow(keys, requested);
    // A window is whole pixels wide: the factor is as near as they allow.
    const qreal factor = keys.scale().factor();
    QVERIFY2(std::abs(factor - requested) < 0.01, qPrintable(QString::number(factor)));

    // The design's rectangles, in twips, from the key window's table of its controls.
    for (int index = 0; index < 12; ++index)
        QCOMPARE(keys.key(index)->geometry(), grown(120 + 600 * index, 120, 495, 495, factor));
    for (int index = 12; index < 24; ++index)
        QCOMPARE(keys.key(index)->geometry(), grown(240 + 600 * (index - 12), 840, 495, 495, factor));
    for (int index = 24; index < 35; ++index)
        QCOMPARE(keys.key(index)->geometry(), grown(120 + 600 * (index - 24), 1560, 495, 495, factor));
    for (int index = 35; index < 51; ++index)
        QCOMPARE(keys.key(index)->geometry(), grown(240 + 480 * (index - 35), 2160, 495, 495, factor));
    QCOMPARE(keys.returnButton()->geometry(), grown(7440, 120, 495, 1215, factor));
    QCOMPARE(keys.shiftButton()->geometry(), grown(6720, 1560, 1215, 495, factor));
    QCOMPARE(keys.characterList()->geometry(), grown(0, 3120, 615, 330, factor));
    QCOMPARE(keys.reassignButton()->geometry(), grown(600, 3120, 1215, 375, factor));
    QCOMPARE(keys.fontButton()->geometry(), grown(1920, 3120, 1215, 375, factor));
    QCOMPARE(keys.pasteButton()->geometry(), grown(3240, 3120, 1215, 375, factor));
    QCOMPARE(keys.copyButton()->geometry(), grown(4560, 3120, 1095, 375, factor));
    // The additions in the free space, as they are placed at the designed size.
    QCOMPARE(keys.suggestionsButton()->geometry(), grown(5760, 3120, 915, 375, factor));
    QCOMPARE(keys.access().dwellButton()->geometry(), grown(6780, 3120, 915, 375, factor));
    QCOMPARE(keys.access().scanButton()->geometry(), grown(7800, 3120, 915, 375, factor));
    QCOMPARE(keys.deleteKey()->geometry(), grown(8040, 120, 495, 495, factor));
    QCOMPARE(keys.access().shorterButton()->geometry(), grown(8040, 840, 495, 495, factor));
    QCOMPARE(keys.access().waitTimeLabel()->geometry(), grown(8040, 1560, 495, 495, factor));
    QCOMPARE(keys.access().longerButton()->geometry(), grown(8040, 2160, 495, 495, factor));

    // The labels' fonts grow with them; back at the designed size, everything is as designed.
    Program designed;
    QCOMPARE(keys.key(0)->font().pointSizeF(), designed.keys().key(0)->font().pointSizeF() * factor);
    QCOMPARE(keys.characterList()->font().pointSizeF(), designed.keys().characterList()->font().pointSizeF() * factor);
    QCOMPARE(keys.reassignButton()->font().pointSizeF(),
             designed.keys().reassignButton()->font().pointSizeF() * factor);
    growWindow(keys, 1);
    QCOMPARE(keys.key(0)->geometry(), designed.keys().key(0)->geometry());
    QCOMPARE(keys.key(0)->font(), designed.keys().key(0)->font());
    QCOMPARE(keys.returnButton()->font(), designed.keys().returnButton()->font());
}

void TestKeyboardScale::roomTheFactorCannotUseLiesAround()
{
    Program program;
    Form2 &keys = program.keys();
    // Twice as high, three times as wide: the factor is 2, and the room left and right is the same.
    keys.resize(589 * 3, 237 * 2);
    QCOMPARE(keys.scale().factor(), 2.0);
    const QPointF origin(589 / 2.0, 0);
    QCOMPARE(keys.key(0)->geometry(), grown(120, 120, 495, 495, 2, origin));
    QCOMPARE(keys.key(50)->geometry(), grown(240 + 480 * 15, 2160, 495, 495, 2, origin));
    const int left = keys.key(0)->geometry().left() - 2 * 8;
    const int right = keys.width() - keys.key(50)->geometry().right() - 1 - 2 * (589 - 529);
    QVERIFY(std::abs(left - right) <= 1);
}

void TestKeyboardScale::aClickOnAGrownKeyTypesItsLabel_data()
{
    QTest::addColumn<int>("key");
    for (const int key : {0, 11, 12, 30, 35, 50})
        QTest::addRow("key %d", key) << key;
}

void TestKeyboardScale::aClickOnAGrownKeyTypesItsLabel()
{
    QFETCH(int, key);
    Program program;
    Form2 &keys = program.keys();
    program.reassign(QStringLiteral("x"));
    program.click(key);
    growWindow(keys, 2);
    QVERIFY(QTest::qWaitForWindowExposed(&keys));
    // Where a person aims: the middle of the key as it shows now.
    const QPoint middle = keys.key(key)->geometry().center();
    QCOMPARE(keys.childAt(middle), keys.key(key));
    // Through the window, which hands the click to the control under it.
    QTest::mouseClick(keys.windowHandle(), Qt::LeftButton, {}, middle);
    QCOMPARE(program.editor().toPlainText(), QStringLiteral("x"));
}

void TestKeyboardScale::theWindowIsNeverSmallerThanDesigned()
{
    Program program;
    Form2 &keys = program.keys();
    QCOMPARE(keys.minimumSize(), QSize(589, 237));
    keys.resize(300, 100);
    QCOMPARE(keys.size(), QSize(589, 237));
    QCOMPARE(keys.scale().factor(), 1.0);
}

void TestKeyboardScale::stripsKeepTheFactor()
{
    Program program;
    Form2 &keys = program.keys();
    growWindow(keys, 2);
    keys.suggestionsButton()->click();
    // The strip adds its height times the factor, and the keys stay where they were.
    QCOMPARE(keys.scale().factor(), 2.0);
    QCOMPARE(keys.size(), QSize(589 * 2, keys.scale().designedSize().height() * 2));
    QCOMPARE(keys.key(0)->geometry(), grown(120, 120, 495, 495, 2));
    QCOMPARE(keys.suggestionStrip()->button(0)->geometry(), grown(120, 3600, 1635, 495, 2));
    keys.suggestionsButton()->click();
    QCOMPARE(keys.size(), QSize(589 * 2, 237 * 2));
}

void TestKeyboardScale::theChosenFontIsTheDesignedWindowsSize()
{
    Program program;
    Form2 &keys = program.keys();
    growWindow(keys, 2);
    program.fontChooser.setNextAnswer(QStringLiteral("DejaVu Serif"), 12);
    keys.fontButton()->click();
    // The dialog opened on the keys' size at the designed window, and the keys show the chosen one grown.
    QCOMPARE(program.fontChooser.openedOn().second, float(Program().keys().key(0)->font().pointSizeF()));
    QCOMPARE(keys.key(0)->font().pointSizeF(), 24.0);
    QCOMPARE(keys.key(0)->font().family(), QStringLiteral("DejaVu Serif"));
    growWindow(keys, 1);
    QCOMPARE(keys.key(0)->font().pointSizeF(), 12.0);
}

void TestKeyboardScale::panelsGrowAsFarAsTheScreenHolds()
{
    const auto openFontPanel = [](Form2 &keys) {
        keys.access().dwellButton()->click();
        keys.fontButton()->click();
        return keys.findChild<FontPanel *>();
    };
    Program designedProgram;
    FontPanel *designed = openFontPanel(designedProgram.keys());
    QVERIFY(designed);
    QCOMPARE(designed->grownBy(), 1.0);

    Program program;
    growWindow(program.keys(), 2);
    FontPanel *panel = openFontPanel(program.keys());
    QVERIFY(panel);
    // As large as the window's factor, or as the screen holds; its controls and their text grow alike.
    const qreal factor = panel->grownBy();
    QVERIFY2(factor > 1 && factor <= 2, qPrintable(QString::number(factor)));
    const auto family = [](FontPanel *in) {
        return in->findChild<QWidget *>(QStringLiteral("family0"));
    };
    QVERIFY(std::abs(family(panel)->width() - family(designed)->width() * factor) <= 1);
    QVERIFY(std::abs(family(panel)->font().pointSizeF() - family(designed)->font().pointSizeF() * factor) < 0.01);
    QVERIFY(panel->screen()->availableGeometry().height() >= panel->height());
    QVERIFY(panel->screen()->availableGeometry().width() >= panel->width());
}

QTEST_MAIN(TestKeyboardScale)
#include "tst_keyboard_scale.moc"
