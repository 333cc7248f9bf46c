// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/completer.h"
#include "core/words/document_words.h"
#include "core/words/typing_clicks.h"
#include "core/words/word_case.h"
#include "core/words/word_table.h"
#include "core/words/word_table_builder.h"
#include "core/words/word_tokens.h"
#include "support/fixture_word_table.h"

#include <QTest>

namespace {

// A small corpus: "die" is frequent, "Hund" and "Haus" are nouns, "Die" only opens sentences.
const char *const Corpus[] = {
    "Die Katze sieht den Hund. Die Katze sieht die Maus.",
    "Der Hund hat ein Haus, die Maus hat kein Haus.",
    "Die Hunde bellen, die Häuser stehen. Hier ist die Straße.",
    "Ein Hund und ein Haus und die Maus und die Maus.",
};
// The table's German words: those the tests expect it to offer.
const char *const WordList[] = {"Hund", "Hunde",   "Haus",  "Häuser", "Straße", "die",
                                "hier", "hundert", "Ärger", "ärgern", "Maus",   "hat"};

QByteArray fixtureTable(WordTableBuilder::Limits limits = {})
{
    WordTableBuilder builder;
    for (const char *word : WordList)
        builder.addListedWord(QString::fromUtf8(word));
    for (const char *paragraph : Corpus)
        builder.addParagraph(QString::fromUtf8(paragraph));
    limits.minimumCorpusCount = 2;
    limits.minimumPairCount = 1;
    return builder.build(limits);
}

QStringList spellings(const WordTable &table, std::pair<quint32, quint32> range)
{
    QStringList result;
    for (quint32 id = range.first; id < range.second; ++id)
        result << table.spelling(id);
    return result;
}

QStringList sorted(QStringList words)
{
    words.sort();
    return words;
}

CompletionContext typed(const QString &textBeforeCaret)
{
    return completionContext(textBeforeCaret, true);
}

/// A table of the listed words, and of every word of the corpus however rare.
QByteArray listedTable(std::initializer_list<const char *> listed, const QString &corpus = {})
{
    WordTableBuilder builder;
    for (const char *word : listed)
        builder.addListedWord(QString::fromUtf8(word));
    builder.addParagraph(corpus);
    WordTableBuilder::Limits limits;
    limits.minimumCorpusCount = 1;
    return builder.build(limits);
}

/// The completion over a table (the fixture's unless another is given) and a document of its own: where
/// the completion tests start.
struct Completing
{
    explicit Completing(QByteArray tableBytes = fixtureTable())
        : bytes(std::move(tableBytes))
    {}
    QByteArray bytes;
    WordTable table{bytes};
    DocumentWords words{table};
    Completer completer{words};
};

} // namespace

class TestWords : public QObject
{
    Q_OBJECT

private slots:
    void tableCountsTheCorpus();
    void prefixesMatchWithoutCase_data();
    void prefixesMatchWithoutCase();
    void followersAreCountedPairs();
    void weightedParagraphCountsSoOften();
    void brokenTableIsEmpty_data();
    void brokenTableIsEmpty();
    void contextBeforeCaret_data();
    void contextBeforeCaret();
    void caseRules_data();
    void caseRules();
    void typingClicksCountShift_data();
    void typingClicksCountShift();
    void documentWordsRankFirstAndForget();
    void wordBeingWrittenIsNotItsOwnSuggestion();
    void documentPairsPredictNextWord();
    void onlySavingWordsAreSuggested();
    void typedCapitalPrefersNouns();
    void compoundsCompleteTheNextPart_data();
    void compoundsCompleteTheNextPart();
    void afterSpaceTheDocumentsWordsFillTheRest();
    void passedOverWordsMakeRoom();
    void unknownLettersComeWithTheirCapital_data();
    void unknownLettersComeWithTheirCapital();
    void equallyFrequentShorterWordsFirst_data();
    void equallyFrequentShorterWordsFirst();
    void manyBlocksOfWords_data();
    void manyBlocksOfWords();
    void germanWordShape_data();
    void germanWordShape();
    void tableOffersOnlyGermanWords_data();
    void tableOffersOnlyGermanWords();
    void spellingsOfOneWordAreOfferedOnce_data();
    void spellingsOfOneWordAreOfferedOnce();
    void typedLettersComeLast_data();
    void typedLettersComeLast();
    void shownWordsKeepTheirPlaces_data();
    void shownWordsKeepTheirPlaces();
};

