// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/completer.h"
#include "core/words/document_words.h"
#include "core/words/mapped_word_table.h"
#include "core/words/word_table.h"
#include "core/words/word_table_builder.h"
#include "core/words/word_tokens.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>

namespace {

using Curve = WordTableBuilder::ZipfCurve;

/// Words of the text counted as often as a curve says for their rank among the spoken words.
const char *const Ranked[] = {"ich",   "du",     "wir",    "ihr",     "nicht", "doch", "schon",
                              "immer", "wieder", "gern",   "noch",    "jetzt", "hier", "dort",
                              "bald",  "heute",  "morgen", "gestern", "oben",  "unten"};

// std::llround rounds to the nearest whole number, halves away from zero, so 2.5 becomes 3; the
// checks compare table counts against these rounded values.
quint64 rounded(double count)
{
    return quint64(std::llround(count));
}

/// A builder whose text counts the ranked words as the curve says, each rank in its own paragraph, and whose
/// spoken words are those words in rank order.
void countAlongCurve(WordTableBuilder &builder, Curve curve)
{
    // Pre-incremented inside the call, so the first word has rank 1 and the twentieth rank 20.
    quint32 rank = 0;
    for (const char *word : Ranked) {
        // Each word is a paragraph of its own, weighted by its rounded curve count, so the text
        // counts it that often; with {1e5, 1.0} "ich" gets rounded(1e5 / (1 + Curve::Offset)).
        builder.addParagraph(QString::fromLatin1(word), quint32(rounded(curve.count(++rank))));
        // Added in the same loop, the spoken list is the ranked words in rank order, so each
        // word's text count matches its spoken rank.
        builder.addSpokenWord(QString::fromLatin1(word));
    }
}

quint32 frequencyOf(const WordTable &table, const char *word)
{
    // Looks the spelling up exactly as written and reads its stored frequency class.
    return table.frequency(table.find(QString::fromUtf8(word)));
}

} // namespace

// Qt Test cases for the spoken-word ranking of WordTableBuilder, the known-word bits of WordTable,
// the builder tool run as a process, and the built table used through the completer.
class TestSpokenWords : public QObject
{
    Q_OBJECT

private slots:
    void curveFitsTheTextCounts_data();
    void curveFitsTheTextCounts();
    void spokenWordsCountByRank();
    void spokenWordsTakeTheTextsSpelling_data();
    void spokenWordsTakeTheTextsSpelling();
    void curveWithoutText();
    void knownWords_data();
    void knownWords();
    void knownWordsPastTheEndBreakTheTable();
    void builderReadsTheSpokenList();
    void builderFailsWithoutTheList();
    void builtTableSpeaksEverydayGerman_data();
    void builtTableSpeaksEverydayGerman();
    void builtTableOffersNoStrangers_data();
    void builtTableOffersNoStrangers();
    void builtTableKnowsGermanWords_data();
    void builtTableKnowsGermanWords();
};

void TestSpokenWords::curveFitsTheTextCounts_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("exponent");
    // Each row is a curve the text is counted along; the fit must find its scale and exponent
    // again.
    QTest::newRow("Zipf's own") << 1e5 << 1.0;
    QTest::newRow("flatter") << 3e4 << 0.7;
    QTest::newRow("steeper") << 1e6 << 1.4;
}

void TestSpokenWords::curveFitsTheTextCounts()
{
    QFETCH(double, scale);
    QFETCH(double, exponent);
    WordTableBuilder builder;
    countAlongCurve(builder, {scale, exponent});
    // zipfCurve() is read after build(), which fits the curve to the text counts of the spoken
    // words.
    builder.build({});
    // The counts are rounded to whole numbers: the fit finds the curve to a fraction of a percent.
    QVERIFY2(std::abs(builder.zipfCurve().exponent - exponent) < 0.005,
             qPrintable(QString::number(builder.zipfCurve().exponent)));
    // Scale is checked as a ratio: within 1% of the row's value, so 1e6 may come back between
    // 990000 and 1010000.
    QVERIFY2(std::abs(builder.zipfCurve().scale / scale - 1) < 0.01,
             qPrintable(QString::number(builder.zipfCurve().scale)));
}

