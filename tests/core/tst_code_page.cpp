// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/code_page.h"

#include <QTest>

#include <unicode/ucnv.h>

#include <memory>

class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void decodesPublishedCodePoints_data();
    void decodesPublishedCodePoints();
    void knowsLeadBytesOfDoubleByteCodePages_data();
    void knowsLeadBytesOfDoubleByteCodePages();
    void tellsSingleByteCodePages_data();
    void tellsSingleByteCodePages();
    void windows1252TableDecodesAsIcu();
    void unknownCodePageFallsBackToWindows1252();
    void emptyInputGivesEmptyText();
};

void TestCodePage::decodesPublishedCodePoints_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    // Each row gives the code page as a number and the exact text that its bytes must decode to.
    QTest::newRow("1252 euro") << 1252 << QByteArray("\x80") << QStringLiteral("€");
    QTest::newRow("1252 umlauts") << 1252 << QByteArray("\xFC\xE4\xF6\xDF") << QStringLiteral("üäöß");
    QTest::newRow("1252 y diaeresis capital") << 1252 << QByteArray("\x9F") << QStringLiteral("Ÿ");
    // The five codes Windows-1252 leaves undefined decode to the C1 controls of the same number.
    QTest::newRow("1252 undefined 0x81 as C1") << 1252 << QByteArray("\x81") << QString(QChar(0x81));
    QTest::newRow("1252 undefined 0x8D as C1") << 1252 << QByteArray("\x8D") << QString(QChar(0x8D));
    QTest::newRow("1252 undefined 0x8F as C1") << 1252 << QByteArray("\x8F") << QString(QChar(0x8F));
    QTest::newRow("1252 undefined 0x90 as C1") << 1252 << QByteArray("\x90") << QString(QChar(0x90));
    QTest::newRow("1252 undefined 0x9D as C1") << 1252 << QByteArray("\x9D") << QString(QChar(0x9D));
    // The length of 4 must be given because the literal holds a NUL; without it QByteArray stops
    // at the first zero byte and only "a" would be decoded.
    QTest::newRow("1252 NUL and text around it") << 1252 << QByteArray("a\0\x80z", 4) << QStringLiteral("a\u0000€z");
    QTest::newRow("1251 cyrillic") << 1251 << QByteArray("\xCF\xF0\xE8") << QStringLiteral("При");
    QTest::newRow("1253 greek") << 1253 << QByteArray("\xE1\xE2") << QStringLiteral("αβ");
    // Each ideograph takes two bytes, a lead byte then a trail byte: 0x93 0xFA gives 日 and 0x96
    // 0x7B gives 本.
    QTest::newRow("932 shift-jis") << 932 << QByteArray("\x93\xFA\x96\x7B") << QStringLiteral("日本");
    QTest::newRow("936 gbk") << 936 << QByteArray("\xD6\xD0\xCE\xC4") << QStringLiteral("中文");
    QTest::newRow("949 korean") << 949 << QByteArray("\xC7\xD1") << QStringLiteral("한");
    QTest::newRow("950 big5") << 950 << QByteArray("\xA4\xA4") << QStringLiteral("中");
    QTest::newRow("10000 mac roman") << 10000 << QByteArray("\x8A") << QStringLiteral("ä");
    // A lead byte at the end with no trail byte after it becomes one U+FFFD, and the letter before
    // it is kept.
    QTest::newRow("932 lone lead byte") << 932 << QByteArray("A\x93") << QStringLiteral("A\uFFFD");
    // A byte with no mapping in the code page becomes U+FFFD instead of being dropped.
    QTest::newRow("1255 unmapped byte") << 1255 << QByteArray("\xFF") << QStringLiteral("\uFFFD");
}

void TestCodePage::decodesPublishedCodePoints()
{
    QFETCH(int, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    CodePage decoder(codePage);
    // isValid must hold for every listed code page, so a page that fails to open is reported here
    // rather than silently decoded as Windows-1252.
    QVERIFY(decoder.isValid());
    QCOMPARE(decoder.decode(bytes), expected);
}

void TestCodePage::knowsLeadBytesOfDoubleByteCodePages_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("lead");

    QTest::newRow("932 0x93") << 932 << 0x93 << true;
    // 0xB1 in code page 932 is a complete single-byte character, so it must not count as a lead
    // byte.
    QTest::newRow("932 half-width katakana 0xB1") << 932 << 0xB1 << false;
    QTest::newRow("936 0xD6") << 936 << 0xD6 << true;
    QTest::newRow("ascii in 936") << 936 << 0x41 << false;
    // A single-byte code page has no lead bytes, so even 0xE4 is refused.
    QTest::newRow("1252 0xE4") << 1252 << 0xE4 << false;
}