void TestWords::tableCountsTheCorpus()
{
    const QByteArray bytes = fixtureTable();
    const WordTable table(bytes);
    QVERIFY(!table.isEmpty());
    // "Die" opening a sentence counts as "die", which is known small; the listed "hundert" joins uncounted.
    QVERIFY(table.find(u"die") != WordTable::NotFound);
    QCOMPARE(table.find(u"Die"), WordTable::NotFound);
    // Counts are kept as one-byte classes.
    using WordTableFormat::countClass;
    QCOMPARE(table.frequency(table.find(u"die")), countClass(9));
    QCOMPARE(table.frequency(table.find(u"Hund")), countClass(3));
    QCOMPARE(table.frequency(table.find(u"hundert")), 0u);
    QVERIFY(table.isCapitalised(table.find(u"Hund")));
    QVERIFY(!table.isCapitalised(table.find(u"die")));
    // "Katze" occurs twice (enough for a corpus-only word), "Katzen" never, "bellen" once (too rare).
    QVERIFY(table.find(u"Katze") != WordTable::NotFound);
    QCOMPARE(table.find(u"bellen"), WordTable::NotFound);
    QCOMPARE(table.find(u"hund"), WordTable::NotFound);

    WordTableBuilder::Limits countedOnly;
    countedOnly.uncountedListedWords = false;
    const QByteArray smaller = fixtureTable(countedOnly);
    QCOMPARE(WordTable(smaller).find(u"hundert"), WordTable::NotFound);
}

void TestWords::prefixesMatchWithoutCase_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("small letters find nouns") << "hu" << QStringList{"Hund", "Hunde", "hundert"};
    QTest::newRow("capitals find small words") << "DI" << QStringList{"die"};
    QTest::newRow("umlaut as written") << "hä" << QStringList{"Häuser"};
    QTest::newRow("a is not ä") << "ha" << QStringList{"hat", "Haus"};
    QTest::newRow("capital umlaut") << "Är" << QStringList{"Ärger", "ärgern"};
    QTest::newRow("ß as written") << "straß" << QStringList{"Straße"};
    QTest::newRow("ss is not ß") << "strass" << QStringList{};
    QTest::newRow("nothing") << "xy" << QStringList{};
    QTest::newRow("beyond Latin-1") << "Ω" << QStringList{};
}

void TestWords::prefixesMatchWithoutCase()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, words);
    const QByteArray bytes = fixtureTable();
    const WordTable table(bytes);
    QStringList found = spellings(table, table.prefixRange(prefix));
    found.sort();
    words.sort();
    QCOMPARE(found, words);
}

void TestWords::followersAreCountedPairs()
{
    const QByteArray bytes = fixtureTable();
    const WordTable table(bytes);
    const auto followers = table.followers(table.find(u"die"), 8);
    QVERIFY(!followers.empty());
    QCOMPARE(table.spelling(followers.front().word), QLatin1String("Maus"));
    QCOMPARE(followers.front().count, WordTableFormat::countClass(4));
    // Sentences open with "die" (counted small), after a comma "die" twice.
    QCOMPARE(table.spelling(table.followers(table.contextId(WordTableFormat::SentenceStart), 1).front().word),
             QLatin1String("die"));
    QCOMPARE(table.spelling(table.followers(table.contextId(WordTableFormat::AfterComma), 1).front().word),
             QLatin1String("die"));
    QVERIFY(table.followers(table.find(u"hundert"), 8).empty());
}

void TestWords::weightedParagraphCountsSoOften()
{
    // Words and pairs of a paragraph with weight 3 count three times, enough for a word only the text has;
    // the same paragraph again still counts once.
    WordTableBuilder builder;
    builder.addParagraph(u"wir bellen laut", 3);
    builder.addParagraph(u"wir bellen laut", 3);
    builder.addParagraph(u"wir schweigen");
    WordTableBuilder::Limits limits;
    limits.minimumCorpusCount = 2;
    limits.minimumPairCount = 1;
    const QByteArray bytes = builder.build(limits);
    const WordTable table(bytes);
    using WordTableFormat::countClass;
    QCOMPARE(table.frequency(table.find(u"bellen")), countClass(3));
    QCOMPARE(table.frequency(table.find(u"wir")), countClass(4));
    QCOMPARE(table.find(u"schweigen"), WordTable::NotFound);
    const auto followers = table.followers(table.find(u"wir"), 8);
    QCOMPARE(followers.size(), size_t(1));
    QCOMPARE(table.spelling(followers.front().word), QLatin1String("bellen"));
    QCOMPARE(followers.front().count, countClass(3));
}

