// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/learned_words.h"

#include <QTest>

// Qt Test cases for LearnedWords, each private slot run by QTEST_MAIN; every case builds its own
// LearnedWords, so none depends on another.
class TestLearnedWords : public QObject
{
    Q_OBJECT

private slots:
    void countsWordsAndPairs();
    void readsBackWhatItWrote();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
    void forgetsTheRarestWhenFull();
};

void TestLearnedWords::countsWordsAndPairs()
{
    LearnedWords learned;
    learned.learn(QStringLiteral("Hallo"));
    // The second argument is the word written before: "Jorinde" is learnt three times, twice after
    // "Hallo" and once after "liebe", so its count is 3 and the pair from "Hallo" to "Jorinde" is
    // 2.
    learned.learn(QStringLiteral("Jorinde"), QStringLiteral("Hallo"));
    learned.learn(QStringLiteral("Jorinde"), QStringLiteral("liebe"));
    learned.learn(QStringLiteral("Jorinde"), QStringLiteral("Hallo"));
    // The empty string and a 65-letter word are both refused, and "liebe", given only as a
    // previous word, is not counted, so words() holds just "Hallo" and "Jorinde".
    learned.learn(QString());
    learned.learn(QString(65, u'x'));
    QCOMPARE(learned.count(QStringLiteral("Jorinde")), 3u);
    QCOMPARE(learned.count(QStringLiteral("Hallo")), 1u);
    // Words are kept as written: a name is no other word's capital.
    QCOMPARE(learned.count(QStringLiteral("jorinde")), 0u);
    // pairCount takes the earlier word first; the reversed order checked below finds nothing.
    QCOMPARE(learned.pairCount(QStringLiteral("Hallo"), QStringLiteral("Jorinde")), 2u);
    QCOMPARE(learned.pairCount(QStringLiteral("liebe"), QStringLiteral("Jorinde")), 1u);
    QCOMPARE(learned.pairCount(QStringLiteral("Jorinde"), QStringLiteral("Hallo")), 0u);
    // Nothing empty and nothing longer than a word.
    QCOMPARE(learned.words().size(), 2);
}

void TestLearnedWords::readsBackWhatItWrote()
{
    LearnedWords learned;
    // Umlauts, quotes, a backslash and a character outside the BMP check that toJson escapes what
    // fromJson must read back.
    for (const QString &word : {QStringLiteral("Grüße"), QStringLiteral("aus"), QStringLiteral("Köln"),
                                QStringLiteral("\"Zitat\""), QStringLiteral("a\\b"), QStringLiteral("\U0001F600")})
        learned.learn(word, QStringLiteral("aus"));
    learned.learn(QStringLiteral("aus"));
    QString why;
    const std::optional<LearnedWords> read = LearnedWords::fromJson(learned.toJson(), &why);
    // On refusal fromJson returns no value and writes its reason into why, which the failure
    // message shows.
    QVERIFY2(read, qPrintable(why));
    QVERIFY(*read == learned);
}

void TestLearnedWords::badFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("empty") << QByteArray();
    // The length is given so that the zero byte and the bytes after it stay in the array.
    QTest::newRow("garbage") << QByteArray("\x1f\x8b\x08\0 gzip?", 10);
    QTest::newRow("cut short") << QByteArray(R"({"tastenbrettWords": 1, "words": {"Hal)");
    QTest::newRow("another file") << QByteArray(R"({"tastenbrett": 1})");
    QTest::newRow("a newer version") << QByteArray(R"({"tastenbrettWords": 2, "words": {}})");
    // Counts must be numbers above zero: a quoted "3" and a 0 are both refused.
    QTest::newRow("a count of no number") << QByteArray(R"({"tastenbrettWords": 1, "words": {"a": "3"}})");
    QTest::newRow("a count of nought") << QByteArray(R"({"tastenbrettWords": 1, "words": {"a": 0}})");
    // Pairs need three entries with a text in the second place: ["a", 2] and ["a", 1, 2] both
    // fail.
    QTest::newRow("a pair of two") << QByteArray(R"({"tastenbrettWords": 1, "pairs": [["a", 2]]})");
    QTest::newRow("a pair's word no text") << QByteArray(R"({"tastenbrettWords": 1, "pairs": [["a", 1, 2]]})");
}

void TestLearnedWords::badFilesAreRefused()
{
    QFETCH(QByteArray, json);
    QString why;
    QVERIFY(!LearnedWords::fromJson(json, &why));
    QVERIFY(!why.isEmpty());
}

void TestLearnedWords::forgetsTheRarestWhenFull()
{
    LearnedWords learned;
    for (int time = 0; time < 5; ++time)
        learned.learn(QStringLiteral("oft"));
    learned.learn(QStringLiteral("zweimal"));
    learned.learn(QStringLiteral("zweimal"));
    // Stops once words() reaches MaxWords, with "oft" and "zweimal" among them, so the store is
    // exactly full before "neu".
    for (qsizetype index = 0; learned.words().size() <= LearnedWords::MaxWords - 1; ++index)
        learned.learn(QStringLiteral("w%1").arg(index));
    learned.learn(QStringLiteral("neu"));
    // Full: a tenth of the room is made, and what was written more often than once stays.
    QVERIFY(learned.words().size() <= LearnedWords::MaxWords - LearnedWords::MaxWords / 10 + 1);
    QCOMPARE(learned.count(QStringLiteral("oft")), 5u);
    QCOMPARE(learned.count(QStringLiteral("zweimal")), 2u);
}

QTEST_MAIN(TestLearnedWords)
#include "tst_learned_words.moc"