void TestSpokenWords::spokenWordsCountByRank()
{
    WordTableBuilder builder;
    countAlongCurve(builder, {1e5, 1.0});
    // Entries that are no word keep their ranks: "hallo" is the 24th.
    for (const char *entry : {"'s", "20", "mr."})
        builder.addSpokenWord(QString::fromUtf8(entry));
    builder.addSpokenWord(u"hallo");
    builder.addParagraph(u"selten selten selten");
    // The text counts "selten" three times and the spoken list puts it at rank 25, so both sources
    // add to it.
    builder.addSpokenWord(u"selten");
    const QByteArray bytes = builder.build({});
    const WordTable table(bytes);
    const Curve curve = builder.zipfCurve();
    using WordTableFormat::countClass;

    // Only the spoken list has "hallo": its rank's count alone.
    QCOMPARE(frequencyOf(table, "hallo"), countClass(rounded(curve.count(24))));
    // Both have "selten": its text count and its rank's count.
    QCOMPARE(frequencyOf(table, "selten"), countClass(3 + rounded(curve.count(25))));
    // For "ich" both sources add: its text count from the weighted paragraph and its rank-1 count.
    QCOMPARE(frequencyOf(table, "ich"), countClass(rounded(1e5 / (1 + Curve::Offset)) + rounded(curve.count(1))));
    // The entries "20" and "mr." leave no table word: neither "20" nor "mr" is found.
    QCOMPARE(table.find(u"20"), WordTable::NotFound);
    QCOMPARE(table.find(u"mr"), WordTable::NotFound);
    // 22 spoken words: the 20 ranked ones, "hallo" and "selten"; the three non-words are not
    // counted, and only "hallo" lacks a text count, so one is spoken-only.
    QCOMPARE(builder.spokenWords(), quint32(std::size(Ranked)) + 2);
    QCOMPARE(builder.spokenOnlyWords(), 1u);

    // Weighed twice, the spoken list counts twice.
    WordTableBuilder::Limits twice;
    // The same builder is built a second time with other limits; spokenWeight multiplies the rank
    // count, so "hallo" gets rounded(2 × count(24)).
    twice.spokenWeight = 2;
    const QByteArray heavier = builder.build(twice);
    QCOMPARE(frequencyOf(WordTable(heavier), "hallo"), countClass(rounded(2 * curve.count(24))));
}

void TestSpokenWords::spokenWordsTakeTheTextsSpelling_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    // Each spelling the table has, and its share of the spoken count in thousandths (0: not in the table).
    QTest::addColumn<QStringList>("spellings");
    // Shares are in thousandths, so 250 means a quarter of the spoken word's rank count goes to
    // that spelling.
    QTest::addColumn<QList<int>>("shares");

    QTest::newRow("a noun keeps its capital")
        << QStringList{"Mann"} << QString() << "mann" << QStringList{"Mann", "mann"} << QList<int>{1000, 0};
    QTest::newRow("small as listed") << QStringList{"hallo"} << QString() << "hallo" << QStringList{"hallo", "Hallo"}
                                     << QList<int>{1000, 0};
    QTest::newRow("both listed, shared as the text has them")
        << QStringList{"weg", "Weg"} << "er ist weg, der Weg ist weit, der Weg ist lang, kein Weg"
        << "weg" << QStringList{"weg", "Weg"} << QList<int>{250, 750};
    QTest::newRow("both listed, neither in the text: halves")
        << QStringList{"weg", "Weg"} << QString() << "weg" << QStringList{"weg", "Weg"} << QList<int>{500, 500};
    QTest::newRow("a capital opening sentences is the spoken small word")
        << QStringList{} << "Hey. Hey, du da."
        << "hey" << QStringList{"hey", "Hey"} << QList<int>{1000, 0};
    QTest::newRow("a name only the text has keeps its capital")
        << QStringList{} << "mit Gonzales und mit Gonzales"
        << "gonzales" << QStringList{"Gonzales", "gonzales"} << QList<int>{1000, 0};
    QTest::newRow("a broken spelling only the list has stays out")
        << QStringList{} << QString() << QString::fromUtf8("weiû") << QStringList{QString::fromUtf8("weiû")}
        << QList<int>{0};
    QTest::newRow("a foreign word the word list has joins")
        << QStringList{QString::fromUtf8("Señor")} << QString() << QString::fromUtf8("señor")
        << QStringList{QString::fromUtf8("Señor")} << QList<int>{1000};
}