void TestWords::brokenTableIsEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = fixtureTable();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("wrong magic") << QByteArray("XXWORDS1").append(good.mid(8));
    QTest::newRow("cut short") << good.left(good.size() / 2);
    QByteArray offsets = good;
    offsets[8 + 4 * WordTableFormat::BlocksOffset + 3] = char(0x7F);
    QTest::newRow("words past the end") << offsets;
}

void TestWords::brokenTableIsEmpty()
{
    QFETCH(QByteArray, bytes);
    const WordTable table(bytes);
    QVERIFY(table.isEmpty());
    QCOMPARE(table.prefixRange(u"h").first, table.prefixRange(u"h").second);
    QCOMPARE(table.find(u"Hund"), WordTable::NotFound);
    QVERIFY(table.followers(0, 5).empty());
}

void TestWords::contextBeforeCaret_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("startsParagraph");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<bool>("afterSpace");

    using Link = WordToken::Link;
    QTest::newRow("document start") << "" << true << "" << int(Link::SentenceStart) << "" << true;
    QTest::newRow("letters at paragraph start") << "Hu" << true << "Hu" << int(Link::SentenceStart) << "" << true;
    QTest::newRow("after a word and a space") << "der Hu" << true << "Hu" << int(Link::FollowsWord) << "der" << true;
    QTest::newRow("space, no letters") << "der " << true << "" << int(Link::FollowsWord) << "der" << true;
    QTest::newRow("after a full stop") << "Ende. D" << true << "D" << int(Link::SentenceStart) << "" << true;
    QTest::newRow("after a question mark") << "Wer? " << true << "" << int(Link::SentenceStart) << "" << true;
    QTest::newRow("after a comma") << "Hund, d" << true << "d" << int(Link::AfterComma) << "" << true;
    QTest::newRow("after a hyphen") << "Veganismus-Ged" << true << "Ged" << int(Link::None) << "" << false;
    QTest::newRow("after a digit") << "20er" << true << "er" << int(Link::None) << "" << false;
    QTest::newRow("cut text, no word before")
        << "undsoweiter" << false << "undsoweiter" << int(Link::None) << "" << false;
}

void TestWords::contextBeforeCaret()
{
    QFETCH(QString, before);
    QFETCH(bool, startsParagraph);
    const CompletionContext context = completionContext(before, startsParagraph);
    QTEST(context.prefix, "prefix");
    QTEST(int(context.link), "link");
    QTEST(context.previousWord, "previous");
    QTEST(context.afterSpace, "afterSpace");
}

void TestWords::caseRules_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sentenceStart");
    QTest::addColumn<bool>("shiftLock");
    QTest::addColumn<QString>("written");

    QTest::newRow("noun from small letters") << "Hund"
                                             << "hu" << false << false << "Hund";
    QTest::newRow("small word stays small") << "die"
                                            << "d" << false << false << "die";
    QTest::newRow("sentence start") << "die"
                                    << "d" << true << false << "Die";
    QTest::newRow("typed capital kept") << "über"
                                        << "Ü" << false << true << "Über";
    QTest::newRow("one capital with Shift on") << "haus"
                                               << "H" << false << true << "Haus";
    QTest::newRow("two capitals with Shift on") << "Straße"
                                                << "ST" << false << true << "STRAßE";
    QTest::newRow("two capitals with Shift off") << "Straße"
                                                 << "ST" << false << false << "STraße";
    QTest::newRow("umlaut capitalised") << "ärger"
                                        << "" << true << false << "Ärger";
}

void TestWords::caseRules()
{
    QFETCH(QString, spelling);
    QFETCH(QString, typed);
    QFETCH(bool, sentenceStart);
    QFETCH(bool, shiftLock);
    QTEST(writtenAs(spelling, typed, sentenceStart, shiftLock), "written");
}

void TestWords::typingClicksCountShift_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shiftLock");
    QTest::addColumn<int>("clicks");

    QTest::newRow("small letters") << QStringLiteral("und ") << false << 4;
    QTest::newRow("Shift on before H, off before u") << QStringLiteral("Hund") << false << 6;
    QTest::newRow("the lock already on") << QStringLiteral("Hund") << true << 5;
    QTest::newRow("a word in capitals") << QStringLiteral("UND") << false << 4;
    // Shift leaves these as they are, so the lock stays as it is.
    QTest::newRow("ß with the lock on") << QStringLiteral("ß") << true << 1;
    QTest::newRow("capital sharp s with the lock off") << QStringLiteral("ẞ") << false << 1;
    QTest::newRow("micro sign with the lock on") << QStringLiteral("µ") << true << 1;
    QTest::newRow("STRAßE in capitals") << QStringLiteral("STRAßE") << false << 7;
    QTest::newRow("Deseret capital: one key, Shift on") << QStringLiteral("\U00010400") << false << 2;
}

