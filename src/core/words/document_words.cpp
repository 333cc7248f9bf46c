// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/document_words.h"

#include "core/words/latin1_fold.h"
#include "core/words/learned_words.h"
#include "core/words/word_tokens.h"

#include <algorithm>

namespace {

// A record entry is a key and, in its two top bits, what the word pairs with.
constexpr quint32 KeyMask = 0x3FFFFFFFu;
// The three pairings fill the two top bits, so 0 there means no pairing; a key must fit the 30
// bits below, which add() and addLearned() check against KeyMask.
constexpr quint32 PairsWithPrevious = 1u << 30;
constexpr quint32 PairsWithSentenceStart = 2u << 30;
constexpr quint32 PairsAfterComma = 3u << 30;
constexpr quint32 PairMask = 3u << 30;

QString folded(QStringView word)
{
    QString result = word.toString();
    for (QChar &character : result)
        character = QChar(Latin1Fold::fold(character.unicode()));
    return result;
}

// Head in the high half, follower in the low: head 5 and follower 9 give 5·2³² + 9, so distinct
// pairs never share a key.
quint64 pairKey(quint32 head, quint32 follower)
{
    return (quint64(head) << 32) | follower;
}

} // namespace

DocumentWords::DocumentWords(const WordTable &table)
    : m_table(table)
{}

DocumentWords::Key DocumentWords::tableKey(QStringView word) const
{
    Key key = m_table.find(word);
    if (key != WordTable::NotFound || !word.front().isUpper())
        return key;
    // A capital at the start of a sentence, or a word in capitals: the table's spelling in lower case or
    // with only its first letter capitalised.
    const QString rest = word.mid(1).toString().toLower();
    // E.g. "HAUS": rest "aus" differs from "AUS", so "Haus" is tried, then "haus"; for "Haus" the
    // rest is already lower case and only "haus" is tried.
    if (word.size() > 1 && rest != word.mid(1))
        key = m_table.find(QString(word.front()) + rest);
    if (key == WordTable::NotFound)
        key = m_table.find(word.front().toLower() + rest);
    return key;
}

// Each exact spelling is resolved once and remembered in m_keys; an own id stays assigned for this
// object's life, even after remove() takes its counts to zero.
DocumentWords::Key DocumentWords::keyFor(QStringView word)
{
    const QString spelling = word.toString();
    if (const auto found = m_keys.constFind(spelling); found != m_keys.cend())
        return *found;
    Key key = tableKey(word);
    if (key == WordTable::NotFound) {
        // Own ids follow the table's words and its context ids: with, say, 1000 words and 2
        // contexts, the first own spelling gets 1002 and the next 1003.
        key = m_table.wordCount() + WordTableFormat::ContextCount + Key(m_ownSpellings.size());
        m_ownSpellings.push_back(spelling);
        m_ownByFolded.insert({folded(word), key});
    }
    m_keys.insert(spelling, key);
    return key;
}

// Each kept token is counted, and a linked token also counts the pair with its head: the word
// before it, or the context key of a sentence start or a comma. The record keeps each key with its
// pairing bits, so remove() can undo exactly these counts.
DocumentWords::Record DocumentWords::add(QStringView paragraph)
{
    Record record;
    const std::vector<WordToken> tokens = wordTokens(paragraph);
    record.reserve(tokens.size());
    Key previous = 0;
    for (const WordToken &token : tokens) {
        const Key key = keyFor(paragraph.mid(token.start, token.length));
        // A key beyond 30 bits would run into the pairing bits; such a word is left out of counts
        // and record, and previous stays at the word before it.
        if (key > KeyMask)
            continue;
        quint32 pairing = 0;
        Key head = 0;
        switch (token.link) {
        case WordToken::Link::FollowsWord:
            pairing = record.empty() ? 0 : PairsWithPrevious;
            head = previous;
            break;
        case WordToken::Link::SentenceStart:
            pairing = PairsWithSentenceStart;
            head = contextKey(WordTableFormat::SentenceStart);
            break;
        case WordToken::Link::AfterComma:
            pairing = PairsAfterComma;
            head = contextKey(WordTableFormat::AfterComma);
            break;
        case WordToken::Link::None:
            break;
        }
        ++m_counts[key];
        if (pairing == PairsWithSentenceStart)
            ++m_sentenceStarts[key];
        if (pairing != 0) {
            quint32 &pairCount = m_pairCounts[pairKey(head, key)];
            // A pair's first occurrence lists the follower under its head, so each follower
            // appears there once.
            if (pairCount++ == 0)
                m_followers[head].push_back(key);
        }
        record.push_back(key | pairing);
        previous = key;
    }
    return record;
}

// Learned counts go into the same maps but into no record, so remove() never takes them away;
// learned pairs never count as sentence starts.
void DocumentWords::addLearned(const LearnedWords &learned)
{
    for (auto it = learned.words().cbegin(); it != learned.words().cend(); ++it) {
        const Key key = keyFor(it.key());
        if (key <= KeyMask)
            m_counts[key] += it.value();
    }
    for (const LearnedWords::Pair &pair : learned.pairs()) {
        const Key head = keyFor(pair.previous);
        const Key key = keyFor(pair.word);
        if (head > KeyMask || key > KeyMask)
            continue;
        quint32 &pairCount = m_pairCounts[pairKey(head, key)];
        if (pairCount == 0)
            m_followers[head].push_back(key);
        pairCount += pair.count;
    }
}