void TestSpokenWords::spokenWordsTakeTheTextsSpelling()
{
    QFETCH(QStringList, listed);
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QFETCH(QStringList, spellings);
    QFETCH(QList<int>, shares);
    // Ten words ahead of it, so that its rank's count is far above the text's few.
    WordTableBuilder builder;
    countAlongCurve(builder, {1e6, 1.0});
    for (const QString &word : std::as_const(listed))
        builder.addListedWord(word);
    builder.addParagraph(text);
    builder.addSpokenWord(spoken);
    WordTableBuilder::Limits limits;
    // A single occurrence in the text is enough for a word to enter the table, so rare text
    // spellings are kept.
    limits.minimumCorpusCount = 1;
    const QByteArray bytes = builder.build(limits);
    const WordTable table(bytes);
    // Rank 21: the spoken word is added after all 20 ranked words.
    const double count = builder.zipfCurve().count(quint32(std::size(Ranked)) + 1);
    for (qsizetype index = 0; index < spellings.size(); ++index) {
        const quint32 id = table.find(spellings[index]);
        // A share of 0 means the spelling must be absent; the remaining checks are skipped for it.
        if (shares[index] == 0) {
            QVERIFY2(id == WordTable::NotFound, qPrintable(spellings[index]));
            continue;
        }
        QVERIFY2(id != WordTable::NotFound, qPrintable(spellings[index]));
        // QString::count is case-sensitive here, so for "Weg" the row's text gives 3 and for "weg"
        // 1.
        const quint64 counted = quint64(text.count(spellings[index]));
        // The text's count, each sentence's opening word moved to the small spelling, and the share.
        const quint64 moved = spellings[index] == u"hey" ? quint64(text.count(QStringLiteral("Hey"))) : 0;
        QCOMPARE(table.frequency(id),
                 WordTableFormat::countClass(counted + moved + rounded(count * shares[index] / 1000.0)));
        // Every spelling that gets a share is also marked as known.
        QVERIFY(table.isKnown(id));
    }
}

void TestSpokenWords::curveWithoutText()
{
    // Nothing to fit the ranks to: a plain Zipf curve through the last word counted once.
    WordTableBuilder builder;
    for (const char *word : Ranked)
        builder.addSpokenWord(QString::fromLatin1(word));
    const QByteArray bytes = builder.build({});
    const WordTable table(bytes);
    QCOMPARE(builder.zipfCurve().exponent, 1.0);
    // The curve runs through the last rank, "unten" at 20, with a count of 1; with exponent 1 that
    // makes "ich" (20 + Offset) / (1 + Offset).
    QCOMPARE(frequencyOf(table, "unten"), WordTableFormat::countClass(1));
    QCOMPARE(frequencyOf(table, "ich"),
             WordTableFormat::countClass(rounded((std::size(Ranked) + Curve::Offset) / (1 + Curve::Offset))));
    // Rank 5 outweighs rank 7.
    QVERIFY(frequencyOf(table, "nicht") > frequencyOf(table, "schon"));
}

void TestSpokenWords::knownWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");
    // A word counts as known when the word list or the spoken list names it, the spoken one
    // possibly in another case; words only the text has are not.
    QTest::newRow("listed, never in the text") << "Hund" << true;
    QTest::newRow("listed and in the text") << "bellt" << true;
    QTest::newRow("spoken only") << "hallo" << true;
    QTest::newRow("a listed noun the spoken list names small") << "Mann" << true;
    QTest::newRow("the text's only, as the spoken list names it") << "Gonzales" << true;
    QTest::newRow("the text's only: a command") << "grep" << false;
    QTest::newRow("the text's only: an abbreviation") << "PDF" << false;
}