void TestWords::typingClicksCountShift()
{
    QFETCH(QString, text);
    QFETCH(bool, shiftLock);
    QTEST(typingClicks(text, shiftLock), "clicks");
}

void TestWords::documentWordsRankFirstAndForget()
{
    Completing on;
    // By the table: "Hund" (3) before "Hunde", then the uncounted "hundert".
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("der hu")), false), (QStringList{"Hund", "Hunde", "hundert"}));

    // Written twice in the document, "hundert" comes first; a word the table lacks is learnt as written.
    const DocumentWords::Record first = on.words.add(u"hundert Hunderttausend hundert");
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("der hu")), false),
             (QStringList{"hundert", "Hunderttausend", "Hund", "Hunde"}));
    QCOMPARE(on.words.count(on.words.keyOf(u"hundert")), 2u);

    // A sentence-initial capital counts for the small word.
    const DocumentWords::Record second = on.words.add(u"Hier ist es.");
    QCOMPARE(on.words.count(on.table.find(u"hier")), 1u);
    // Of these, those first in a sentence are told apart.
    QCOMPARE(on.words.countInsideSentences(on.table.find(u"hier")), 0u);
    QCOMPARE(on.words.countInsideSentences(on.words.keyOf(u"hundert")), 1u);

    // Deleted text is forgotten.
    on.words.remove(first);
    on.words.remove(second);
    QCOMPARE(on.words.count(on.words.keyOf(u"hundert")), 0u);
    QCOMPARE(on.words.countInsideSentences(on.words.keyOf(u"hundert")), 0u);
    const DocumentWords::Record again = on.words.add(u"Hier und hier");
    QCOMPARE(on.words.countInsideSentences(on.table.find(u"hier")), 1u);
    on.words.remove(again);
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("der hu")), false), (QStringList{"Hund", "Hunde", "hundert"}));
}

void TestWords::wordBeingWrittenIsNotItsOwnSuggestion()
{
    Completing on;
    // The document holds the paragraph being typed, its letters so far counted as a word: at a sentence
    // start they would come back first, capitalised, ahead of the table's "Hund".
    DocumentWords::Record record = on.words.add(u"Ende. hu");
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("Ende. hu")), false).value(0), QStringLiteral("Hund"));
    QVERIFY(!on.completer.suggest(typed(QStringLiteral("Ende. hu")), false).contains(QStringLiteral("Hu")));
    on.words.remove(record);
    // Written once before, the same letters are the document's word and come first.
    record = on.words.add(u"Ende hu. hu");
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("Ende hu. hu")), false).value(0), QStringLiteral("Hu"));
    on.words.remove(record);
    // Only the letters as typed count one less, not another spelling of them: the document's "QUOKKA"
    // stays a suggestion while "quokka" is written.
    record = on.words.add(u"QUOKKA sagt quokka");
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("QUOKKA sagt quokka")), false),
             QStringList{QStringLiteral("QUOKKA")});
    on.words.remove(record);
}

void TestWords::documentPairsPredictNextWord()
{
    Completing on;
    // From the table: after "die", "Maus" first.
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("sieht die ")), false).value(0), QStringLiteral("Maus"));
    // The document's pair wins.
    const DocumentWords::Record record = on.words.add(u"die Straße und die Straße");
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("sieht die ")), false).value(0), QStringLiteral("Straße"));
    // At a sentence start the next word is capitalised; after a hyphen nothing is predicted.
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("Ende. ")), false).value(0), QStringLiteral("Die"));
    QVERIFY(on.completer.suggest(typed(QStringLiteral("Ende-")), false).isEmpty());
    on.words.remove(record);
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("sieht die ")), false).value(0), QStringLiteral("Maus"));
}

void TestWords::onlySavingWordsAreSuggested()
{
    Completing on;
    // "Hund" typed in full saves nothing: the space alone is one click, like the suggestion.
    QVERIFY(!on.completer.suggest(typed(QStringLiteral("der Hund")), false).contains(QStringLiteral("Hund")));
    // Typed small, the suggestion puts the noun's capital right, which typing cannot.
    QVERIFY(on.completer.suggest(typed(QStringLiteral("der hund")), false).contains(QStringLiteral("Hund")));
    QVERIFY(on.completer.suggest(typed(QStringLiteral("der hund")), false).size() <= Completer::MaxSuggestions);
}

