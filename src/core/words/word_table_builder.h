// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <vector>

/// Counts German words and word pairs in running text, takes the words of a word list, and writes the
/// word table (see WordTableFormat). A word at the start of a sentence is counted in lower case when it is
/// known so and never capitalised elsewhere: "Die" opening a sentence is the article "die".
class WordTableBuilder
{
public:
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
    };

    /// A word of a word list, as written there.
    void addListedWord(QStringView word);
    /// One paragraph of running text; its words and pairs count weight times.
    void addParagraph(QStringView paragraph, quint32 weight = 1);

    /// The table; limits decide which corpus-only words and which pairs it keeps.
    QByteArray build(const Limits &limits) const;

    /// How many words of the table were counted in the corpus at least once, after the last build.
    quint32 countedWords() const { return m_countedWords; }
    quint32 tableWords() const { return m_tableWords; }
    quint32 tablePairs() const { return m_tablePairs; }

private:
    quint32 idOf(QStringView spelling);

    QHash<QString, quint32> m_ids;
    std::vector<QString> m_spellings;
    std::vector<quint32> m_counts;
    std::vector<quint32> m_sentenceStartCounts;
    std::vector<bool> m_listed;
    /// (head << 32 | follower) → count; heads past the words are the contexts, see WordTableFormat.
    QHash<quint64, quint32> m_pairs;
    /// Hashes of the paragraphs counted.
    QSet<size_t> m_paragraphs;
    mutable quint32 m_countedWords = 0;
    mutable quint32 m_tableWords = 0;
    mutable quint32 m_tablePairs = 0;
};