void TestSpokenWords::knownWords()
{
    QFETCH(QString, word);
    QFETCH(bool, known);
    WordTableBuilder builder;
    for (const char *listed : {"Hund", "bellt", "Mann"})
        builder.addListedWord(QString::fromLatin1(listed));
    // "grep" and "PDF" come only from this text, which is why they are in the table but not known.
    builder.addParagraph(u"der Hund bellt, grep sucht im PDF, Gonzales liest");
    for (const char *spoken : {"hallo", "mann", "gonzales"})
        builder.addSpokenWord(QString::fromLatin1(spoken));
    WordTableBuilder::Limits limits;
    // Each text word occurs once here, so the lowest threshold keeps them all findable.
    limits.minimumCorpusCount = 1;
    const QByteArray bytes = builder.build(limits);
    const WordTable table(bytes);
    const quint32 id = table.find(word);
    QVERIFY(id != WordTable::NotFound);
    QCOMPARE(table.isKnown(id), known);
    // Out of range is no word.
    QVERIFY(!table.isKnown(table.wordCount()));
}

void TestSpokenWords::knownWordsPastTheEndBreakTheTable()
{
    WordTableBuilder builder;
    countAlongCurve(builder, {1e3, 1.0});
    QByteArray bytes = builder.build({});
    // The untouched table must load, so the emptiness below comes only from the changed field.
    QVERIFY(!WordTable(bytes).isEmpty());
    // The known words' bits begin at the last byte: most of them would lie past the table.
    qToLittleEndian(quint32(bytes.size() - 1), bytes.data() + 8 + 4 * WordTableFormat::KnownOffset);
    const WordTable table(bytes);
    QVERIFY(table.isEmpty());
    // An empty table reports id 0 as not known either.
    QVERIFY(!table.isKnown(0));
}

void TestSpokenWords::builderReadsTheSpokenList()
{
    // The tool reads the list a word a line, most frequent first; a line that is no word keeps its rank.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto write = [&](const QString &name, const QByteArray &content) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    };
    write(QStringLiteral("words"), "Mann\nHund\ngehen\n");
    // Ranks 1 to 7 in file order; "'s" (3rd) and "20" (6th) are no words but keep their places, so
    // "hallo" is 5th and "tschüss" 7th.
    write(QStringLiteral("spoken"), QString::fromUtf8("ich\ndu\n's\nmann\nhallo\n20\ntschüss\n").toUtf8());
    // Enough text that neighbouring ranks count apart.
    write(QStringLiteral("page.html"), "<p>" + QByteArray("ich ").repeated(90) + QByteArray("du ").repeated(60) +
                                           "</p><p>Der Hund und " + QByteArray("der Mann ").repeated(25) +
                                           "gehen.</p>");
    const QString output = folder.filePath(QStringLiteral("table"));
    QProcess builder;
    // TASTENBRETT_WORD_MODEL_BUILDER is the tool's path, given by the build; the arguments are the
    // output file, then the word list, spoken list and HTML page.
    builder.start(QStringLiteral(TASTENBRETT_WORD_MODEL_BUILDER),
                  {output, QStringLiteral("--words"), folder.filePath(QStringLiteral("words")),
                   QStringLiteral("--spoken"), folder.filePath(QStringLiteral("spoken")), QStringLiteral("--html"),
                   folder.filePath(QStringLiteral("page.html"))});
    // waitForFinished waits at most 30 seconds by default and returns false if the tool runs
    // longer.
    QVERIFY(builder.waitForFinished());
    QCOMPARE(builder.exitCode(), 0);
    // Five spoken entries are table words (ich, du, mann as "Mann", hallo, tschüss); hallo and
    // tschüss appear in no other source.
    QVERIFY(builder.readAllStandardOutput().contains("spoken words: 5 words of the table, 2 of them only there"));

    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const WordTable table(bytes);
    QVERIFY(!table.isEmpty());
    for (const char *word : {"ich", "du", "Mann", "hallo", "tschüss"}) {
        const quint32 id = table.find(QString::fromUtf8(word));
        QVERIFY2(id != WordTable::NotFound, word);
        QVERIFY2(table.isKnown(id), word);
    }
    // The spoken "mann" is filed under the listed "Mann", so no small spelling exists.
    QCOMPARE(table.find(u"mann"), WordTable::NotFound);
    // The earlier rank counts more: "hallo" (5th) more than "tschüss" (7th), though the text has neither.
    QVERIFY(frequencyOf(table, "hallo") > frequencyOf(table, "tschüss"));
    // "und", only in the HTML, is not known.
    QVERIFY(!table.isKnown(table.find(u"und")));
}

