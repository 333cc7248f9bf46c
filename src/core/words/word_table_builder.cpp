// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/word_table_builder.h"

#include "core/words/latin1_fold.h"
#include "core/words/word_table_format.h"
#include "core/words/word_tokens.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Head ids of the two contexts while counting, far from any word id.
constexpr quint32 SentenceStartHead = 0xFFFFFFF0u;
constexpr quint32 AfterCommaHead = 0xFFFFFFF1u;

bool fitsTable(QStringView word)
{
    return word.size() >= 2 && word.size() <= WordTableFormat::MaxWordLength &&
           std::all_of(word.begin(), word.end(), [](QChar character) { return character.unicode() < 0x100; });
}

/// Whether a word is written in the small letters of German alone: what a spoken word that neither the
/// word list nor the text has must be to join. The subtitles' list has some words broken by a wrong
/// encoding ("weiû", "hã") and some of other languages ("señor").
bool germanSmallLetters(QStringView word)
{
    return std::all_of(word.begin(), word.end(), [](QChar character) {
        const char16_t code = character.unicode();
        return (code >= u'a' && code <= u'z') || code == u'ä' || code == u'ö' || code == u'ü' || code == u'ß';
    });
}

QString folded(const QString &word)
{
    QString result = word;
    for (QChar &character : result)
        character = QChar(Latin1Fold::fold(character.unicode()));
    return result;
}

