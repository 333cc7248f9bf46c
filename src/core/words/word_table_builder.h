// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

/// Counts German words and word pairs in running text, takes the words of a word list and of a list of
/// spoken words by frequency, and writes the word table (see WordTableFormat). A word at the start of a
/// sentence is counted in lower case when it is known so and never capitalised elsewhere: "Die" opening a
/// sentence is the article "die".
class WordTableBuilder
{
public:
    /// The count a rank among the spoken words stands for: scale / (rank + Offset)^exponent, a Zipf curve
    /// fitted to the text's counts of the words both have.
    struct ZipfCurve
    {
        /// Mandelbrot's shift of the rank: the few most frequent words are less far apart than a plain
        /// power of the rank makes them.
        static constexpr double Offset = 2.7;
        double scale = 0;
        double exponent = 1;
        double count(quint32 rank) const;
    };
    struct Limits
    {
        /// A word only the corpus has joins after this many occurrences (a listed word always joins).
        quint32 minimumCorpusCount = 3;
        /// A pair joins after this many occurrences.
        quint32 minimumPairCount = 2;
        /// At most this many followers a word or context.
        int followersPerWord = 8;
        /// Whether a listed word joins also when the corpus never has it.
        bool uncountedListedWords = true;
        /// How much the counts of the spoken words' ranks weigh beside the text's: the text writes about
        /// software, the spoken words are what people say to each other. The fitted curve as it is (1)
        /// saved more clicks typing klavaro's text and the Wesnoth sample (bench/entry) than half of it or 2 to
        /// 8 times it.
        double spokenWeight = 1;
    };

    /// A word of a word list, as written there.
    void addListedWord(QStringView word);
    /// One paragraph of running text; its words and pairs count weight times.
    void addParagraph(QStringView paragraph, quint32 weight = 1);
    /// The next word of a list of spoken words, most frequent first, in lower case: its rank is how many
    /// came before it. It counts for the word as the word list or the text writes it, noun or not; an
    /// entry that is no single word (a number, "'s", "mr.") keeps its rank and counts for nothing.
    void addSpokenWord(QStringView word);

    /// The table; limits decide which corpus-only words and which pairs it keeps.
    QByteArray build(const Limits &limits) const;

    /// How many words of the table were counted in the corpus at least once, after the last build.
    quint32 countedWords() const { return m_countedWords; }
    quint32 tableWords() const { return m_tableWords; }
    quint32 tablePairs() const { return m_tablePairs; }
    /// How many words of the table have a count from the spoken words, and how many of them joined only
    /// through them, after the last build.
    quint32 spokenWords() const { return m_spokenWords; }
    quint32 spokenOnlyWords() const { return m_spokenOnlyWords; }
    /// The curve the last build fitted to the spoken words' ranks.
    ZipfCurve zipfCurve() const { return m_zipfCurve; }

private:
    quint32 idOf(QStringView spelling);

    QHash<QString, quint32> m_ids;
    std::vector<QString> m_spellings;
    std::vector<quint32> m_counts;
    std::vector<quint32> m_sentenceStartCounts;
    std::vector<bool> m_listed;
    /// (rank, id of the word as the list spells it) of each spoken word that fits the table.
    std::vector<std::pair<quint32, quint32>> m_spoken;
    quint32 m_spokenRanks = 0;
    /// (head << 32 | follower) → count; heads past the words are the contexts, see WordTableFormat.
    QHash<quint64, quint32> m_pairs;
    /// Hashes of the paragraphs counted.
    QSet<size_t> m_paragraphs;
    mutable quint32 m_countedWords = 0;
    mutable quint32 m_tableWords = 0;
    mutable quint32 m_tablePairs = 0;
    mutable quint32 m_spokenWords = 0;
    mutable quint32 m_spokenOnlyWords = 0;
    mutable ZipfCurve m_zipfCurve;
};
