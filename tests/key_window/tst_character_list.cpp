// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/character_list_model.h"

#include <QTest>

#include <unicode/ucnv.h>

namespace {

// ICU's own decoding of one Windows-1252 byte, independent of the model's code path.
QString icuDecode(int code)
{
    // Each call opens and closes its own converter, so every code is decoded on its own; ICU calls
    // do nothing once status holds an error, so any failure, a failed open included, ends in the
    // empty QString.
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open("windows-1252", &status);
    // A single-byte code page yields one UTF-16 unit per byte, so four units leave room to spare;
    // the returned length says how many were written, e.g. 1 for 0x80, the euro sign.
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
    void textIsFoundByWhatAnEntryGives_data();
    void textIsFoundByWhatAnEntryGives();
};

void TestCharacterList::holdsTheCodePageInCodeOrder()
{
    // The model is built from a Windows code page number and holds one row per byte value, 256 in
    // all, with the row number equal to the code, which lets index(code) below stand for that
    // code.
    CharacterListModel model(1252);
    QCOMPARE(model.rowCount(), 256);
    for (int code = 0; code < 256; ++code) {
        const QModelIndex index = model.index(code);
        // CharacterRole carries the decoded character itself and is checked against ICU for all
        // 256 codes, so the model's decoding and ICU's must agree everywhere.
        QCOMPARE(index.data(CharacterListModel::CharacterRole).toString(), icuDecode(code));
        const QString shown = index.data(Qt::DisplayRole).toString();
        // The display text is a single UTF-16 unit for every code, signs for invisible characters
        // included; the space, for one, shows the open box U+2423, which is printable and not a
        // space.
        QCOMPARE(shown.size(), 1);
        // Everything is visible, the space and the soft hyphen by their stand-ins.
        QVERIFY2(shown.at(0).isPrint() && !shown.at(0).isSpace(), qPrintable(QString::number(code)));
        // Picking a control character or an undefined code gives its stand-in, any other entry its character.
        const QString character = icuDecode(code);
        // Other_Control takes in the C0 codes 0x00 to 0x1F and DEL 0x7F; for these the given text
        // is the shown control picture, e.g. code 0 both shows and gives U+2400, while code 0x20
        // shows the open box yet gives a plain space.
        const bool pictured = character.at(0).category() == QChar::Other_Control;
        QCOMPARE(index.data(Qt::EditRole).toString(), pictured ? shown : character);
        // The tooltip names the code in decimal, e.g. "233" for é at 0xE9.
        QVERIFY(index.data(Qt::ToolTipRole).toString().contains(QString::number(code)));
    }
}

void TestCharacterList::entriesShowAndGive_data()
{
    // shown is checked against DisplayRole, given against EditRole, and dimmed against both
    // StandInRole and whether a ForegroundRole value is present.
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    // What picking the entry puts into the field.
    QTest::addColumn<QString>("given");
    // Dimmed is true only in rows whose shown sign differs from what they give (space, no-break
    // space, soft hyphen, zero width non-joiner); control pictures and U+FFFD are given as shown
    // and stay undimmed.
    QTest::addColumn<bool>("dimmed");

    QTest::newRow("NUL") << 1252 << 0x00 << QStringLiteral("\u2400") << QStringLiteral("\u2400") << false;
    QTest::newRow("tab") << 1252 << 0x09 << QStringLiteral("\u2409") << QStringLiteral("\u2409") << false;
    QTest::newRow("unit separator") << 1252 << 0x1F << QStringLiteral("\u241F") << QStringLiteral("\u241F") << false;
    QTest::newRow("space") << 1252 << 0x20 << QStringLiteral("\u2423") << QStringLiteral(" ") << true;
    QTest::newRow("hyphen-minus") << 1252 << 0x2D << QStringLiteral("-") << QStringLiteral("-") << false;
    QTest::newRow("DEL") << 1252 << 0x7F << QStringLiteral("\u2421") << QStringLiteral("\u2421") << false;
    QTest::newRow("euro") << 1252 << 0x80 << QStringLiteral("€") << QStringLiteral("€") << false;
    // Undefined codes show and give U+FFFD; these rows are the only ones whose tooltip must name
    // the code page.
    QTest::newRow("undefined 0x81") << 1252 << 0x81 << QStringLiteral("\uFFFD") << QStringLiteral("\uFFFD") << false;
    QTest::newRow("undefined 0x8D") << 1252 << 0x8D << QStringLiteral("\uFFFD") << QStringLiteral("\uFFFD") << false;
    QTest::newRow("undefined 0x8F") << 1252 << 0x8F << QStringLiteral("\uFFFD") << QStringLiteral("\uFFFD") << false;
    QTest::newRow("undefined 0x90") << 1252 << 0x90 << QStringLiteral("\uFFFD") << QStringLiteral("\uFFFD") << false;
    QTest::newRow("undefined 0x9D") << 1252 << 0x9D << QStringLiteral("\uFFFD") << QStringLiteral("\uFFFD") << false;
    QTest::newRow("capital y diaeresis") << 1252 << 0x9F << QStringLiteral("Ÿ") << QStringLiteral("Ÿ") << false;
    QTest::newRow("no-break space") << 1252 << 0xA0 << QStringLiteral("\u237D") << QStringLiteral("\u00A0") << true;
    QTest::newRow("not sign") << 1252 << 0xAC << QStringLiteral("¬") << QStringLiteral("¬") << false;
    QTest::newRow("soft hyphen") << 1252 << 0xAD << QStringLiteral("\u2010") << QStringLiteral("\u00AD") << true;
    QTest::newRow("e acute") << 1252 << 0xE9 << QStringLiteral("é") << QStringLiteral("é") << false;
    QTest::newRow("y diaeresis") << 1252 << 0xFF << QStringLiteral("ÿ") << QStringLiteral("ÿ") << false;
    // A Russian Windows: the same codes give Cyrillic, and 0x98 is its one undefined code.
    QTest::newRow("1251 capital dje") << 1251 << 0x80 << QStringLiteral("\u0402") << QStringLiteral("\u0402") << false;
    QTest::newRow("1251 euro") << 1251 << 0x88 << QStringLiteral("€") << QStringLiteral("€") << false;
    QTest::newRow("1251 undefined 0x98") << 1251 << 0x98 << QStringLiteral("\uFFFD") << QStringLiteral("\uFFFD")
                                         << false;
    QTest::newRow("1251 no-break space") << 1251 << 0xA0 << QStringLiteral("\u237D") << QStringLiteral("\u00A0")
                                         << true;
    QTest::newRow("1251 capital io") << 1251 << 0xA8 << QStringLiteral("\u0401") << QStringLiteral("\u0401") << false;
    QTest::newRow("1251 capital a") << 1251 << 0xC0 << QStringLiteral("\u0410") << QStringLiteral("\u0410") << false;
    QTest::newRow("1251 ya") << 1251 << 0xFF << QStringLiteral("\u044F") << QStringLiteral("\u044F") << false;
    QTest::newRow("1251 DEL") << 1251 << 0x7F << QStringLiteral("\u2421") << QStringLiteral("\u2421") << false;
    // Arabic: the zero width non-joiner, a format character, by a stand-in as well.
    QTest::newRow("1256 zero width non-joiner")
        << 1256 << 0x9D << QStringLiteral("\u2B1A") << QStringLiteral("\u200C") << true;
}

void TestCharacterList::entriesShowAndGive()
{
    QFETCH(int, codePage);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QString, given);
    QFETCH(bool, dimmed);
    // A new model per row, so nothing carries over between code pages.
    CharacterListModel model(codePage);
    const QModelIndex index = model.index(code);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), shown);
    QCOMPARE(index.data(Qt::EditRole).toString(), given);
    QCOMPARE(index.data(CharacterListModel::StandInRole).toBool(), dimmed);
    // Only dimmed entries carry a foreground value, the dimmed colour; any other entry leaves it
    // invalid so the view's default text colour applies.
    QCOMPARE(index.data(Qt::ForegroundRole).isValid(), dimmed);
    // U+FFFD marks an undefined code, and only then does the tooltip name "Windows-" with the
    // page: 0x98 under 1251 does, while 0x80 there, which gives Cyrillic, does not.
    const bool undefined = shown == QStringLiteral("\uFFFD");
    QCOMPARE(index.data(Qt::ToolTipRole).toString().contains(QStringLiteral("Windows-%1").arg(codePage)), undefined);
}