void TestSpokenWords::builderFailsWithoutTheList()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess builder;
    builder.start(QStringLiteral(TASTENBRETT_WORD_MODEL_BUILDER),
                  {folder.filePath(QStringLiteral("table")), QStringLiteral("--spoken"),
                   folder.filePath(QStringLiteral("missing"))});
    QVERIFY(builder.waitForFinished());
    // A spoken list that cannot be read ends the tool with exit code 1 and leaves no output file.
    QCOMPARE(builder.exitCode(), 1);
    QVERIFY(builder.readAllStandardError().contains("cannot read"));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("table"))));
}

void TestSpokenWords::builtTableSpeaksEverydayGerman_data()
{
    QTest::addColumn<QString>("textBeforeCaret");
    QTest::addColumn<QString>("offered");
    // The manuals the text comes from open sentences with "Halten" and "Haltung", and write "oktal".
    QTest::newRow("a greeting opening a message") << "hal"
                                                  << "Hallo";
    // After a comma the letters "ok" must bring "okay".
    QTest::newRow("after a comma") << "ja, ok"
                                   << "okay";
}

void TestSpokenWords::builtTableSpeaksEverydayGerman()
{
    QFETCH(QString, textBeforeCaret);
    QFETCH(QString, offered);
    // TASTENBRETT_WORD_TABLE is the path of the built table; the completer works over it with an
    // empty document.
    const MappedWordTable mapped(QStringLiteral(TASTENBRETT_WORD_TABLE));
    QVERIFY2(!mapped.table().isEmpty(), "no word table at " TASTENBRETT_WORD_TABLE);
    const DocumentWords words(mapped.table());
    const Completer completer(words);
    const QStringList shown = completer.suggest(completionContext(textBeforeCaret, true), false);
    QVERIFY2(shown.contains(offered), qPrintable(shown.join(u", ")));
}

void TestSpokenWords::builtTableOffersNoStrangers_data()
{
    QTest::addColumn<QString>("textBeforeCaret");
    QTest::addColumn<QStringList>("strangers");
    // What the strip once offered from the manuals' words: English, abbreviations, glued tokens.
    QTest::newRow("htt") << "Siehe htt" << QStringList{"Https", "https"};
    QTest::newRow("ann") << "Die ann" << QStringList{"Announce", "announce"};
    QTest::newRow("uni") << "Eine uni" << QStringList{"Unit", "unit"};
    QTest::newRow("acc") << "Das acc" << QStringList{"Access", "access"};
    QTest::newRow("gig") << "Ein gig" << QStringList{"Gigabit", "gigabit"};
    QTest::newRow("x") << "Der x" << QStringList{"XDG", "XML", "XOPEN", "xscanimage"};
    QTest::newRow("hallo") << "Hallo" << QStringList{"HalloEM"};
}

void TestSpokenWords::builtTableOffersNoStrangers()
{
    QFETCH(QString, textBeforeCaret);
    QFETCH(QStringList, strangers);
    const MappedWordTable mapped(QStringLiteral(TASTENBRETT_WORD_TABLE));
    QVERIFY2(!mapped.table().isEmpty(), "no word table at " TASTENBRETT_WORD_TABLE);
    const DocumentWords words(mapped.table());
    const Completer completer(words);
    const QStringList shown = completer.suggest(completionContext(textBeforeCaret, true), false);
    for (const QString &stranger : std::as_const(strangers))
        QVERIFY2(!shown.contains(stranger), qPrintable(shown.join(u", ")));
}

void TestSpokenWords::builtTableKnowsGermanWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");
    QTest::newRow("in the word list") << "Haus" << true;
    QTest::newRow("in the spoken words") << "hallo" << true;
    // "grep" is in the table, from the manuals' text, but not known.
    QTest::newRow("a command of the manuals") << "grep" << false;
}

void TestSpokenWords::builtTableKnowsGermanWords()
{
    QFETCH(QString, word);
    QFETCH(bool, known);
    const MappedWordTable mapped(QStringLiteral(TASTENBRETT_WORD_TABLE));
    const WordTable &table = mapped.table();
    QVERIFY2(!table.isEmpty(), "no word table at " TASTENBRETT_WORD_TABLE);
    const quint32 id = table.find(word);
    QVERIFY(id != WordTable::NotFound);
    QCOMPARE(table.isKnown(id), known);
}

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSpokenWords)
#include "tst_spoken_words.moc"
