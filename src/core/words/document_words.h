// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/words/word_table.h"

class LearnedWords;

#include <QHash>
#include <QString>
#include <QStringView>

#include <map>
#include <set>
#include <utility>
#include <vector>

/// The words of the document and the pairs they form, counted paragraph by paragraph: the document is the
/// completion's memory, and nothing else is kept. A word the table knows is counted under its table id
/// (a capital at the start of a sentence finds the word in lower case); any other word under an id of its
/// own, as it is written. Whoever adds a paragraph keeps the record that add() returns and gives it back to
/// remove() when the paragraph changes or goes.
class DocumentWords
{
public:
    using Key = quint32;
    using Record = std::vector<quint32>;
    struct Counted
    {
        Key key = 0;
        quint32 count = 0;
    };

    explicit DocumentWords(const WordTable &table);

    const WordTable &table() const { return m_table; }

    Record add(QStringView paragraph);
    /// The person's words and pairs from earlier runs, counted on top of the document's for the rest of
    /// this one: they stay when the document's go.
    void addLearned(const LearnedWords &learned);
    void remove(const Record &record);

    /// How often the word occurs in the document.
    quint32 count(Key key) const;
    /// How often it occurs other than first in a sentence, where any word has a capital.
    quint32 countInsideSentences(Key key) const;
    /// The word as written: as in the table, or as the document first wrote it.
    QString spelling(Key key) const;
    /// The key of a word in the document or the table, or WordTable::NotFound.
    Key keyOf(QStringView word) const;
    /// The key under which a context has followers.
    Key contextKey(WordTableFormat::Context context) const { return m_table.contextId(context); }
    /// Whether the word is written with a capital (a noun, a name), without reading its spelling from the table.
    bool isCapitalised(Key key) const;
    /// Whether the key is a word of the table.
    bool inTable(Key key) const { return key < m_table.wordCount(); }

    /// The document's words that begin with the prefix, compared without case.
    std::vector<Counted> withPrefix(QStringView prefix) const;
    /// The document's most frequent words, at most limit of them, most frequent first.
    std::vector<Counted> mostFrequent(size_t limit) const;
    /// The words that followed a word or context in the document, with how often.
    std::vector<Counted> followers(Key wordOrContext) const;

private:
    Key keyFor(QStringView word);
    Key tableKey(QStringView word) const;

    const WordTable &m_table;
    QHash<QString, Key> m_keys;
    std::vector<QString> m_ownSpellings;
    std::set<std::pair<QString, Key>> m_ownByFolded;
    std::map<Key, quint32> m_counts;
    /// Of those, the occurrences first in a sentence.
    QHash<Key, quint32> m_sentenceStarts;
    QHash<quint64, quint32> m_pairCounts;
    QHash<Key, std::vector<Key>> m_followers;
};