void TestCharacterList::textIsFoundByWhatAnEntryGives_data()
{
    // How the combo box looks up the field's text when editing ends: by what the entries show.
    QTest::addColumn<QString>("text");
    // row is the expected first match, -1 when none is found.
    QTest::addColumn<int>("row");

    QTest::newRow("space") << QStringLiteral(" ") << 0x20;
    QTest::newRow("soft hyphen") << QStringLiteral("\u00AD") << 0xAD;
    QTest::newRow("letter") << QStringLiteral("é") << 0xE9;
    QTest::newRow("control picture, which its entry gives") << QStringLiteral("\u2400") << 0x00;
    // These rows show that match on DisplayRole compares against what an entry gives, not what it
    // shows: a plain space finds row 0x20, whose display is the open box, while the open box
    // itself finds nothing.
    QTest::newRow("the open box is no space") << QStringLiteral("\u2423") << -1;
    QTest::newRow("the hyphen is no soft hyphen") << QStringLiteral("\u2010") << -1;
    QTest::newRow("the shouldered open box is no no-break space") << QStringLiteral("\u237D") << -1;
}

void TestCharacterList::textIsFoundByWhatAnEntryGives()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    CharacterListModel model(1252);
    const QModelIndexList found =
        model.match(model.index(0), Qt::DisplayRole, text, 1, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    QCOMPARE(found.isEmpty() ? -1 : found.first().row(), row);
}

// The dimmed colour comes from the application's palette.
QTEST_MAIN(TestCharacterList)
#include "tst_character_list.moc"
