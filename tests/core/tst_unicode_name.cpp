// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/unicode_name.h"

#include <QTest>

class TestUnicodeName : public QObject
{
    Q_OBJECT

private slots:
    void namesAsPublished_data();
    void namesAsPublished();
};

// Each row pairs a code point with the exact name unicodeName must return, an empty QString
// meaning no name.
void TestUnicodeName::namesAsPublished_data()
{
    // Names as the Unicode Character Database publishes them in UnicodeData.txt.
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<QString>("name");

    QTest::newRow("e acute") << 0xE9u << QStringLiteral("LATIN SMALL LETTER E WITH ACUTE");
    QTest::newRow("capital u diaeresis") << 0xDCu << QStringLiteral("LATIN CAPITAL LETTER U WITH DIAERESIS");
    QTest::newRow("sharp s") << 0xDFu << QStringLiteral("LATIN SMALL LETTER SHARP S");
    QTest::newRow("euro") << 0x20ACu << QStringLiteral("EURO SIGN");
    QTest::newRow("capital y diaeresis, 0x9F in Windows-1252")
        << 0x178u << QStringLiteral("LATIN CAPITAL LETTER Y WITH DIAERESIS");
    QTest::newRow("low double quote, 0x84 in Windows-1252") << 0x201Eu << QStringLiteral("DOUBLE LOW-9 QUOTATION MARK");
    QTest::newRow("space") << 0x20u << QStringLiteral("SPACE");
    QTest::newRow("no-break space") << 0xA0u << QStringLiteral("NO-BREAK SPACE");
    QTest::newRow("soft hyphen") << 0xADu << QStringLiteral("SOFT HYPHEN");
    QTest::newRow("micro sign") << 0xB5u << QStringLiteral("MICRO SIGN");
    // Controls have no name of their own in UnicodeData.txt, so unicodeName returns empty text for
    // them.
    QTest::newRow("tab, a control character, has no name") << 0x09u << QString();
    QTest::newRow("NUL") << 0x00u << QString();
    QTest::newRow("C1 control U+0081") << 0x81u << QString();
    // The Control Pictures themselves do have names.
    QTest::newRow("stand-in for NUL") << 0x2400u << QStringLiteral("SYMBOL FOR NULL");
    QTest::newRow("stand-in for DEL") << 0x2421u << QStringLiteral("SYMBOL FOR DELETE");
    QTest::newRow("replacement character") << 0xFFFDu << QStringLiteral("REPLACEMENT CHARACTER");
    QTest::newRow("return arrow") << 0x21B5u << QStringLiteral("DOWNWARDS ARROW WITH CORNER LEFTWARDS");
    QTest::newRow("outside the BMP") << 0x1F600u << QStringLiteral("GRINNING FACE");
    // CJK ideographs are named by their code point in hex: 4E2D gives "CJK UNIFIED
    // IDEOGRAPH-4E2D".
    QTest::newRow("CJK ideograph, named by rule") << 0x4E2Du << QStringLiteral("CJK UNIFIED IDEOGRAPH-4E2D");
    // Hangul syllables are named from the sounds of their parts: U+AC00, the first syllable, is G
    // plus A, giving "GA".
    QTest::newRow("Hangul syllable, named by rule") << 0xAC00u << QStringLiteral("HANGUL SYLLABLE GA");
    QTest::newRow("unassigned") << 0x0378u << QString();
    // Surrogates, private use characters and values past U+10FFFF all get empty text.
    QTest::newRow("surrogate") << 0xD800u << QString();
    QTest::newRow("private use") << 0xE000u << QString();
    QTest::newRow("beyond Unicode") << 0x110000u << QString();
}

void TestUnicodeName::namesAsPublished()
{
    QFETCH(uint, codePoint);
    QFETCH(QString, name);
    // The uint column is turned back into char32_t for the call.
    QCOMPARE(unicodeName(char32_t(codePoint)), name);
}

QTEST_GUILESS_MAIN(TestUnicodeName)
#include "tst_unicode_name.moc"
