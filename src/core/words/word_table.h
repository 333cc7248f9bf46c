// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/words/word_table_format.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

/// A read-only view of the German word table (see WordTableFormat): words with the class of their corpus
/// counts and the words that followed them. It reads the bytes where they lie, a mapped file or a test's
/// buffer, and parses nothing up front, so it costs no memory until a lookup touches its pages.
class WordTable
{
public:
    static constexpr quint32 NotFound = ~0u;
    struct Follower
    {
        quint32 word = 0;
        /// countClass() of how often it followed.
        quint32 count = 0;
    };

    WordTable() = default;
    /// A table over bytes that must outlive it; bytes that are no valid table give an empty one.
    explicit WordTable(QByteArrayView bytes);

    bool isEmpty() const { return m_wordCount == 0; }
    quint32 wordCount() const { return m_wordCount; }
    /// The id under which a context (start of a sentence, after a comma) has followers.
    quint32 contextId(WordTableFormat::Context context) const { return m_wordCount + context; }

    /// The word as written: nouns capitalised. Empty for an id out of range or a broken table.
    QString spelling(quint32 word) const;
    /// countClass() of how often the word occurred in the corpus: larger for more frequent words.
    quint32 frequency(quint32 word) const;
    /// Whether the word is written with a capital (a noun, a name).
    bool isCapitalised(quint32 word) const;
    /// Whether the word is a German word of the word list or of the spoken words, rather than only a token
    /// the text had (a command, an English word, an abbreviation).
    bool isKnown(quint32 word) const;
    /// Whether the table tells German words at all: one built from texts alone (a test's) does not.
    bool knowsGermanWords() const { return m_knowsGermanWords; }
    /// The words that begin with the prefix, compared without case, as the ids [first, second).
    std::pair<quint32, quint32> prefixRange(QStringView prefix) const;
    /// The word written exactly so, or NotFound.
    quint32 find(QStringView spelling) const;
    /// The most frequent followers of a word or context, at most limit of them, most frequent first.
    std::vector<Follower> followers(quint32 wordOrContext, int limit) const;

private:
    /// Reads the spellings of one block, in order, until visit returns false; a broken block ends early.
    /// visit gets the word's id and its spelling (Latin-1 bytes and length).
    template<typename Visit> void readBlock(quint32 block, Visit visit) const;
    /// The first id from which on before() is false, for a before() that is true for a leading run of ids.
    template<typename Before> quint32 partitionPoint(Before before) const;
    quint32 number(quint64 offset) const;

    const char *m_data = nullptr;
    quint32 m_wordCount = 0;
    quint32 m_headCount = 0;
    quint32 m_pairCount = 0;
    quint32 m_blocks = 0;
    quint32 m_spellings = 0;
    quint32 m_classes = 0;
    quint32 m_capitals = 0;
    quint32 m_known = 0;
    bool m_knowsGermanWords = false;
    quint32 m_heads = 0;
    quint32 m_pairs = 0;
    quint64 m_size = 0;
};
