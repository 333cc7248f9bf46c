// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/kept_settings.h"

#include <QTest>

namespace {

// KeyCount is passed to fromJson as the most labels a file may hold; the "more labels than keys"
// row writes one label more than this.
constexpr int KeyCount = 51;

// everythingSet fills every field the test sets, so the round trip through toJson and fromJson
// fails if any of them is lost.
KeptSettings everythingSet()
{
    KeptSettings settings;
    for (int index = 0; index < KeyCount; ++index)
        settings.keyWindow.labels << QStringLiteral("k%1").arg(index);
    // This label mixes characters that JSON must escape (backslashes, quotes, a newline, a tab)
    // with non-ASCII text and a character beyond the BMP.
    settings.keyWindow.labels[3] = QStringLiteral("{\\rtf1 {\\b \\u8364?}}\n\"quoted\"\t\u00df\U0001F600");
    // An empty label must come back as an empty string in the same place in the list.
    settings.keyWindow.labels[4] = QString();
    settings.keyWindow.shiftLock = true;
    settings.keyWindow.fontFamily = QStringLiteral("DejaVu Serif");
    settings.keyWindow.fontPointSize = 13.5;
    settings.keyWindow.suggestions = true;
    settings.keyWindow.dwell = true;
    settings.keyWindow.scanning = true;
    settings.keyWindow.waitTimeMs = 2250;
    // A negative x coordinate must survive the round trip.
    settings.keyWindowPlace = WindowPlace{{-1200, 40}, {589, 237}};
    settings.editorPlace = WindowPlace{{300, 2000}, {800, 600}};
    settings.caret = 123456;
    return settings;
}

} // namespace

class TestKeptSettings : public QObject
{
    Q_OBJECT

private slots:
    void everythingReadsBack();
    void whatIsMissingIsAsDesigned();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
};

void TestKeptSettings::everythingReadsBack()
{
    const KeptSettings settings = everythingSet();
    QString why;
    // fromJson returns no value when it refuses a file and writes the reason into why.
    const std::optional<KeptSettings> read = KeptSettings::fromJson(settings.toJson(), KeyCount, &why);
    QVERIFY2(read, qPrintable(why));
    // The check relies on operator== comparing every field of KeptSettings.
    QVERIFY(*read == settings);
}

void TestKeptSettings::whatIsMissingIsAsDesigned()
{
    // Only the version marker and the labels are given, so every other field must come back as in
    // a default KeptSettings; a null pointer for the reason is accepted.
    const std::optional<KeptSettings> read =
        KeptSettings::fromJson(R"({"tastenbrett": 1, "keyWindow": {"labels": ["a"]}})", KeyCount, nullptr);
    QVERIFY(read);
    KeptSettings expected;
    expected.keyWindow.labels = QStringList{QStringLiteral("a")};
    QVERIFY(*read == expected);
}

void TestKeptSettings::badFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
    // Dropping the last 30 bytes leaves JSON that no longer parses.
    QTest::newRow("cut short") << everythingSet().toJson().chopped(30);
    QTest::newRow("an array") << QByteArray("[1, 2]");
    QTest::newRow("another program's JSON") << QByteArray(R"({"name": "x"})");
    // A version marker of 2 is refused, just as a file with no marker is.
    QTest::newRow("a newer version") << QByteArray(R"({"tastenbrett": 2, "keyWindow": {"labels": []}})");
    QTest::newRow("no key window") << QByteArray(R"({"tastenbrett": 1})");
    QTest::newRow("labels no list") << QByteArray(R"({"tastenbrett": 1, "keyWindow": {"labels": "a"}})");
    QTest::newRow("a label no text") << QByteArray(R"({"tastenbrett": 1, "keyWindow": {"labels": [null]}})");
    // tooMany holds KeyCount + 1 = 52 labels: 51 repeated "a", entries plus a final "a" that
    // closes the array.
    const QByteArray tooMany = "[" + QByteArray("\"a\",").repeated(KeyCount) + "\"a\"]";
    QTest::newRow("more labels than keys")
        << QByteArray(R"({"tastenbrett": 1, "keyWindow": {"labels": )" + tooMany + "}}");
    QTest::newRow("a switch no truth value")
        << QByteArray(R"({"tastenbrett": 1, "keyWindow": {"labels": [], "dwell": "yes"}})");
    // 1.5 is a number but not a whole one, so it is refused.
    QTest::newRow("a wait time no whole number")
        << QByteArray(R"({"tastenbrett": 1, "keyWindow": {"labels": [], "waitTimeMs": 1.5}})");
    QTest::newRow("a font without a family")
        << QByteArray(R"({"tastenbrett": 1, "keyWindow": {"labels": [], "font": {"pointSize": 12}}})");
    // A font of size 0 is refused even when it has a family.
    QTest::newRow("a font of no size") << QByteArray(
        R"({"tastenbrett": 1, "keyWindow": {"labels": [], "font": {"family": "A", "pointSize": 0}}})");
    QTest::newRow("a place without a size")
        << QByteArray(R"({"tastenbrett": 1, "keyWindow": {"labels": []}, "editorPlace": {"x": 1, "y": 2}})");
    // 1e300 lies far outside any int coordinate.
    QTest::newRow("a place beyond any screen") << QByteArray(
        R"({"tastenbrett": 1, "keyWindow": {"labels": []}, "editorPlace": {"x": 1e300, "y": 2, "width": 3, "height": 4}})");
    QTest::newRow("a caret before the start")
        << QByteArray(R"({"tastenbrett": 1, "keyWindow": {"labels": []}, "caret": -1})");
}

void TestKeptSettings::badFilesAreRefused()
{
    QFETCH(QByteArray, json);
    QString why;
    // Every row must be refused, and a reason must be given each time.
    QVERIFY(!KeptSettings::fromJson(json, KeyCount, &why));
    // The person is told why.
    QVERIFY(!why.isEmpty());
}

QTEST_MAIN(TestKeptSettings)
#include "tst_kept_settings.moc"