void TestWords::typedCapitalPrefersNouns()
{
    Completing on;
    const DocumentWords::Record record = on.words.add(u"hat hat hat Haus");
    // Small: the document's frequent "hat" first; a capital inside a sentence: the noun first.
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("er ha")), false).value(0), QStringLiteral("hat"));
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("er H")), true).value(0), QStringLiteral("Haus"));
    on.words.remove(record);
}

void TestWords::compoundsCompleteTheNextPart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("a word and the next part begun") << "die angelsch"
                                                    << "Angelschnur";
    QTest::newRow("a joining s") << "die nahrungsm"
                                 << "Nahrungsmittel";
    QTest::newRow("an adjective and a noun") << "die grünfl"
                                             << "Grünfläche";
    QTest::newRow("the document's word as the next part") << "die angelrut"
                                                          << "Angelrute";
}

void TestWords::compoundsCompleteTheNextPart()
{
    QFETCH(QString, typed);
    QFETCH(QString, suggested);
    Completing on(listedTable({"Angel", "Schnur", "Nahrung", "Mittel", "grün", "Fläche", "Angelsport"}));
    const DocumentWords::Record record = on.words.add(u"Die Rute ist lang.");
    const Completer &completer = on.completer;
    QVERIFY2(completer.suggest(completionContext(typed, true), false).contains(suggested),
             qPrintable(completer.suggest(completionContext(typed, true), false).join(u',')));
    // A word that begins with the letters comes first: "Angelsport" before any compound of "Angel".
    QCOMPARE(completer.suggest(completionContext(QStringLiteral("die angels"), true), false).value(0),
             QStringLiteral("Angelsport"));
    // One letter past a word is as likely the word's own ending ("angeln"): no guess of a next part yet.
    QVERIFY(!completer.suggest(completionContext(QStringLiteral("die angeln"), true), false)
                 .contains(QStringLiteral("Angelnahrung")));
    // Too short a first part is no word of its own: no compound, only the letters with their capital.
    QCOMPARE(completer.suggest(completionContext(QStringLiteral("die grüf"), true), false),
             QStringList{QStringLiteral("Grüf")});
    on.words.remove(record);
}

void TestWords::afterSpaceTheDocumentsWordsFillTheRest()
{
    Completing on;
    const DocumentWords::Record record = on.words.add(u"Katze Katze Katze Maus Maus Tisch");
    // "Tisch" was never followed by anything: the document's frequent words fill the strip.
    const QStringList suggested = on.completer.suggest(typed(QStringLiteral("ein Tisch ")), false);
    QCOMPARE(suggested.mid(0, 2), (QStringList{"Katze", "Maus"}));
    // After a word nobody knows, the same.
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("ein Quokka ")), false).mid(0, 2),
             (QStringList{"Katze", "Maus"}));
    on.words.remove(record);
}

void TestWords::passedOverWordsMakeRoom()
{
    Completing on;
    const DocumentWords::Record record = on.words.add(u"Hafen Hafen Halle Halle Hamster Hand Harfe Hase Haube");
    // Words that tie may come in any order: the two written twice first, then three of those written once.
    const QStringList twice{"Hafen", "Halle"};
    const QStringList once{"Hamster", "Hand", "Harfe", "Hase", "Haube"};
    const QStringList shown = on.completer.suggest(typed(QStringLiteral("der h")), false);
    QCOMPARE(shown.size(), Completer::MaxSuggestions);
    QCOMPARE(sorted(shown.mid(0, 2)), twice);
    for (const QString &word : shown.mid(2))
        QVERIFY2(once.contains(word), qPrintable(shown.join(u',')));
    // Typed on past them, the person wanted none of them: the next ones take their places, the two written
    // once not shown yet and the table's, and one passed over comes back last, of those written twice.
    QStringList notShown = once;
    for (const QString &word : shown)
        notShown.removeOne(word);
    const QStringList next = on.completer.suggest(typed(QStringLiteral("der ha")), false, shown);
    QCOMPARE(next.size(), Completer::MaxSuggestions);
    QCOMPARE(sorted(next.mid(0, 4)), sorted(notShown + QStringList{"Haus", "hat"}));
    QVERIFY2(twice.contains(next.last()), qPrintable(next.join(u',')));
    // Where nothing else is left, they come back; a word not passed over keeps its place.
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("der haf")), false, shown), (QStringList{"Hafen"}));
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("der hau")), false, {"Haus"}), (QStringList{"Haube", "Haus"}));
    // Only the word as it was shown was passed over: written otherwise, it may be the one wanted.
    QCOMPARE(on.completer.suggest(typed(QStringLiteral("der hu")), false, {"HUND", "Hundert"}),
             (QStringList{"Hund", "Hunde", "hundert"}));
    on.words.remove(record);
}

