// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/wait_time.h"

#include <QTest>

// Checks the WaitTime value: a default of one second, shorter() and longer() stepping 250 ms at a
// time between 500 and 3000 ms, and no change at those ends. It also checks that shown() and
// spoken() write the value with a decimal comma. The data-driven test reaches each row's value by
// stepping from the default, with negative counts meaning shorter steps.
class TestWaitTime : public QObject
{
    Q_OBJECT

private slots:
    void stepsFromHalfASecondToThree();
    void isShownWithADecimalComma_data();
    void isShownWithADecimalComma();
};

void TestWaitTime::stepsFromHalfASecondToThree()
{
    QCOMPARE(WaitTime().milliseconds(), 1000);
    QList<int> down;
    // Each pass records the next shorter value only while one exists, so the list leaves out the
    // starting 1000 and ends at 500.
    for (WaitTime time; time.canShorten(); time = time.shorter())
        down << time.shorter().milliseconds();
    QCOMPARE(down, (QList<int>{750, 500}));
    QList<int> up;
    for (WaitTime time; time.canLengthen(); time = time.longer())
        up << time.longer().milliseconds();
    QCOMPARE(up, (QList<int>{1250, 1500, 1750, 2000, 2250, 2500, 2750, 3000}));

    // At the ends a step changes nothing.
    WaitTime shortest = WaitTime().shorter().shorter();
    QCOMPARE(shortest.shorter(), shortest);
    WaitTime longest;
    // Twenty steps are more than the eight from 1000 to 3000, so the extra calls must leave the
    // value at the top.
    for (int step = 0; step < 20; ++step)
        longest = longest.longer();
    QCOMPARE(longest.milliseconds(), 3000);
    QVERIFY(!longest.canLengthen());
}

void TestWaitTime::isShownWithADecimalComma_data()
{
    QTest::addColumn<int>("stepsFromDefault");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("shortest") << -2 << QStringLiteral("0,5 s") << QStringLiteral("0,5 Sekunden");
    QTest::newRow("three quarters") << -1 << QStringLiteral("0,75 s") << QStringLiteral("0,75 Sekunden");
    // Whole seconds keep one decimal ("1,0"), while quarter values show two ("1,25").
    QTest::newRow("default") << 0 << QStringLiteral("1,0 s") << QStringLiteral("1,0 Sekunden");
    QTest::newRow("a quarter more") << 1 << QStringLiteral("1,25 s") << QStringLiteral("1,25 Sekunden");
    QTest::newRow("one and a half") << 2 << QStringLiteral("1,5 s") << QStringLiteral("1,5 Sekunden");
    QTest::newRow("longest") << 8 << QStringLiteral("3,0 s") << QStringLiteral("3,0 Sekunden");
}

void TestWaitTime::isShownWithADecimalComma()
{
    QFETCH(int, stepsFromDefault);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    WaitTime time;
    // std::abs gives the step count: for -2, two shorter steps go 1000, 750, 500, shown as "0,5
    // s".
    for (int step = 0; step < std::abs(stepsFromDefault); ++step)
        time = stepsFromDefault < 0 ? time.shorter() : time.longer();
    QCOMPARE(time.shown(), shown);
    QCOMPARE(time.spoken(), spoken);
}

QTEST_APPLESS_MAIN(TestWaitTime)
#include "tst_wait_time.moc"
