// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/key_table.h"

#include "core/code_page.h"

#include <QTest>

/// The first labels are the bytes a German Windows gives the keys, read through the system's code page.
class TestKeyTable : public QObject
{
    Q_OBJECT

private slots:
    void initialLabelsFollowTheCodePage_data();
    void initialLabelsFollowTheCodePage();
};

void TestKeyTable::initialLabelsFollowTheCodePage_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("labels");

    QTest::newRow("1252 row 1") << 1252 << 0 << QStringLiteral("qwertzuiopü+");
    QTest::newRow("1252 row 2") << 1252 << 12 << QStringLiteral("asdfghjklöä#");
    QTest::newRow("1252 row 3") << 1252 << 24 << QStringLiteral("<yxcvbnm,.-");
    // Bytes 0xFC, 0xF6 and 0xE4 in the Cyrillic and Greek code pages.
    QTest::newRow("1251 row 1") << 1251 << 0 << QStringLiteral("qwertzuiop\u044C+");
    QTest::newRow("1251 row 2") << 1251 << 12 << QStringLiteral("asdfghjkl\u0446\u0434#");
    QTest::newRow("1253 row 1") << 1253 << 0 << QStringLiteral("qwertzuiop\u03CC+");
    QTest::newRow("1253 row 2") << 1253 << 12 << QStringLiteral("asdfghjkl\u03C6\u03B4#");
    QTest::newRow("1251 row 3") << 1251 << 24 << QStringLiteral("<yxcvbnm,.-");
}

void TestKeyTable::initialLabelsFollowTheCodePage()
{
    QFETCH(int, codePage);
    QFETCH(int, first);
    QFETCH(QString, labels);
    CodePage page(codePage);
    for (int column = 0; column < labels.size(); ++column)
        QCOMPARE(KeyTable::initialLabel(first + column, page), labels.mid(column, 1));
    // The row ends there: the next key starts another row, or the blank bottom row follows.
    QVERIFY(KeyTable::geometry(first + int(labels.size())).top() != KeyTable::geometry(first).top());
    for (int index = 35; index < KeyTable::KeyCount; ++index)
        QVERIFY(KeyTable::initialLabel(index, page).isEmpty());
}

QTEST_GUILESS_MAIN(TestKeyTable)
#include "tst_key_table.moc"
