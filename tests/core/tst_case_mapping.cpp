// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/case_mapping.h"
#include "core/code_page.h"

#include <QTest>

// Checks CaseMapping against pairs mapped in both directions and against every Windows-1252
// character.
class TestCaseMapping : public QObject
{
    Q_OBJECT

private slots:
    void mapsCharacters_data();
    void mapsCharacters();
    void keepsLengthAndRoundTripsOverTheWholeCodePage();
};

void TestCaseMapping::mapsCharacters_data()
{
    // Each row is a lower and an upper form that must map into each other both ways, so a
    // character without a partner, like ς, ı or the Kelvin sign, appears unchanged in both
    // columns.
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");

    QTest::newRow("ascii letters") << QStringLiteral("qwertz") << QStringLiteral("QWERTZ");
    QTest::newRow("umlauts") << QStringLiteral("üäö") << QStringLiteral("ÜÄÖ");
    QTest::newRow("symbols stay") << QStringLiteral("+#<,.-") << QStringLiteral("+#<,.-");
    QTest::newRow("y diaeresis") << QStringLiteral("ÿ") << QStringLiteral("Ÿ");
    QTest::newRow("s caron, oe, z caron") << QStringLiteral("šœž") << QStringLiteral("ŠŒŽ");
    // ß stays as it is in upper case, so the length is kept and toLower gives back the same word.
    QTest::newRow("sharp s keeps its length") << QStringLiteral("straße") << QStringLiteral("STRAßE");
    QTest::newRow("micro sign is no Greek letter") << QStringLiteral("5µm") << QStringLiteral("5µM");
    QTest::newRow("final sigma has no own capital") << QStringLiteral("ς") << QStringLiteral("ς");
    QTest::newRow("greek") << QStringLiteral("αβγ") << QStringLiteral("ΑΒΓ");
    // U+10428 and U+10400 are surrogate pairs, so the mapping must work on whole code points, not
    // on single UTF-16 units.
    QTest::newRow("deseret outside the BMP") << QStringLiteral("\U00010428") << QStringLiteral("\U00010400");
    QTest::newRow("emoji") << QStringLiteral("a😀") << QStringLiteral("A😀");
    // An unpaired surrogate passes through unchanged while the letters around it are mapped.
    QTest::newRow("lone surrogate kept") << QStringLiteral("a") + QChar(0xD800) + QLatin1Char('b')
                                         << QStringLiteral("A") + QChar(0xD800) + QLatin1Char('B');
    QTest::newRow("low surrogate first, high one last, kept")
        << QChar(0xDC00) + QStringLiteral("a") + QChar(0xD800) << QChar(0xDC00) + QStringLiteral("A") + QChar(0xD800);
    QTest::newRow("dotless i has no partner") << QStringLiteral("ıi") << QStringLiteral("ıI");
    QTest::newRow("kelvin sign has no partner") << QStringLiteral("\u212Ak") << QStringLiteral("\u212AK");
    QTest::newRow("cyrillic") << QStringLiteral("привет") << QStringLiteral("ПРИВЕТ");
    QTest::newRow("empty") << QString() << QString();
}

void TestCaseMapping::mapsCharacters()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    // Both directions are checked, so a row also fails if lower-casing the upper form does not
    // restore the lower one.
    QCOMPARE(CaseMapping::toUpper(lower), upper);
    QCOMPARE(CaseMapping::toLower(upper), lower);
}

void TestCaseMapping::keepsLengthAndRoundTripsOverTheWholeCodePage()
{
    CodePage windows1252(CodePage::Windows1252);
    // Each byte 0 to 255 is decoded as Windows-1252 into its character.
    for (int code = 0; code < 256; ++code) {
        const char byte = static_cast<char>(code);
        const QString character = windows1252.decode(QByteArrayView(&byte, 1));
        const QString upper = CaseMapping::toUpper(character);
        const QString lower = CaseMapping::toLower(character);
        // Size is counted in UTF-16 units; no character may grow, so ß must not become SS.
        QCOMPARE(upper.size(), character.size());
        QCOMPARE(lower.size(), character.size());
        // Whatever was changed comes back: lower → upper → lower, and upper → lower → upper.
        if (lower == character)
            QCOMPARE(CaseMapping::toLower(upper), character);
        // For 'A', upper is unchanged and lower is 'a', so toUpper('a') must give 'A' again; for
        // 'a' the check above needs toLower('A') to be 'a'.
        if (upper == character)
            QCOMPARE(CaseMapping::toUpper(lower), character);
    }
}

QTEST_GUILESS_MAIN(TestCaseMapping)
#include "tst_case_mapping.moc"
