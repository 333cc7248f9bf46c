// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/character_names.h"
#include "core/code_page.h"
#include "core/unicode_name.h"

#include <QRegularExpression>
#include <QTest>

class TestCharacterNames : public QObject
{
    Q_OBJECT

private slots:
    // germanNames_data pairs each code point with the exact text CharacterNames::german must
    // return; an empty QString in the name column means german must give no name at all.
    void germanNames_data();
    void germanNames();
    void descriptions_data();
    void descriptions();
    void everyCharacterOfWindows1252IsDescribedInGerman();
    void namesAreSpokenWordsWithoutBracketsColonsOrQuotes();
};

void TestCharacterNames::germanNames_data()
{
    // The column is a plain uint, and germanNames turns it back into char32_t before the call, so
    // rows can mix character literals such as uint(',') with hex code points.
    QTest::addColumn<uint>("character");
    QTest::addColumn<QString>("name");

    // The names a German listener expects for the keys of the keyboard.
    QTest::newRow("comma") << uint(',') << QStringLiteral("Komma");
    QTest::newRow("full stop") << uint('.') << QStringLiteral("Punkt");
    QTest::newRow("hyphen-minus") << uint('-') << QStringLiteral("Bindestrich");
    QTest::newRow("plus") << uint('+') << QStringLiteral("Pluszeichen");
    QTest::newRow("number sign") << uint('#') << QStringLiteral("Raute");
    QTest::newRow("less-than") << uint('<') << QStringLiteral("Kleiner-als-Zeichen");
    QTest::newRow("euro") << 0x20ACu << QStringLiteral("Eurozeichen");
    // Names as CLDR 41 publishes them in common/annotations/de.xml.
    QTest::newRow("semicolon") << uint(';') << QStringLiteral("Semikolon");
    QTest::newRow("section sign") << 0xA7u << QStringLiteral("Paragraf");
    QTest::newRow("low double quote") << 0x201Eu << QStringLiteral("öffnendes doppeltes Anführungszeichen unten");
    // U+1F600 lies beyond U+FFFF, so this row fails unless the lookup is keyed by whole code
    // points rather than by 16-bit units.
    QTest::newRow("emoji beyond the BMP") << 0x1F600u << QStringLiteral("grinsendes Gesicht");
    // From annotationsDerived/de.xml.
    QTest::newRow("armenian dram, derived") << 0x058Fu << QStringLiteral("Armenischer Dram");
    // CLDR's brackets, colons and quotes in plain words.
    QTest::newRow("CLDR's bracket") << 0x1FAC0u << QStringLiteral("Herz, Organ");
    QTest::newRow("CLDR's colon") << 0x1F9D4u << QStringLiteral("Person, Bart");
    QTest::newRow("CLDR's quotes") << 0x267Fu << QStringLiteral("Symbol Rollstuhl");
    // The derived set goes through the same rewriting of punctuation as the main set, turning the
    // colon into a comma.
    QTest::newRow("CLDR's colon in a derived name") << 0x1F51Fu << QStringLiteral("Taste, 10");
    // Letters with accents, by letter and accents.
    QTest::newRow("y diaeresis") << 0xFFu << QStringLiteral("y mit Trema");
    // Capitals get "Großbuchstabe" in front of the letter, and small letters get no prefix, as the
    // y diaeresis row shows.
    QTest::newRow("capital y diaeresis") << 0x178u << QStringLiteral("Großbuchstabe Y mit Trema");
    QTest::newRow("e acute") << 0xE9u << QStringLiteral("e mit Akut");
    QTest::newRow("c cedilla") << 0xE7u << QStringLiteral("c mit Cedille");
    QTest::newRow("capital s caron") << 0x160u << QStringLiteral("Großbuchstabe S mit Hatschek");
    // Two accents are joined with "und": A plus ring plus acute gives "Großbuchstabe A mit Ring
    // und Akut".
    QTest::newRow("two accents") << 0x1FAu << QStringLiteral("Großbuchstabe A mit Ring und Akut");
    // Where CLDR 41 has none.
    QTest::newRow("opening parenthesis") << uint('(') << QStringLiteral("öffnende runde Klammer");
    QTest::newRow("sharp s") << 0xDFu << QStringLiteral("scharfes s");
    QTest::newRow("space") << uint(' ') << QStringLiteral("Leerzeichen");
    // Said as themselves, or not German at all.
    QTest::newRow("plain letter") << uint('q') << QString();
    QTest::newRow("capital letter") << uint('Q') << QString();
    QTest::newRow("digit") << uint('7') << QString();
    // This is a letter with an accent, yet german must not name it; describe then falls back to
    // its English Unicode name.
    QTest::newRow("cyrillic letter with accent") << 0x439u << QString();
    QTest::newRow("control character") << 0x01u << QString();
    QTest::newRow("unassigned") << 0x0378u << QString();
    // 0x110000 is one past the last Unicode code point, and german must still answer with an empty
    // name.
    QTest::newRow("beyond Unicode") << 0x110000u << QString();
}

