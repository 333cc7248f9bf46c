// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/stand_in.h"

#include <QTest>

class TestStandIn : public QObject
{
    Q_OBJECT

private slots:
    void characterStandsIn_data();
    void characterStandsIn();
    void textIsAllInvisible_data();
    void textIsAllInvisible();
    void textWithStandIns_data();
    void textWithStandIns();
};

void TestStandIn::characterStandsIn_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<uint>("standIn");

    // C0 controls map to the Control Pictures block at 0x2400 plus their code: tab 0x09 gives
    // 0x2409 and unit separator 0x1F gives 0x241F.
    QTest::newRow("NUL") << 0x00u << 0x2400u;
    QTest::newRow("tab") << 0x09u << 0x2409u;
    QTest::newRow("line feed") << 0x0Au << 0x240Au;
    QTest::newRow("carriage return") << 0x0Du << 0x240Du;
    QTest::newRow("unit separator") << 0x1Fu << 0x241Fu;
    // The space maps to the open box U+2423, not to 0x2400 + 0x20.
    QTest::newRow("space") << 0x20u << 0x2423u;
    // DEL maps to U+2421, not to 0x2400 + 0x7F.
    QTest::newRow("DEL") << 0x7Fu << 0x2421u;
    // Next line shares U+2424 with the line and paragraph separators below.
    QTest::newRow("next line") << 0x85u << 0x2424u;
    // This C1 control gets U+FFFD, unlike next line.
    QTest::newRow("C1 control left undefined by Windows-1252") << 0x81u << 0xFFFDu;
    // The no-break spaces, narrow and figure alike, all share U+237D.
    QTest::newRow("no-break space") << 0xA0u << 0x237Du;
    QTest::newRow("narrow no-break space") << 0x202Fu << 0x237Du;
    QTest::newRow("figure space") << 0x2007u << 0x237Du;
    QTest::newRow("soft hyphen") << 0xADu << 0x2010u;
    QTest::newRow("em space") << 0x2003u << 0x2423u;
    QTest::newRow("ideographic space") << 0x3000u << 0x2423u;
    QTest::newRow("line separator") << 0x2028u << 0x2424u;
    QTest::newRow("paragraph separator") << 0x2029u << 0x2424u;
    // Zero-width and format characters map to U+2B1A, including one beyond the BMP.
    QTest::newRow("zero width space") << 0x200Bu << 0x2B1Au;
    QTest::newRow("byte order mark") << 0xFEFFu << 0x2B1Au;
    QTest::newRow("tag space, beyond the BMP") << 0xE0020u << 0x2B1Au;
    // Shown as they are.
    QTest::newRow("letter") << 0x61u << 0x61u;
    QTest::newRow("hyphen-minus") << 0x2Du << 0x2Du;
    QTest::newRow("not sign") << 0xACu << 0xACu;
    // A picture character maps to itself, so for these characters a second pass of withStandIns
    // changes nothing.
    QTest::newRow("the open box itself") << 0x2423u << 0x2423u;
    QTest::newRow("the control picture itself") << 0x2400u << 0x2400u;
    QTest::newRow("Ogham space mark, drawn as a line") << 0x1680u << 0x1680u;
    QTest::newRow("Arabic number sign, a drawn format character") << 0x0600u << 0x0600u;
    QTest::newRow("emoji") << 0x1F600u << 0x1F600u;
    QTest::newRow("unassigned") << 0x0378u << 0x0378u;
}

void TestStandIn::characterStandsIn()
{
    QFETCH(uint, character);
    QFETCH(uint, standIn);
    QCOMPARE(uint(StandIn::standInFor(character)), standIn);
    // isInvisible must hold exactly when standInFor changes the character, so the two functions
    // have to stay consistent.
    QCOMPARE(StandIn::isInvisible(character), standIn != character);
}

void TestStandIn::textIsAllInvisible_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("invisible");

    // Empty text is not all invisible, since it holds no character at all.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("space") << QStringLiteral(" ") << true;
    QTest::newRow("spaces, tab, line break") << QStringLiteral("  \t\r\n\u00A0\u00AD") << true;
    QTest::newRow("zero width characters beyond the BMP") << QStringLiteral("\U000E0020\u200B") << true;
    QTest::newRow("a letter between spaces") << QStringLiteral(" a ") << false;
    QTest::newRow("a visible character last") << QStringLiteral("    .") << false;
    QTest::newRow("emoji") << QStringLiteral("\U0001F600") << false;
    // A lone surrogate counts as visible, so text holding one is never all invisible.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) << false;
    QTest::newRow("lone low surrogate after a space") << QStringLiteral(" ") + QChar(0xDE00) << false;
}

void TestStandIn::textIsAllInvisible()
{
    QFETCH(QString, text);
    QFETCH(bool, invisible);
    QCOMPARE(StandIn::isAllInvisible(text), invisible);
}

void TestStandIn::textWithStandIns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("spaces") << QStringLiteral("   ") << QStringLiteral("␣␣␣");
    // CR and LF are each replaced on their own and are not merged into one picture.
    QTest::newRow("CR LF, each its own picture") << QStringLiteral("\r\n") << QStringLiteral("␍␊");
    QTest::newRow("tab and no-break space") << QStringLiteral("\t\u00A0") << QStringLiteral("␉⍽");
    QTest::newRow("visible characters stay") << QStringLiteral("a b\u00ADc") << QStringLiteral("a␣b‐c");
    // The emoji stays and the tag space becomes ⬚, so surrogate pairs are read as one code point.
    QTest::newRow("beyond the BMP") << QStringLiteral("\U0001F600\U000E0020") << QStringLiteral("\U0001F600⬚");
    // The lone surrogate is copied unchanged, while the space after it is still replaced.
    QTest::newRow("lone surrogate stays")
        << QString(QChar(0xD83D)) + QChar(u' ') << QString(QChar(0xD83D)) + QStringLiteral("␣");
}

void TestStandIn::textWithStandIns()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(StandIn::withStandIns(text), shown);
}

QTEST_GUILESS_MAIN(TestStandIn)
#include "tst_stand_in.moc"
