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
int comparePrefix(const char *spelling, int length, QStringView prefix)
{
    // Spelling bytes are read as Latin-1 and folded like the prefix. E.g. "Haus" against "hau":
    // three letters match and 4 ≥ 3 gives 0; "Ha" is shorter than "hau" and gives −1.
    const qsizetype common = std::min<qsizetype>(length, prefix.size());
    for (qsizetype index = 0; index < common; ++index) {
        const char16_t a = Latin1Fold::fold(char16_t(uchar(spelling[index])));
        const char16_t b = Latin1Fold::fold(prefix[index].unicode());
        if (a != b)
            return a < b ? -1 : 1;
    }
    return length < prefix.size() ? -1 : 0;
}

} // namespace

WordTable::WordTable(QByteArrayView bytes)
{
    using namespace WordTableFormat;
    // Too few bytes, a wrong magic or any failed check returns before a member is set.
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        return;
    const auto field = [&](int index) {
        // Header fields are 32-bit little-endian numbers from byte 8 on.
        return qFromLittleEndian<quint32>(bytes.data() + 8 + 4 * index);
    };
    const quint64 size = quint64(bytes.size());
    const quint64 words = field(WordCount), heads = field(HeadCount), pairs = field(PairCount);
    // Blocks round up: with 1000 words in blocks of, say, 16, there are 63. The heads array holds
    // one entry past heads, since followers() reads the next entry's start as a head's end.
    const quint64 blocks = (words + BlockSize - 1) / BlockSize;
    // Every array must lie inside the bytes, so that no lookup can read past them. The spellings are
    // checked as they are read: a check of all of them would read the whole table.
    if (field(TotalSize) != size || words > MaxWords || field(BlocksOffset) + blocks * 4 > size ||
        field(SpellingsOffset) > size || field(ClassesOffset) + words > size ||
        field(CapitalsOffset) + (words + 7) / 8 > size || field(KnownOffset) + (words + 7) / 8 > size ||
        field(HeadsOffset) + (heads + 1) * HeadEntrySize > size || field(PairsOffset) + pairs * PairEntrySize > size)
        return;
    m_data = bytes.data();
    m_blocks = field(BlocksOffset);
    m_spellings = field(SpellingsOffset);
    m_classes = field(ClassesOffset);
    m_capitals = field(CapitalsOffset);
    m_known = field(KnownOffset);
    m_heads = field(HeadsOffset);
    m_pairs = field(PairsOffset);
    m_headCount = quint32(heads);
    m_pairCount = quint32(pairs);
    m_size = size;
    m_wordCount = quint32(words);
    const QByteArrayView known(m_data + m_known, qsizetype((words + 7) / 8));
    m_knowsGermanWords = std::any_of(known.begin(), known.end(), [](char bits) { return bits != 0; });
}

quint32 WordTable::number(quint64 offset) const
{
    return qFromLittleEndian<quint32>(m_data + offset);
}

// Decodes one block of front-coded spellings: the first word is a length byte and its bytes, each
// later one a count of bytes shared with the word before, an added count and the added bytes. The
// visitor returns false to stop.
template<typename Visit> void WordTable::readBlock(quint32 block, Visit visit) const
{
    using WordTableFormat::BlockSize;
    quint64 offset = quint64(m_spellings) + number(quint64(m_blocks) + 4 * quint64(block));
    char spelling[WordTableFormat::MaxWordLength + 1];
    int length = 0;
    const quint32 first = block * BlockSize;
    const quint32 end = std::min<quint64>(quint64(first) + BlockSize, m_wordCount);
    for (quint32 word = first; word < end; ++word) {
        int shared = 0;
        if (word != first) {
            if (offset >= m_size)
                return;
            shared = uchar(m_data[offset++]);
        }
        // Each read is checked against m_size and MaxWordLength, and a word cannot share more than
        // the previous had; a bad byte ends the block silently.
        if (offset >= m_size || shared > length)
            return;
        const int added = uchar(m_data[offset++]);
        if (shared + added > WordTableFormat::MaxWordLength || offset + quint64(added) > m_size)
            return;
        std::memcpy(spelling + shared, m_data + offset, size_t(added));
        offset += quint64(added);
        length = shared + added;
        if (!visit(word, static_cast<const char *>(spelling), length))
            return;
    }
}

