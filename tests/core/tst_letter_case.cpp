// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/letter_case.h"

#include <QTest>

using LetterCase::ShiftLock;

class TestLetterCase : public QObject
{
    Q_OBJECT

private slots:
    void shiftLockFor_data();
    void shiftLockFor();
    void loneCapitals_data();
    void loneCapitals();
};

void TestLetterCase::shiftLockFor_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<ShiftLock>("lock");

    // The rows follow one pattern: a small letter with a one-for-one capital gives Off, a capital
    // gives On, and anything that Shift leaves unchanged, or maps other than one for one, gives
    // Either.
    QTest::newRow("a") << uint('a') << ShiftLock::Off;
    QTest::newRow("A") << uint('A') << ShiftLock::On;
    QTest::newRow("ü") << 0xFCu << ShiftLock::Off;
    QTest::newRow("Ü") << 0xDCu << ShiftLock::On;
    // ÿ must give Off even though its capital is U+0178, so the case mapping has to reach beyond
    // Latin-1.
    QTest::newRow("ÿ, whose capital lies outside Latin-1") << 0xFFu << ShiftLock::Off;
    QTest::newRow("Ÿ") << 0x178u << ShiftLock::On;
    // Shift leaves a key labelled ß as ß (its capital is "SS" or ẞ, neither one for one), and ẞ as ẞ.
    QTest::newRow("ß") << 0xDFu << ShiftLock::Either;
    QTest::newRow("capital sharp s") << 0x1E9Eu << ShiftLock::Either;
    // µ uppercases to Greek Μ, whose lowercase is μ rather than µ; the mapping does not come back
    // to µ, so the answer is Either.
    QTest::newRow("micro sign, whose capital is the Greek Mu") << 0xB5u << ShiftLock::Either;
    QTest::newRow("Greek mu") << 0x3BCu << ShiftLock::Off;
    QTest::newRow("Greek capital Mu") << 0x39Cu << ShiftLock::On;
    // ς uppercases to Σ, whose lowercase is σ, so final sigma gives Either.
    QTest::newRow("final sigma") << 0x3C2u << ShiftLock::Either;
    QTest::newRow("fi ligature") << 0xFB01u << ShiftLock::Either;
    // ı uppercases to I, whose lowercase is i, so dotless i does not come back either.
    QTest::newRow("dotless i") << 0x131u << ShiftLock::Either;
    QTest::newRow("I with dot above") << 0x130u << ShiftLock::Either;
    // The Kelvin sign lowercases to k, whose capital is K rather than the Kelvin sign.
    QTest::newRow("Kelvin sign") << 0x212Au << ShiftLock::Either;
    // A titlecase letter is neither small nor capital, so it gives Either.
    QTest::newRow("titlecase Dz") << 0x1C5u << ShiftLock::Either;
    QTest::newRow("feminine ordinal") << 0xAAu << ShiftLock::Either;
    QTest::newRow("digit") << uint('7') << ShiftLock::Either;
    QTest::newRow("comma") << uint(',') << ShiftLock::Either;
    QTest::newRow("space") << uint(' ') << ShiftLock::Either;
    QTest::newRow("euro") << 0x20ACu << ShiftLock::Either;
    QTest::newRow("combining diaeresis") << 0x308u << ShiftLock::Either;
    QTest::newRow("combining ypogegrammeni, whose capital is Iota") << 0x345u << ShiftLock::Either;
    // The Deseret rows check that whole code points beyond U+FFFF are looked up, not single UTF-16
    // units.
    QTest::newRow("Deseret small letter beyond the basic plane") << 0x10428u << ShiftLock::Off;
    QTest::newRow("Deseret capital") << 0x10400u << ShiftLock::On;
    QTest::newRow("emoji") << 0x1F600u << ShiftLock::Either;
    // A lone surrogate is no letter, and it gives Either.
    QTest::newRow("lone surrogate") << 0xD800u << ShiftLock::Either;
}

void TestLetterCase::shiftLockFor()
{
    QFETCH(uint, character);
    // QTEST compares the result with the "lock" column of the current row.
    QTEST(LetterCase::shiftLockFor(char32_t(character)), "lock");
}

void TestLetterCase::loneCapitals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("capital");

    QTest::newRow("M") << QStringLiteral("M") << true;
    QTest::newRow("m") << QStringLiteral("m") << false;
    QTest::newRow("Ü") << QStringLiteral("Ü") << true;
    QTest::newRow("É") << QStringLiteral("É") << true;
    QTest::newRow("ß") << QStringLiteral("ß") << false;
    QTest::newRow("capital sharp s") << QStringLiteral("ẞ") << true;
    QTest::newRow("Greek capital Mu") << QStringLiteral("Μ") << true;
    QTest::newRow("micro sign") << QStringLiteral("µ") << false;
    // isLoneCapital counts titlecase ǅ as a capital, even though shiftLockFor gives Either for it.
    QTest::newRow("titlecase Dz") << QStringLiteral("ǅ") << true;
    // U+10400 takes two UTF-16 units but is one character, so it still counts as a lone capital.
    QTest::newRow("Deseret capital beyond the basic plane") << QStringLiteral("\U00010400") << true;
    QTest::newRow("digit") << QStringLiteral("1") << false;
    QTest::newRow("plus") << QStringLiteral("+") << false;
    // Two capitals are not a lone capital, nor is a capital followed by a space.
    QTest::newRow("word in capitals") << QStringLiteral("AB") << false;
    QTest::newRow("capital and space") << QStringLiteral("A ") << false;
    QTest::newRow("empty") << QString() << false;
    // A lone surrogate is not a capital.
    QTest::newRow("lone surrogate") << QString(QChar(0xD801)) << false;
}

void TestLetterCase::loneCapitals()
{
    QFETCH(QString, text);
    QTEST(LetterCase::isLoneCapital(text), "capital");
}

QTEST_GUILESS_MAIN(TestLetterCase)
#include "tst_letter_case.moc"