void appendNumber(QByteArray &bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

void putNumber(QByteArray &bytes, qsizetype offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

} // namespace

quint32 WordTableBuilder::idOf(QStringView spelling)
{
    const QString key = spelling.toString();
    const auto found = m_ids.constFind(key);
    if (found != m_ids.cend())
        return *found;
    const auto id = quint32(m_spellings.size());
    m_ids.insert(key, id);
    m_spellings.push_back(key);
    m_counts.push_back(0);
    m_sentenceStartCounts.push_back(0);
    m_listed.push_back(false);
    return id;
}

double WordTableBuilder::ZipfCurve::count(quint32 rank) const
{
    return scale / std::pow(double(rank) + Offset, exponent);
}

void WordTableBuilder::addListedWord(QStringView word)
{
    if (fitsTable(word))
        m_listed[idOf(word)] = true;
}

void WordTableBuilder::addSpokenWord(QStringView word)
{
    const quint32 rank = ++m_spokenRanks;
    const std::vector<WordToken> tokens = wordTokens(word);
    if (tokens.size() == 1 && tokens.front().start == 0 && tokens.front().length == word.size() && fitsTable(word))
        m_spoken.emplace_back(rank, idOf(word));
}

void WordTableBuilder::addParagraph(QStringView paragraph, quint32 weight)
{
    // A paragraph seen before counts once: the lines every man page or help page repeats say nothing
    // about German.
    const size_t hash = qHash(paragraph);
    if (m_paragraphs.contains(hash))
        return;
    m_paragraphs.insert(hash);
    quint32 previous = 0;
    bool havePrevious = false;
    for (const WordToken &token : wordTokens(paragraph)) {
        const QStringView word = paragraph.mid(token.start, token.length);
        if (!fitsTable(word)) {
            havePrevious = false;
            continue;
        }
        const quint32 id = idOf(word);
        quint32 head = 0;
        bool paired = true;
        switch (token.link) {
        case WordToken::Link::FollowsWord:
            head = previous;
            paired = havePrevious;
            break;
        case WordToken::Link::SentenceStart:
            head = SentenceStartHead;
            break;
        case WordToken::Link::AfterComma:
            head = AfterCommaHead;
            break;
        case WordToken::Link::None:
            paired = false;
            break;
        }
        if (token.link == WordToken::Link::SentenceStart)
            m_sentenceStartCounts[id] += weight;
        else
            m_counts[id] += weight;
        if (paired)
            m_pairs[(quint64(head) << 32) | id] += weight;
        previous = id;
        havePrevious = true;
    }
}

QByteArray WordTableBuilder::build(const Limits &limits) const
{
    using namespace WordTableFormat;
    const auto idCount = quint32(m_spellings.size());

    // Where a word's count goes: a capital at the start of a sentence says nothing about the word, so such
    // a word counts as its lower-case form when that form is known and the capitalised one is not. The
    // spoken words know it too: "Hey" opening sentences is "hey".
    std::vector<quint32> target(idCount);
    std::iota(target.begin(), target.end(), 0u);
    std::vector<bool> inSpokenList(idCount, false);
    for (const auto &[rank, id] : m_spoken)
        inSpokenList[id] = true;
    const auto known = [&](quint32 id) {
        return m_listed[id] || m_counts[id] > 0;
    };
    for (quint32 id = 0; id < idCount; ++id) {
        const QString &spelling = m_spellings[id];
        if (m_sentenceStartCounts[id] == 0 || known(id) || !spelling.front().isUpper())
            continue;
        const QString lower = spelling.front().toLower() + spelling.mid(1);
        const auto found = m_ids.constFind(lower);
        if (found != m_ids.cend() && (known(*found) || inSpokenList[*found]))
            target[id] = *found;
    }
    std::vector<quint64> textCount(idCount, 0);
    for (quint32 id = 0; id < idCount; ++id) {
        textCount[id] += m_counts[id];
        textCount[target[id]] += m_sentenceStartCounts[id];
    }

    // A spoken word counts for the words the word list or the text writes so, small or with a capital
    // ("sie" for "sie" and "Sie", "mann" for "Mann"), shared as the text shares them.
    std::vector<std::vector<quint32>> spokenAs(m_spoken.size());
    for (size_t index = 0; index < m_spoken.size(); ++index) {
        const QString &small = m_spellings[m_spoken[index].second];
        for (const QString &spelling : {small, small.front().toUpper() + small.mid(1)}) {
            const auto found = m_ids.constFind(spelling);
            if (found == m_ids.cend() || target[*found] != *found || !(m_listed[*found] || textCount[*found] > 0))
                continue;
            if (std::find(spokenAs[index].begin(), spokenAs[index].end(), *found) == spokenAs[index].end())
                spokenAs[index].push_back(*found);
        }
    }
    const auto textCountOf = [&](const std::vector<quint32> &ids) {
        quint64 sum = 0;
        for (const quint32 id : ids)
            sum += textCount[id];
        return sum;
    };
    // The spoken list has ranks, the text counts: a Zipf curve through the words both have puts the ranks
    // on the text's scale (least squares of the logarithms of their text counts over the logarithms of
    // their shifted ranks). Its count is added to the text's: a word both have is frequent in both ways of
    // using German.
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    quint32 overlap = 0;
    for (size_t index = 0; index < m_spoken.size(); ++index) {
        const quint64 counted = textCountOf(spokenAs[index]);
        if (counted == 0)
            continue;
        const double x = std::log(double(m_spoken[index].first) + ZipfCurve::Offset), y = std::log(double(counted));
        sumX += x;
        sumY += y;
        sumXX += x * x;
        sumXY += x * y;
        ++overlap;
    }
    m_zipfCurve = {};
    const double spread = overlap * sumXX - sumX * sumX;
    if (overlap >= 2 && spread > 0) {
        // A curve that rose with the rank would count rarer words higher: at least it stays flat.
        m_zipfCurve.exponent = std::max(0.0, -(overlap * sumXY - sumX * sumY) / spread);
        m_zipfCurve.scale = std::exp((sumY + m_zipfCurve.exponent * sumX) / overlap);
    } else if (overlap == 1) {
        // The plain Zipf law through the one word in common.
        m_zipfCurve.scale = std::exp(sumY + sumX);
    } else {
        // Nothing to compare with: the last word counts once.
        m_zipfCurve.scale = double(m_spokenRanks) + ZipfCurve::Offset;
    }

    std::vector<quint64> spokenCount(idCount, 0);
    std::vector<bool> spoken(idCount, false), spokenOnly(idCount, false);
    for (size_t index = 0; index < m_spoken.size(); ++index) {
        const auto [rank, id] = m_spoken[index];
        const double count = limits.spokenWeight * m_zipfCurve.count(rank);
        if (spokenAs[index].empty()) {
            if (target[id] == id && germanSmallLetters(m_spellings[id])) {
                spokenCount[id] += quint64(std::llround(count));
                spoken[id] = spokenOnly[id] = true;
            }
            continue;
        }
        const quint64 counted = textCountOf(spokenAs[index]);
        for (const quint32 as : spokenAs[index]) {
            const double share = counted > 0 ? double(textCount[as]) / double(counted) : 1.0 / spokenAs[index].size();
            spokenCount[as] += quint64(std::llround(count * share));
            spoken[as] = true;
        }
    }
    std::vector<quint64> total(idCount);
    for (quint32 id = 0; id < idCount; ++id)
        total[id] = textCount[id] + spokenCount[id];

    // The table's words, in folded order.
    std::vector<quint32> kept;
    for (quint32 id = 0; id < idCount; ++id) {
        const bool listed = m_listed[id] && (limits.uncountedListedWords || total[id] > 0);
        if (target[id] == id && (listed || spoken[id] || total[id] >= limits.minimumCorpusCount))
            kept.push_back(id);
    }
    std::vector<QString> keys(idCount);
    for (const quint32 id : kept)
        keys[id] = folded(m_spellings[id]);
    std::sort(kept.begin(), kept.end(), [&](quint32 a, quint32 b) {
        const int byFolded = QStringView(keys[a]).compare(keys[b]);
        return byFolded != 0 ? byFolded < 0 : QStringView(m_spellings[a]).compare(m_spellings[b]) < 0;
    });
    constexpr quint32 Absent = ~0u;
    std::vector<quint32> tableId(idCount, Absent);
    for (quint32 index = 0; index < kept.size(); ++index)
        tableId[kept[index]] = index;
    const auto wordCount = quint32(kept.size());

    // Pairs between table words, merged where counts were moved, most frequent first.
    QHash<quint64, quint32> pairs;
    for (auto pair = m_pairs.cbegin(); pair != m_pairs.cend(); ++pair) {
        const auto head = quint32(pair.key() >> 32);
        const quint32 follower = tableId[target[quint32(pair.key())]];
        quint32 tableHead = Absent;
        if (head == SentenceStartHead)
            tableHead = wordCount + SentenceStart;
        else if (head == AfterCommaHead)
            tableHead = wordCount + AfterComma;
        else
            tableHead = tableId[target[head]];
        if (follower != Absent && tableHead != Absent)
            pairs[(quint64(tableHead) << 32) | follower] += pair.value();
    }
    struct Pair
    {
        quint32 head, follower, count;
    };
    std::vector<Pair> sorted;
    for (auto pair = pairs.cbegin(); pair != pairs.cend(); ++pair) {
        if (pair.value() >= limits.minimumPairCount)
            sorted.push_back({quint32(pair.key() >> 32), quint32(pair.key()), pair.value()});
    }
    std::sort(sorted.begin(), sorted.end(), [](const Pair &a, const Pair &b) {
        if (a.head != b.head)
            return a.head < b.head;
        return a.count != b.count ? a.count > b.count : a.follower < b.follower;
    });

    QByteArray heads, pairBytes;
    quint32 headCount = 0, pairCount = 0;
    for (size_t index = 0; index < sorted.size();) {
        const quint32 head = sorted[index].head;
        appendNumber(heads, head);
        appendNumber(heads, pairCount);
        ++headCount;
        int taken = 0;
        for (; index < sorted.size() && sorted[index].head == head; ++index) {
            if (taken++ < limits.followersPerWord) {
                appendNumber(pairBytes, sorted[index].follower | quint32(countClass(sorted[index].count)) << 24);
                ++pairCount;
            }
        }
    }
    appendNumber(heads, wordCount + ContextCount);
    appendNumber(heads, pairCount);

    // Spellings front-coded in blocks, each block found through the index.
    QByteArray blocks, spellings, classes, capitals((wordCount + 7) / 8, '\0'), knownWords(capitals.size(), '\0');
    QByteArray previous;
    m_countedWords = m_spokenWords = m_spokenOnlyWords = 0;
    for (quint32 index = 0; index < wordCount; ++index) {
        const quint32 id = kept[index];
        const QByteArray latin1 = m_spellings[id].toLatin1();
        if (index % BlockSize == 0) {
            appendNumber(blocks, quint32(spellings.size()));
            spellings.append(char(latin1.size()));
            spellings.append(latin1);
        } else {
            qsizetype shared = 0;
            while (shared < std::min(previous.size(), latin1.size()) && previous[shared] == latin1[shared])
                ++shared;
            spellings.append(char(shared));
            spellings.append(char(latin1.size() - shared));
            spellings.append(latin1.mid(shared));
        }
        previous = latin1;
        classes.append(char(countClass(total[id])));
        if (m_spellings[id].front().isUpper())
            capitals[index / 8] = char(uchar(capitals[index / 8]) | (1u << (index % 8)));
        if (m_listed[id] || spoken[id])
            knownWords[index / 8] = char(uchar(knownWords[index / 8]) | (1u << (index % 8)));
        m_countedWords += textCount[id] > 0 ? 1 : 0;
        m_spokenWords += spoken[id] ? 1 : 0;
        m_spokenOnlyWords += spokenOnly[id] ? 1 : 0;
    }

    QByteArray table(Magic, sizeof Magic);
    table.resize(HeaderSize);
    const auto align = [&] {
        while (table.size() % 4 != 0)
            table.append('\0');
    };
    const auto header = [&](int field, quint32 value) {
        putNumber(table, 8 + 4 * field, value);
    };
    header(BlocksOffset, quint32(table.size()));
    table.append(blocks);
    header(SpellingsOffset, quint32(table.size()));
    table.append(spellings);
    header(ClassesOffset, quint32(table.size()));
    table.append(classes);
    header(CapitalsOffset, quint32(table.size()));
    table.append(capitals);
    header(KnownOffset, quint32(table.size()));
    table.append(knownWords);
    align();
    header(HeadsOffset, quint32(table.size()));
    table.append(heads);
    header(PairsOffset, quint32(table.size()));
    table.append(pairBytes);
    header(WordCount, wordCount);
    header(HeadCount, headCount);
    header(PairCount, pairCount);
    header(TotalSize, quint32(table.size()));
    m_tableWords = wordCount;
    m_tablePairs = pairCount;
    return table;
}