// Like std::partition_point over word ids: before must hold for a leading run of words and fail
// after it. A binary search reads only each block's first word, then one block is scanned.
template<typename Before> quint32 WordTable::partitionPoint(Before before) const
{
    using WordTableFormat::BlockSize;
    const quint32 blockCount = (m_wordCount + BlockSize - 1) / BlockSize;
    // The first block whose first word is not before; the point lies in the block ahead of it.
    quint32 low = 0, high = blockCount;
    while (low < high) {
        const quint32 middle = low + (high - low) / 2;
        bool isBefore = false;
        readBlock(middle, [&](quint32, const char *spelling, int length) {
            isBefore = before(spelling, length);
            return false;
        });
        if (isBefore)
            low = middle + 1;
        else
            high = middle;
    }
    // The first word is not before, so the point is 0.
    if (low == 0)
        return 0;
    // When every word of block low − 1 is before, the point is the start of block low, clamped to
    // the word count.
    quint32 point = std::min(low * BlockSize, m_wordCount);
    readBlock(low - 1, [&](quint32 word, const char *spelling, int length) {
        if (before(spelling, length))
            return true;
        point = word;
        return false;
    });
    return point;
}

QString WordTable::spelling(quint32 word) const
{
    QString result;
    if (word >= m_wordCount)
        return result;
    // A front-coded spelling needs the words ahead of it in its block, so the block is read from
    // its start.
    readBlock(word / WordTableFormat::BlockSize, [&](quint32 id, const char *spelling, int length) {
        if (id != word)
            return true;
        result = QString::fromLatin1(spelling, length);
        return false;
    });
    return result;
}

quint32 WordTable::frequency(quint32 word) const
{
    return word < m_wordCount ? uchar(m_data[m_classes + word]) : 0;
}

bool WordTable::isCapitalised(quint32 word) const
{
    // Bit word % 8 of byte word / 8, lowest bit first: word 10 reads bit 2 of byte 1.
    return word < m_wordCount && (uchar(m_data[m_capitals + word / 8]) >> (word % 8)) & 1;
}

bool WordTable::isKnown(quint32 word) const
{
    return word < m_wordCount && (uchar(m_data[m_known + word / 8]) >> (word % 8)) & 1;
}

std::pair<quint32, quint32> WordTable::prefixRange(QStringView prefix) const
{
    // first is the first word not before the prefix, last the first word after every word with it.
    const quint32 first =
        partitionPoint([&](const char *spelling, int length) { return comparePrefix(spelling, length, prefix) < 0; });
    const quint32 last =
        partitionPoint([&](const char *spelling, int length) { return comparePrefix(spelling, length, prefix) <= 0; });
    return {first, std::max(first, last)};
}

quint32 WordTable::find(QStringView word) const
{
    // An exact, case-sensitive match is sought among the words whose folded start is the word;
    // since the range may span blocks, it is read block by block.
    const auto [first, last] = prefixRange(word);
    // The words that fold to the same letters come first in the range: shorter sorts first.
    quint32 found = NotFound;
    for (quint32 block = first / WordTableFormat::BlockSize;
         found == NotFound && block * WordTableFormat::BlockSize < last; ++block) {
        bool more = true;
        readBlock(block, [&](quint32 id, const char *spelling, int length) {
            if (id < first)
                return true;
            // A longer spelling means no shorter one that folds alike is left, so the search ends.
            if (id >= last || length != word.size()) {
                more = false;
                return false;
            }
            if (QLatin1StringView(spelling, length) == word) {
                found = id;
                return false;
            }
            return true;
        });
        if (!more)
            break;
    }
    return found;
}

std::vector<WordTable::Follower> WordTable::followers(quint32 wordOrContext, int limit) const
{
    std::vector<Follower> result;
    if (m_headCount == 0)
        return result;
    // Binary search over heads, sorted by id, for the first entry not below wordOrContext.
    quint32 low = 0, high = m_headCount;
    while (low < high) {
        const quint32 middle = low + (high - low) / 2;
        if (number(m_heads + quint64(middle) * WordTableFormat::HeadEntrySize) < wordOrContext)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == m_headCount || number(m_heads + quint64(low) * WordTableFormat::HeadEntrySize) != wordOrContext)
        return result;
    const quint32 begin = number(m_heads + quint64(low) * WordTableFormat::HeadEntrySize + 4);
    // A head's pairs end where the next entry's begin, capped at m_pairCount; at most limit are
    // returned in stored order.
    const quint32 end = std::min(number(m_heads + quint64(low + 1) * WordTableFormat::HeadEntrySize + 4), m_pairCount);
    for (quint32 pair = begin; pair < end && int(result.size()) < limit; ++pair) {
        const quint32 entry = number(m_pairs + quint64(pair) * WordTableFormat::PairEntrySize);
        // The entry's low bits give the word and its top eight bits the follower's other field; an
        // id past the table is skipped.
        const quint32 word = entry & (WordTableFormat::MaxWords - 1);
        if (word < m_wordCount)
            result.push_back({word, entry >> 24});
    }
    return result;
}
