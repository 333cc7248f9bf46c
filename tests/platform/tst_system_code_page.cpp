// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_code_page.h"

#include <QTest>

/// Which code page fills the character list and spells the first key labels for a given ANSI code page.
class TestSystemCodePage : public QObject
{
    Q_OBJECT

private slots:
    void singleByteAnsiCodePageIsKept_data();
    void singleByteAnsiCodePageIsKept();
};

void TestSystemCodePage::singleByteAnsiCodePageIsKept_data()
{
    QTest::addColumn<int>("ansiCodePage");
    QTest::addColumn<int>("used");

    QTest::newRow("western 1252") << 1252 << 1252;
    QTest::newRow("central european 1250") << 1250 << 1250;
    QTest::newRow("cyrillic 1251") << 1251 << 1251;
    QTest::newRow("greek 1253") << 1253 << 1253;
    QTest::newRow("thai 874") << 874 << 874;
    // A lone byte of these is half a character or none at all.
    QTest::newRow("utf-8 65001 falls back") << 65001 << 1252;
    QTest::newRow("shift-jis 932 falls back") << 932 << 1252;
    QTest::newRow("gbk 936 falls back") << 936 << 1252;
    QTest::newRow("unknown number falls back") << 12345 << 1252;
    QTest::newRow("zero falls back") << 0 << 1252;
}

void TestSystemCodePage::singleByteAnsiCodePageIsKept()
{
    QFETCH(int, ansiCodePage);
    QFETCH(int, used);
    QCOMPARE(singleByteCodePage(ansiCodePage), used);
}

QTEST_GUILESS_MAIN(TestSystemCodePage)
#include "tst_system_code_page.moc"