void TestCharacterNames::germanNames()
{
    QFETCH(uint, character);
    QFETCH(QString, name);
    QCOMPARE(CharacterNames::german(char32_t(character)), name);
}

void TestCharacterNames::descriptions_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<QString>("description");

    // describe uses the German name first when german has one.
    QTest::newRow("German name") << uint(',') << QStringLiteral("Komma");
    QTest::newRow("letter") << uint('a') << QStringLiteral("a");
    QTest::newRow("capital letter") << uint('A') << QStringLiteral("Großbuchstabe A");
    QTest::newRow("digit") << uint('0') << QStringLiteral("0");
    // C0 and C1 controls alike are described as "Steuerzeichen".
    QTest::newRow("control character") << 0x1Bu << QStringLiteral("Steuerzeichen");
    QTest::newRow("C1 control") << 0x81u << QStringLiteral("Steuerzeichen");
    // With no German name, describe returns the Unicode name, which is all in capitals.
    QTest::newRow("English where there is no German name") << 0x439u << QStringLiteral("CYRILLIC SMALL LETTER SHORT I");
    QTest::newRow("stand-in for start of heading") << 0x2401u << QStringLiteral("SYMBOL FOR START OF HEADING");
    // A private use character has neither a German nor a Unicode name, so this is the only row
    // whose description is empty.
    QTest::newRow("no name at all") << 0xE000u << QString();
}

void TestCharacterNames::descriptions()
{
    QFETCH(uint, character);
    QFETCH(QString, description);
    QCOMPARE(CharacterNames::describe(char32_t(character)), description);
}

// Each of the 256 bytes is decoded through Windows-1252, and the one character it gives must have
// a non-empty description that is not all capitals, so no byte falls back to an English Unicode
// name.
void TestCharacterNames::everyCharacterOfWindows1252IsDescribedInGerman()
{
    CodePage windows1252(CodePage::Windows1252);
    for (int code = 0; code < 256; ++code) {
        const char byte = char(code);
        // toUcs4 counts code points rather than UTF-16 units, so the size check of 1 holds one
        // byte to one character.
        const QList<uint> characters = windows1252.decode(QByteArrayView(&byte, 1)).toUcs4();
        QCOMPARE(characters.size(), 1);
        const char32_t character = characters[0];
        const QString description = CharacterNames::describe(character);
        // On failure the message names the byte in hex.
        QVERIFY2(!description.isEmpty(), qPrintable(QString::number(code, 16)));
        // Unicode's English names are all capitals; a German description never is, but for one letter.
        if (description.size() > 1)
            QVERIFY2(description != description.toUpper(), qPrintable(description));
    }
}

void TestCharacterNames::namesAreSpokenWordsWithoutBracketsColonsOrQuotes()
{
    // A colon is refused only when a space follows it, so a bare colon is allowed; a bracket or
    // any of the listed quote marks is refused anywhere in the name.
    static const QRegularExpression unspoken(QStringLiteral("[()\\[\\]„“”«»]|: "));
    int named = 0;
    // The sweep covers U+0000 to U+1FFFF, which includes the emoji rows of germanNames_data.
    for (char32_t character = 0; character < 0x20000; ++character) {
        const QString name = CharacterNames::german(character);
        if (name.isEmpty())
            continue;
        ++named;
        QVERIFY2(!name.contains(unspoken), qPrintable(name));
        // simplified() trims the ends and collapses every run of whitespace to one space, so
        // equality rules out tabs, line breaks and doubled or outer spaces.
        QCOMPARE(name, name.simplified());
    }
    // CLDR names some 1700 characters on its own; letters with accents add hundreds more.
    QVERIFY2(named > 2000, qPrintable(QString::number(named)));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCharacterNames)
#include "tst_character_names.moc"