void TestWords::unknownLettersComeWithTheirCapital_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QStringList>("suggested");
    QTest::newRow("a name nobody knows") << "der quokka" << QStringList{"Quokka"};
    QTest::newRow("at a sentence start") << "Ende. quo" << QStringList{"Quo"};
    QTest::newRow("typed with its capital: nothing to save") << "der Quokka" << QStringList{};
    QTest::newRow("letters that begin a known word") << "ein hau" << QStringList{"Haus"};
    QTest::newRow("letters that begin a word of the document") << "ein hundehü" << QStringList{"Hundehütte"};
}

void TestWords::unknownLettersComeWithTheirCapital()
{
    QFETCH(QString, letters);
    QFETCH(QStringList, suggested);
    Completing on;
    const DocumentWords::Record record = on.words.add(u"Hundehütte");
    QCOMPARE(on.completer.suggest(typed(letters), false), suggested);
    on.words.remove(record);
}

void TestWords::equallyFrequentShorterWordsFirst_data()
{
    QTest::addColumn<QString>("corpus");
    QTest::addColumn<QString>("first");
    QTest::newRow("none counted: the shortest") << ""
                                                << "gelb";
    QTest::newRow("equally counted: the shortest") << "gebirgskette gelb gedankenlos gehaltvoll"
                                                   << "gelb";
    QTest::newRow("counted more often: before shorter words") << "gedankenlos gedankenlos gelb"
                                                              << "gedankenlos";
}

void TestWords::equallyFrequentShorterWordsFirst()
{
    QFETCH(QString, corpus);
    QFETCH(QString, first);
    // Six words for five places, the shortest last in the alphabet: shorter words are the likelier.
    const Completing on(
        listedTable({"gebirgskette", "gedankenlos", "gefahrvoll", "gehaltvoll", "geldautomat", "gelb"}, corpus));
    const QStringList shown = on.completer.suggest(typed(QStringLiteral("es ist ge")), false);
    QCOMPARE(shown.size(), Completer::MaxSuggestions);
    QCOMPARE(shown.value(0), first);
}

void TestWords::manyBlocksOfWords_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("matches");
    QTest::addColumn<bool>("fromFirstWord");
    QTest::addColumn<bool>("toLastWord");
    // The words are "w<n mod 37>x<n>" for n below 700, every third with a capital W: the residues below 34
    // come 19 times, the others 18. Without case, "w0x0" sorts first and "w9x9" last.
    QTest::newRow("the residues 1 and 10 to 19, across blocks") << "w1" << 11 * 19 << false << false;
    QTest::newRow("one residue, in the other case") << "W36x" << 18 << false << false;
    QTest::newRow("a whole word and the longer ones it begins")
        << "w2x2" << 4 << false << false; // n = 2, 224, 261, 298
    QTest::newRow("the first word, in the other case") << "w0x0" << 1 << true << false;
    QTest::newRow("the last word, in the other case") << "w9x9" << 1 << false << true;
    QTest::newRow("every word") << "w" << 700 << true << true;
}

void TestWords::manyBlocksOfWords()
{
    QFETCH(QString, prefix);
    QFETCH(int, matches);
    QFETCH(bool, fromFirstWord);
    QFETCH(bool, toLastWord);
    // Hundreds of words in many front-coded blocks, in both cases: every prefix finds exactly the words
    // that begin with it, every word is found as written.
    WordTableBuilder builder;
    QStringList listed;
    for (int number = 0; number < 700; ++number) {
        QString word = QStringLiteral("w%1x%2").arg(number % 37).arg(number);
        if (number % 3 == 0)
            word[0] = u'W';
        listed << word;
        builder.addListedWord(word);
    }
    const QByteArray bytes = builder.build({});
    const WordTable table(bytes);
    QCOMPARE(table.wordCount(), quint32(listed.size()));

    QStringList expected;
    for (const QString &word : std::as_const(listed)) {
        if (word.startsWith(prefix, Qt::CaseInsensitive))
            expected << word;
    }
    QCOMPARE(expected.size(), matches);
    const auto range = table.prefixRange(prefix);
    QStringList found = spellings(table, range);
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
    // The ends of the table are where a search for a range goes wrong first.
    QCOMPARE(range.first == 0, fromFirstWord);
    QCOMPARE(range.second == table.wordCount(), toLastWord);

    for (const QString &word : std::as_const(listed))
        QCOMPARE(table.spelling(table.find(word)), word);
    // Found only as written.
    QCOMPARE(table.find(u"W1x1"), WordTable::NotFound);
}

