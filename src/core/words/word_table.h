// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/words/word_table_format.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringView>

#include <utility>
#include <vector>

/// A read-only view of the German word table (see WordTableFormat): words with their corpus counts and the
/// words that followed them. It reads the bytes where they lie, a mapped resource or a test's buffer, and
/// parses nothing up front, so it costs no memory until a lookup touches its pages.
class WordTable
{
public:
    static constexpr quint32 NotFound = ~0u;
    struct Follower
    {
        quint32 word = 0;
        quint32 count = 0;
    };

    WordTable() = default;
    /// A table over bytes that must outlive it; bytes that are no valid table give an empty one.
    explicit WordTable(QByteArrayView bytes);

    bool isEmpty() const { return m_wordCount == 0; }
    quint32 wordCount() const { return m_wordCount; }
    /// The id under which a context (start of a sentence, after a comma) has followers.
    quint32 contextId(WordTableFormat::Context context) const { return m_wordCount + context; }

    /// The word as written: nouns capitalised.
    QLatin1StringView spelling(quint32 word) const;
    /// How often the word occurred in the corpus.
    quint32 frequency(quint32 word) const;
    /// The words that begin with the prefix, compared without case, as the ids [first, second).
    std::pair<quint32, quint32> prefixRange(QStringView prefix) const;
    /// The word written exactly so, or NotFound.
    quint32 find(QStringView spelling) const;
    /// The most frequent followers of a word or context, at most limit of them, most frequent first.
    std::vector<Follower> followers(quint32 wordOrContext, int limit) const;

private:
    quint32 number(quint32 offset) const;

    const char *m_data = nullptr;
    quint32 m_wordCount = 0;
    quint32 m_headCount = 0;
    quint32 m_pairCount = 0;
    quint32 m_words = 0;
    quint32 m_heads = 0;
    quint32 m_pairs = 0;
    quint64 m_size = 0;
};
