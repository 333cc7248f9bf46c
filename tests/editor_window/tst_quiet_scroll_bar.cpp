// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/paint_counter.h"

#include "editor_window/quiet_scroll_bar.h"

#include <QTest>

/// The editor's scroll bars repaint when what they show changes, and only then: in a document millions of
/// pixels tall, typing changes the range with every line without moving the thumb.
class TestQuietScrollBar : public QObject
{
    Q_OBJECT

private slots:
    void repaintsOnlyWhenWhatItShowsChanges_data();
    void repaintsOnlyWhenWhatItShowsChanges();
};

void TestQuietScrollBar::repaintsOnlyWhenWhatItShowsChanges_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("repaints");

    // The bar starts at 1,000,000 of 0..3,000,000, 200 pixels tall.
    QTest::newRow("a line more in the range") << 3'000'017 << 1'000'000 << false;
    QTest::newRow("a line less in the range") << 2'999'983 << 1'000'000 << false;
    QTest::newRow("scrolled by a line") << 3'000'000 << 1'000'017 << false;
    QTest::newRow("scrolled by a tenth") << 3'000'000 << 1'300'000 << true;
    QTest::newRow("range halved") << 1'500'000 << 1'000'000 << true;
    QTest::newRow("scrolled to the start") << 3'000'000 << 0 << true;
    QTest::newRow("scrolled to the end") << 3'000'000 << 3'000'000 << true;
}

void TestQuietScrollBar::repaintsOnlyWhenWhatItShowsChanges()
{
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(bool, repaints);
    QuietScrollBar bar(Qt::Vertical);
    bar.setRange(0, 3'000'000);
    bar.setPageStep(250);
    bar.setValue(1'000'000);
    bar.resize(16, 200);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCoreApplication::processEvents();

    const auto *counter = new PaintCounter(&bar);
    bar.setMaximum(maximum);
    bar.setValue(value);
    QCoreApplication::processEvents();
    QCOMPARE(counter->paints > 0, repaints);
}

QTEST_MAIN(TestQuietScrollBar)
#include "tst_quiet_scroll_bar.moc"