void TestWords::germanWordShape_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("german");
    QTest::newRow("a small word") << "die" << true;
    QTest::newRow("a noun") << "Hund" << true;
    QTest::newRow("umlaut and ß") << "Ärgerstraße" << true;
    QTest::newRow("a single capital") << "A" << true;
    QTest::newRow("hyphenated compound") << "Max-Planck-Institut" << true;
    QTest::newRow("a capital after a hyphen") << "E-Mail" << true;
    QTest::newRow("abbreviation in capitals") << "XML" << false;
    QTest::newRow("two capitals") << "AG" << false;
    QTest::newRow("capital umlauts") << "ÄRGER" << false;
    QTest::newRow("capitals of a hyphenated part") << "XML-Datei" << false;
    QTest::newRow("a capital inside") << "xScanImage" << false;
    QTest::newRow("words glued together") << "HalloEM" << false;
    QTest::newRow("a digit") << "Haus2" << false;
    QTest::newRow("a digit first") << "2te" << false;
    QTest::newRow("no letter") << "" << false;
}

void TestWords::germanWordShape()
{
    QFETCH(QString, word);
    QTEST(hasGermanWordShape(word), "german");
}

void TestWords::tableOffersOnlyGermanWords_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("suggested");
    // The table has abbreviations, a program's name, a glued token and a word with a digit beside German
    // words; only the German ones come from it.
    QTest::newRow("beginning with x") << ""
                                      << "der x" << QStringList{"Xylophon"};
    QTest::newRow("a glued token and a digit") << ""
                                               << "ein hal" << QStringList{"Halle", "Hallo", "Halloween"};
    QTest::newRow("the person's own abbreviation") << "Die XML ist kurz."
                                                   << "der x" << QStringList{"XML", "Xylophon"};
    QTest::newRow("the person's own program") << "xScanImage startet."
                                              << "der xs" << QStringList{"xScanImage"};
    QTest::newRow("predicted after a word") << ""
                                            << "die " << QStringList{"Halle"};
    QTest::newRow("a compound's part in capitals: no compound") << ""
                                                                << "die hallemi" << QStringList{"Hallemi"};
    QTest::newRow("a compound's German part") << ""
                                              << "die halleme" << QStringList{"Hallemeise", "Halleme"};
}

void TestWords::tableOffersOnlyGermanWords()
{
    QFETCH(QString, document);
    QFETCH(QStringList, suggested);
    QFETCH(QString, before);
    // "die" is followed by "XML", "XDG" and "Halle" alike.
    Completing on(listedTable({"XML", "XDG", "XOPEN", "xScanImage", "HalloEM", "Haus2", "Xylophon", "Hallo",
                               "Halloween", "Halle", "MIDI", "Meise"},
                              QStringLiteral("die XML und die XML, die XDG und die XDG, die Halle und die Halle")));
    const DocumentWords::Record record = on.words.add(document);
    QCOMPARE(on.completer.suggest(typed(before), false), suggested);
    on.words.remove(record);
}

void TestWords::spellingsOfOneWordAreOfferedOnce_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("notOffered");
    QTest::newRow("inside a sentence: the small word") << ""
                                                       << "er fragt wa"
                                                       << "was"
                                                       << "Was";
    QTest::newRow("at a sentence start: its capital") << ""
                                                      << "Ende. wa"
                                                      << "Was"
                                                      << "was";
    QTest::newRow("a capital typed") << ""
                                     << "er fragt Wa"
                                     << "Was"
                                     << "was";
    QTest::newRow("the document's sentence starts do not capitalise it") << "Was nun? Was dann? Was noch?"
                                                                         << "er fragt wa"
                                                                         << "was"
                                                                         << "Was";
    QTest::newRow("inside a sentence the small one, however often capitalised") << ""
                                                                                << "sie sagt fe"
                                                                                << "ferner"
                                                                                << "Ferner";
    QTest::newRow("the person's noun inside sentences") << "Sie mag Essen und Essen."
                                                        << "gutes es"
                                                        << "Essen"
                                                        << "essen";
    QTest::newRow("the verb after wir") << ""
                                        << "wir es"
                                        << "essen"
                                        << "Essen";
    QTest::newRow("the noun after das") << ""
                                        << "das es"
                                        << "Essen"
                                        << "essen";
}

