// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/word_table.h"

#include "core/words/latin1_fold.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

/// Compares a spelling's beginning with a prefix, both folded: negative when the spelling sorts before
/// every word with that prefix, 0 when it has the prefix, positive when it sorts after them.
int comparePrefix(QLatin1StringView spelling, QStringView prefix)
{
    const qsizetype common = std::min(spelling.size(), prefix.size());
    for (qsizetype index = 0; index < common; ++index) {
        const char16_t a = Latin1Fold::fold(char16_t(uchar(spelling[index].toLatin1())));
        const char16_t b = Latin1Fold::fold(prefix[index].unicode());
        if (a != b)
            return a < b ? -1 : 1;
    }
    return spelling.size() < prefix.size() ? -1 : 0;
}

} // namespace

WordTable::WordTable(QByteArrayView bytes)
{
    using namespace WordTableFormat;
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        return;
    const auto field = [&](int index) { return qFromLittleEndian<quint32>(bytes.data() + 8 + 4 * index); };
    const quint64 size = quint64(bytes.size());
    const quint32 words = field(WordCount), heads = field(HeadCount), pairs = field(PairCount);
    // Every array must lie inside the bytes, so that no lookup can read past them.
    if (field(TotalSize) != size || field(WordsOffset) + quint64(words) * WordEntrySize > size
        || field(SpellingsOffset) > size || field(HeadsOffset) + (quint64(heads) + 1) * HeadEntrySize > size
        || field(PairsOffset) + quint64(pairs) * PairEntrySize > size || words > (1u << 28))
        return;
    m_data = bytes.data();
    m_words = field(WordsOffset);
    m_heads = field(HeadsOffset);
    m_pairs = field(PairsOffset);
    m_headCount = heads;
    m_pairCount = pairs;
    m_size = size;
    m_wordCount = words;
}

quint32 WordTable::number(quint32 offset) const
{
    return qFromLittleEndian<quint32>(m_data + offset);
}

QLatin1StringView WordTable::spelling(quint32 word) const
{
    if (word >= m_wordCount)
        return {};
    // Checked at each lookup, not up front: a check of all spellings would read the whole table.
    const quint32 offset = number(m_words + word * WordTableFormat::WordEntrySize);
    if (offset >= m_size || offset + 1 + quint64(uchar(m_data[offset])) > m_size)
        return {};
    return QLatin1StringView(m_data + offset + 1, uchar(m_data[offset]));
}

quint32 WordTable::frequency(quint32 word) const
{
    return word < m_wordCount ? number(m_words + word * WordTableFormat::WordEntrySize + 4) : 0;
}

std::pair<quint32, quint32> WordTable::prefixRange(QStringView prefix) const
{
    quint32 low = 0, high = m_wordCount;
    while (low < high) {
        const quint32 middle = low + (high - low) / 2;
        if (comparePrefix(spelling(middle), prefix) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    quint32 first = low;
    high = m_wordCount;
    while (low < high) {
        const quint32 middle = low + (high - low) / 2;
        if (comparePrefix(spelling(middle), prefix) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return {first, low};
}

quint32 WordTable::find(QStringView word) const
{
    const auto [first, last] = prefixRange(word);
    // The words that fold to the same letters come first in the range: shorter sorts first.
    for (quint32 id = first; id < last && spelling(id).size() == word.size(); ++id) {
        if (spelling(id) == word)
            return id;
    }
    return NotFound;
}

std::vector<WordTable::Follower> WordTable::followers(quint32 wordOrContext, int limit) const
{
    std::vector<Follower> result;
    if (m_headCount == 0)
        return result;
    quint32 low = 0, high = m_headCount;
    while (low < high) {
        const quint32 middle = low + (high - low) / 2;
        if (number(m_heads + middle * WordTableFormat::HeadEntrySize) < wordOrContext)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == m_headCount || number(m_heads + low * WordTableFormat::HeadEntrySize) != wordOrContext)
        return result;
    const quint32 begin = number(m_heads + low * WordTableFormat::HeadEntrySize + 4);
    const quint32 end = std::min(number(m_heads + (low + 1) * WordTableFormat::HeadEntrySize + 4), m_pairCount);
    for (quint32 pair = begin; pair < end && int(result.size()) < limit; ++pair) {
        const quint32 word = number(m_pairs + pair * WordTableFormat::PairEntrySize);
        if (word < m_wordCount)
            result.push_back({word, number(m_pairs + pair * WordTableFormat::PairEntrySize + 4)});
    }
    return result;
}
