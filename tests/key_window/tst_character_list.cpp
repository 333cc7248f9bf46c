// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/character_list_model.h"

#include <QTest>

#include <unicode/ucnv.h>

namespace {

// ICU's own decoding of one Windows-1252 byte, independent of the model's code path.
QString icuDecode(int code)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open("windows-1252", &status);
    UChar out[4] = {};
    const char byte = static_cast<char>(code);
    const int32_t length = ucnv_toUChars(converter, out, 4, &byte, 1, &status);
    ucnv_close(converter);
    return U_SUCCESS(status) ? QString(reinterpret_cast<const QChar *>(out), length) : QString();
}

} // namespace

class TestCharacterList : public QObject
{
    Q_OBJECT

private slots:
    void holdsTheCodePageInCodeOrder();
    void entriesShowAndGive_data();
    void entriesShowAndGive();
};

void TestCharacterList::holdsTheCodePageInCodeOrder()
{
    CharacterListModel model(1252);
    QCOMPARE(model.rowCount(), 256);
    for (int code = 0; code < 256; ++code) {
        const QModelIndex index = model.index(code);
        QCOMPARE(index.data(CharacterListModel::CharacterRole).toString(), icuDecode(code));
        const QString shown = index.data(Qt::DisplayRole).toString();
        QCOMPARE(shown.size(), 1);
        // Everything is visible but the soft hyphen, a real character of the code page.
        QVERIFY2(shown.at(0).isPrint() || code == 0xAD, qPrintable(QString::number(code)));
        QCOMPARE(index.data(Qt::EditRole).toString(), shown);
        QVERIFY(index.data(Qt::ToolTipRole).toString().contains(QString::number(code)));
    }
}

void TestCharacterList::entriesShowAndGive_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");

    QTest::newRow("NUL") << 1252 << 0x00 << QStringLiteral("\u2400");
    QTest::newRow("tab") << 1252 << 0x09 << QStringLiteral("\u2409");
    QTest::newRow("unit separator") << 1252 << 0x1F << QStringLiteral("\u241F");
    QTest::newRow("space") << 1252 << 0x20 << QStringLiteral(" ");
    QTest::newRow("DEL") << 1252 << 0x7F << QStringLiteral("\u2421");
    QTest::newRow("euro") << 1252 << 0x80 << QStringLiteral("€");
    QTest::newRow("undefined 0x81") << 1252 << 0x81 << QStringLiteral("\uFFFD");
    QTest::newRow("undefined 0x8D") << 1252 << 0x8D << QStringLiteral("\uFFFD");
    QTest::newRow("undefined 0x8F") << 1252 << 0x8F << QStringLiteral("\uFFFD");
    QTest::newRow("undefined 0x90") << 1252 << 0x90 << QStringLiteral("\uFFFD");
    QTest::newRow("undefined 0x9D") << 1252 << 0x9D << QStringLiteral("\uFFFD");
    QTest::newRow("capital y diaeresis") << 1252 << 0x9F << QStringLiteral("Ÿ");
    QTest::newRow("no-break space") << 1252 << 0xA0 << QStringLiteral("\u00A0");
    QTest::newRow("e acute") << 1252 << 0xE9 << QStringLiteral("é");
    QTest::newRow("y diaeresis") << 1252 << 0xFF << QStringLiteral("ÿ");
    // A Russian Windows: the same codes give Cyrillic, and 0x98 is its one undefined code.
    QTest::newRow("1251 capital dje") << 1251 << 0x80 << QStringLiteral("\u0402");
    QTest::newRow("1251 euro") << 1251 << 0x88 << QStringLiteral("€");
    QTest::newRow("1251 undefined 0x98") << 1251 << 0x98 << QStringLiteral("\uFFFD");
    QTest::newRow("1251 capital io") << 1251 << 0xA8 << QStringLiteral("\u0401");
    QTest::newRow("1251 capital a") << 1251 << 0xC0 << QStringLiteral("\u0410");
    QTest::newRow("1251 ya") << 1251 << 0xFF << QStringLiteral("\u044F");
    QTest::newRow("1251 DEL") << 1251 << 0x7F << QStringLiteral("\u2421");
}

void TestCharacterList::entriesShowAndGive()
{
    QFETCH(int, codePage);
    QFETCH(int, code);
    QFETCH(QString, shown);
    CharacterListModel model(codePage);
    QCOMPARE(model.index(code).data(Qt::DisplayRole).toString(), shown);
    QCOMPARE(model.index(code).data(Qt::EditRole).toString(), shown);
    const bool undefined = shown == QStringLiteral("\uFFFD");
    QCOMPARE(model.index(code).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Windows-%1").arg(codePage)),
             undefined);
}

QTEST_GUILESS_MAIN(TestCharacterList)
#include "tst_character_list.moc"