void TestWords::spellingsOfOneWordAreOfferedOnce()
{
    QFETCH(QString, document);
    QFETCH(QString, before);
    QFETCH(QString, offered);
    QFETCH(QString, notOffered);
    // "Was" and "Ferner" are counted capitalised after a quote, so the table has both spellings, "Ferner"
    // more often than "ferner"; "essen" follows "wir", "Essen" follows "das".
    Completing on(fixtureWordTable({"er fragt was, sie weiß was, er sagt was", "„Was ist das“", "„Ferner ist",
                                    "„Ferner war", "„Ferner auch", "es gibt ferner", "wir essen gern, wir essen viel",
                                    "das Essen ist gut, das Essen war gut"}));
    const DocumentWords::Record record = on.words.add(document);
    const QStringList suggested = on.completer.suggest(typed(before), false);
    QVERIFY2(suggested.contains(offered), qPrintable(suggested.join(u',')));
    QVERIFY2(!suggested.contains(notOffered), qPrintable(suggested.join(u',')));
    // Where both had a place, the word stands at the better one.
    if (!document.isEmpty())
        QCOMPARE(suggested.value(0), offered);
    on.words.remove(record);
}

void TestWords::typedLettersComeLast_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("suggested");
    QTest::newRow("two letters: too few") << "der qz" << QStringList{};
    QTest::newRow("three letters") << "der qzx" << QStringList{"Qzx"};
    QTest::newRow("two letters beyond the BMP") << "der q\U0001D4B6" << QStringList{};
    QTest::newRow("after the compounds") << "die angelschnu" << QStringList{"Angelschnur", "Angelschnu"};
    QTest::newRow("the last place kept from compounds")
        << "die angelsch" << QStringList{"Angelschnee", "Angelschnur", "Angelschnitt", "Angelschnabel", "Angelsch"};
    QTest::newRow("letters that begin a known word") << "die angels" << QStringList{"Angelsport"};
}

void TestWords::typedLettersComeLast()
{
    QFETCH(QString, before);
    Completing on(listedTable({"Angel", "Schnur", "Schnee", "Schnitt", "Schnabel", "Schnecke", "Angelsport"}));
    QTEST(on.completer.suggest(typed(before), false), "suggested");
}

void TestWords::shownWordsKeepTheirPlaces_data()
{
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("ranked");
    QTest::addColumn<bool>("lastAfterAll");
    QTest::addColumn<QStringList>("places");
    QTest::newRow("nothing shown: in their order")
        << QStringList{} << QStringList{"a", "b", "c"} << false << QStringList{"a", "b", "c"};
    QTest::newRow("a pair keeps its order") << QStringList{"Halloween", "Hallo"} << QStringList{"Hallo", "Halloween"}
                                            << false << QStringList{"Halloween", "Hallo"};
    QTest::newRow("new words fill the free places in order")
        << QStringList{"a", "b", "c", "d", "e"} << QStringList{"c", "f", "a", "g"} << false
        << QStringList{"a", "f", "c", "g"};
    QTest::newRow("as many new words as free places")
        << QStringList{"a", "b", "c", "d", "e"} << QStringList{"f", "g", "a", "h", "i"} << false
        << QStringList{"a", "f", "g", "h", "i"};
    QTest::newRow("a place left empty") << QStringList{"a", "b", "c"} << QStringList{"c"} << false
                                        << QStringList{"", "", "c"};
    QTest::newRow("an empty place taken")
        << QStringList{"", "b"} << QStringList{"b", "c"} << false << QStringList{"c", "b"};
    QTest::newRow("the letters after every word")
        << QStringList{"a", "b", "c"} << QStringList{"b", "Qzx"} << true << QStringList{"", "b", "Qzx"};
    QTest::newRow("no place after the words for the letters")
        << QStringList{"a", "b", "c", "d", "e"} << QStringList{"e", "Qzx"} << true << QStringList{"", "", "", "", "e"};
    QTest::newRow("the letters alone") << QStringList{"a", "b"} << QStringList{"Qzx"} << true << QStringList{"Qzx"};
}

void TestWords::shownWordsKeepTheirPlaces()
{
    QFETCH(QStringList, shown);
    QFETCH(QStringList, ranked);
    QFETCH(bool, lastAfterAll);
    QTEST(Completer::keepPlaces(shown, ranked, lastAfterAll), "places");
}

QTEST_GUILESS_MAIN(TestWords)
#include "tst_words.moc"