void DocumentWords::remove(const Record &record)
{
    // The head is rebuilt the way add() chose it: the record holds only kept words, so the
    // previous entry is the word add() paired with.
    Key previous = 0;
    for (const quint32 entry : record) {
        const Key key = entry & KeyMask;
        if (auto found = m_counts.find(key); found != m_counts.end() && --found->second == 0)
            m_counts.erase(found);
        Key head = previous;
        switch (entry & PairMask) {
        case PairsWithSentenceStart:
            head = contextKey(WordTableFormat::SentenceStart);
            if (auto found = m_sentenceStarts.find(key); found != m_sentenceStarts.end() && --*found == 0)
                m_sentenceStarts.erase(found);
            break;
        case PairsAfterComma:
            head = contextKey(WordTableFormat::AfterComma);
            break;
        default:
            break;
        }
        if ((entry & PairMask) != 0) {
            const auto found = m_pairCounts.find(pairKey(head, key));
            // A follower leaves its head's list only when the pair's count reaches zero, and an
            // emptied list is dropped so followers() finds nothing for that head.
            if (found != m_pairCounts.end() && --*found == 0) {
                m_pairCounts.erase(found);
                std::vector<Key> &followers = m_followers[head];
                followers.erase(std::remove(followers.begin(), followers.end(), key), followers.end());
                if (followers.empty())
                    m_followers.remove(head);
            }
        }
        previous = key;
    }
}

quint32 DocumentWords::count(Key key) const
{
    const auto found = m_counts.find(key);
    return found == m_counts.end() ? 0 : found->second;
}

quint32 DocumentWords::countInsideSentences(Key key) const
{
    return count(key) - m_sentenceStarts.value(key);
}

QString DocumentWords::spelling(Key key) const
{
    if (inTable(key))
        return m_table.spelling(key);
    // Subtracts the offset keyFor() added; for a context id the unsigned difference wraps to a
    // huge value, so it yields an empty string, like an id never handed out.
    const Key own = key - m_table.wordCount() - WordTableFormat::ContextCount;
    return own < m_ownSpellings.size() ? m_ownSpellings[own] : QString();
}

bool DocumentWords::isCapitalised(Key key) const
{
    if (inTable(key))
        return m_table.isCapitalised(key);
    const QString written = spelling(key);
    return !written.isEmpty() && written.front().isUpper();
}

DocumentWords::Key DocumentWords::keyOf(QStringView word) const
{
    if (word.isEmpty())
        return WordTable::NotFound;
    const auto found = m_keys.constFind(word.toString());
    // Unlike keyFor(), this never assigns an id, so an unseen word the table lacks gives NotFound.
    return found != m_keys.cend() ? *found : tableKey(word);
}

std::vector<DocumentWords::Counted> DocumentWords::withPrefix(QStringView prefix) const
{
    std::vector<Counted> result;
    // The table's words with the prefix form one id range and m_counts is ordered by key, so one
    // lower_bound and a walk to last collect them; own ids lie past every table id.
    const auto [first, last] = m_table.prefixRange(prefix);
    for (auto entry = m_counts.lower_bound(first); entry != m_counts.end() && entry->first < last; ++entry)
        result.push_back({entry->first, entry->second});
    const QString foldedPrefix = folded(prefix);
    // Own words sort by folded spelling, so those with the prefix follow the first entry not below
    // {prefix, 0}; those whose counts fell to zero stay in the set and are skipped.
    for (auto own = m_ownByFolded.lower_bound({foldedPrefix, 0});
         own != m_ownByFolded.end() && own->first.startsWith(foldedPrefix); ++own) {
        if (const quint32 occurrences = count(own->second))
            result.push_back({own->second, occurrences});
    }
    return result;
}

std::vector<DocumentWords::Counted> DocumentWords::followers(Key wordOrContext) const
{
    std::vector<Counted> result;
    const auto found = m_followers.constFind(wordOrContext);
    if (found == m_followers.cend())
        return result;
    for (const Key follower : *found)
        result.push_back({follower, m_pairCounts.value(pairKey(wordOrContext, follower))});
    return result;
}

std::vector<DocumentWords::Counted> DocumentWords::mostFrequent(size_t limit) const
{
    std::vector<Counted> result;
    // Keeps result sorted by count, highest first, with at most limit entries; upper_bound puts a
    // count after every equal or higher one. E.g. limit 2, counts 3, 5, 4 in key order: [3], [5,
    // 3], then 4 goes between and 3 is dropped, leaving [5, 4].
    for (const auto &[key, count] : m_counts) {
        if (result.size() == limit && count <= result.back().count)
            continue;
        const auto place = std::upper_bound(result.begin(), result.end(), count,
                                            [](quint32 value, const Counted &entry) { return value > entry.count; });
        result.insert(place, {key, count});
        if (result.size() > limit)
            result.pop_back();
    }
    return result;
}