void TestCodePage::knowsLeadBytesOfDoubleByteCodePages()
{
    QFETCH(int, codePage);
    QFETCH(int, byte);
    QFETCH(bool, lead);
    // The int column is narrowed to unsigned char, the byte type the call is given here.
    QCOMPARE(CodePage(codePage).isLeadByte(static_cast<unsigned char>(byte)), lead);
}

void TestCodePage::tellsSingleByteCodePages_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<bool>("singleByte");

    QTest::newRow("1252 western") << 1252 << true;
    QTest::newRow("1251 cyrillic") << 1251 << true;
    QTest::newRow("874 thai") << 874 << true;
    QTest::newRow("10000 mac roman") << 10000 << true;
    QTest::newRow("932 shift-jis") << 932 << false;
    QTest::newRow("949 korean") << 949 << false;
    // UTF-8 is a valid code page that is not single-byte.
    QTest::newRow("65001 utf-8") << 65001 << false;
}

void TestCodePage::tellsSingleByteCodePages()
{
    QFETCH(int, codePage);
    QFETCH(bool, singleByte);
    const CodePage decoder(codePage);
    QVERIFY(decoder.isValid());
    QCOMPARE(decoder.isSingleByte(), singleByte);
}

// Windows-1252 is decoded from a table written at build time: it must say what ICU's converter says, byte by
// byte and for a run of all of them.
void TestCodePage::windows1252TableDecodesAsIcu()
{
    UErrorCode status = U_ZERO_ERROR;
    // Because ucnv_close is the deleter, the converter is closed on every way out of the test,
    // including the early return of a failed QVERIFY2.
    const std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open("windows-1252", &status), &ucnv_close);
    QVERIFY2(U_SUCCESS(status), u_errorName(status));
    auto icuDecode = [icu = converter.get()](const QByteArray &bytes) {
        // The buffer holds two UTF-16 units per input byte, which leaves room for this code page's
        // one unit per byte.
        QString result(bytes.size() * 2, Qt::Uninitialized);
        UErrorCode error = U_ZERO_ERROR;
        // The same converter serves all 257 calls, 256 single bytes and one run of all of them, so
        // its state is reset before each call.
        ucnv_resetToUnicode(icu);
        const int32_t length = ucnv_toUChars(icu, reinterpret_cast<UChar *>(result.data()), int32_t(result.size()),
                                             bytes.data(), int32_t(bytes.size()), &error);
        // On an ICU error the result is emptied, which then fails the size check of 1 below
        // instead of comparing stray data.
        result.truncate(U_SUCCESS(error) ? length : 0);
        return result;
    };

    CodePage windows1252(CodePage::Windows1252);
    QByteArray everyByte;
    // everyByte grows as each byte is checked, so the final comparison also covers all 256 bytes
    // decoded in a single run.
    for (int code = 0; code < 256; ++code) {
        const QByteArray byte(1, char(code));
        everyByte += byte;
        const QString expected = icuDecode(byte);
        QCOMPARE(expected.size(), 1);
        QCOMPARE(windows1252.decode(byte), expected);
    }
    QCOMPARE(windows1252.decode(everyByte), icuDecode(everyByte));
}

void TestCodePage::unknownCodePageFallsBackToWindows1252()
{
    // 99999 is a code page number the decoder does not know.
    CodePage decoder(99999);
    QVERIFY(!decoder.isValid());
    // The fallback shows in number(), which reports Windows-1252 rather than 99999.
    QCOMPARE(decoder.number(), CodePage::Windows1252);
    // Decoding still works with Windows-1252's mapping: 0x80 gives € and 0xE9 gives é.
    QCOMPARE(decoder.decode("\x80\xE9"), QStringLiteral("€é"));
}

void TestCodePage::emptyInputGivesEmptyText()
{
    // A default QByteArrayView has no data and a length of zero.
    QVERIFY(CodePage(1252).decode(QByteArrayView()).isEmpty());
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_code_page.moc"
