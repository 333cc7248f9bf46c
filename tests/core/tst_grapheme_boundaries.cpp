// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/grapheme_boundaries.h"

#include <QTest>

class TestGraphemeBoundaries : public QObject
{
    Q_OBJECT

private slots:
    void boundariesOfCharactersAsSeen_data();
    void boundariesOfCharactersAsSeen();
};

void TestGraphemeBoundaries::boundariesOfCharactersAsSeen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qsizetype>>("boundaries");

    using B = QList<qsizetype>;
    // Boundaries are positions in UTF-16 units and always include 0 and the text's length.
    QTest::newRow("letters") << QStringLiteral("qwe") << B{0, 1, 2, 3};
    QTest::newRow("combining accent") << QStringLiteral("ae\u0301b") << B{0, 1, 3, 4};
    QTest::newRow("surrogate pair") << QStringLiteral("a𐐀b") << B{0, 1, 3, 4};
    // 👍 and the skin tone each take two UTF-16 units, so "a👍🏽" is 5 units long and holds a single
    // cluster from 1 to 5.
    QTest::newRow("emoji with a skin tone") << QStringLiteral("a👍🏽") << B{0, 1, 5};
    QTest::newRow("family joined by ZWJ") << QStringLiteral("a👩\u200D👩\u200D👧") << B{0, 1, 9};
    // Each regional indicator takes two units, so each flag spans 4 units and the two flags split
    // at 4.
    QTest::newRow("two flags") << QStringLiteral("🇩🇪🇫🇷") << B{0, 4, 8};
    // A regional indicator left over after a whole flag forms a cluster of its own, from 4 to 6.
    QTest::newRow("odd flag half") << QStringLiteral("🇩🇪🇫") << B{0, 4, 6};
    // The toolkit breaks these flags after their first half.
    QTest::newRow("flag after a copyright sign") << QStringLiteral("©🇫🇷") << B{0, 1, 5};
    QTest::newRow("two flags after a trade mark sign") << QStringLiteral("™🇩🇪🇫🇷") << B{0, 1, 5, 9};
    QTest::newRow("flag after an emoji") << QStringLiteral("😀🇫🇷x") << B{0, 2, 6, 7};
    // A leading consonant, a vowel and a trailing consonant jamo join into one cluster 3 units
    // long.
    QTest::newRow("Hangul syllable from jamo") << QStringLiteral("a\u1100\u1161\u11A8") << B{0, 1, 4};
    QTest::newRow("lone surrogates stand alone")
        << QStringLiteral("a") + QChar(0xDE00) + QChar(0xD83D) + QStringLiteral("c") << B{0, 1, 2, 3, 4};
    // Empty text has the single boundary 0.
    QTest::newRow("empty") << QString() << B{0};
}

void TestGraphemeBoundaries::boundariesOfCharactersAsSeen()
{
    QFETCH(QString, text);
    QFETCH(QList<qsizetype>, boundaries);
    // Every position from 0 through the length is checked, including positions inside a cluster,
    // against isBoundary, next and previous.
    for (qsizetype position = 0; position <= text.size(); ++position) {
        const QByteArray at = QByteArray::number(position);
        QVERIFY2(GraphemeBoundaries::isBoundary(text, position) == boundaries.contains(position), at);
        const auto after =
            std::find_if(boundaries.cbegin(), boundaries.cend(), [&](qsizetype b) { return b > position; });
        QCOMPARE(GraphemeBoundaries::next(text, position), after == boundaries.cend() ? text.size() : *after);
        qsizetype before = 0;
        for (const qsizetype boundary : boundaries) {
            if (boundary < position)
                before = boundary;
        }
        QCOMPARE(GraphemeBoundaries::previous(text, position), before);
    }
}

QTEST_GUILESS_MAIN(TestGraphemeBoundaries)
#include "tst_grapheme_boundaries.moc"
