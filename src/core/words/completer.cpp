// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/completer.h"

#include "core/words/document_words.h"
#include "core/words/typing_clicks.h"
#include "core/words/word_case.h"
#include "core/words/word_tokens.h"

#include <algorithm>

namespace {

using Key = DocumentWords::Key;

/// The most frequent words of a table range, most frequent first; a range of tens of thousands is one
/// pass that keeps a short list.
std::vector<Key> mostFrequent(const WordTable &table, std::pair<quint32, quint32> range, size_t wanted,
                              bool capitalisedOnly)
{
    std::vector<std::pair<quint32, Key>> best;
    for (Key word = range.first; word < range.second; ++word) {
        const quint32 frequency = table.frequency(word);
        if (capitalisedOnly && !table.isCapitalised(word))
            continue;
        if (best.size() == wanted && frequency <= best.back().first)
            continue;
        const auto place = std::upper_bound(best.begin(), best.end(), frequency,
                                            [](quint32 value, const auto &entry) { return value > entry.first; });
        best.insert(place, {frequency, word});
        if (best.size() > wanted)
            best.pop_back();
    }
    std::vector<Key> result;
    for (const auto &entry : best)
        result.push_back(entry.second);
    return result;
}

} // namespace

Completer::Completer(const DocumentWords &words)
    : m_words(words)
{}

QStringList Completer::suggest(const CompletionContext &context, bool shiftLock) const
{
    const WordTable &table = m_words.table();
    const bool sentenceStart = context.link == WordToken::Link::SentenceStart;
    // The word before, or the context, whose followers are likely.
    Key head = WordTable::NotFound;
    if (context.link == WordToken::Link::FollowsWord)
        head = m_words.keyOf(context.previousWord);
    else if (sentenceStart && context.afterSpace)
        head = m_words.contextKey(WordTableFormat::SentenceStart);
    else if (context.link == WordToken::Link::AfterComma)
        head = m_words.contextKey(WordTableFormat::AfterComma);
    std::vector<DocumentWords::Counted> documentFollowers;
    std::vector<WordTable::Follower> tableFollowers;
    if (head != WordTable::NotFound) {
        documentFollowers = m_words.followers(head);
        tableFollowers = table.followers(head, 64);
    }
    const auto followedTimes = [&](Key key) {
        const auto found = std::find_if(documentFollowers.begin(), documentFollowers.end(),
                                        [key](const auto &follower) { return follower.key == key; });
        return found == documentFollowers.end() ? 0u : found->count;
    };
    const auto followedInTable = [&](Key key) {
        const auto found = std::find_if(tableFollowers.begin(), tableFollowers.end(),
                                        [key](const auto &follower) { return follower.word == key; });
        return found == tableFollowers.end() ? 0u : found->count;
    };

    std::vector<DocumentWords::Counted> fromDocument;
    std::vector<Key> fromTable;
    if (!context.prefix.isEmpty()) {
        // A capital typed inside a sentence begins a noun (or a name): those come first.
        const bool nounFirst = !sentenceStart && context.prefix.front().isUpper();
        fromDocument = m_words.withPrefix(context.prefix);
        const auto range = table.prefixRange(context.prefix);
        for (const WordTable::Follower &follower : tableFollowers) {
            if (follower.word >= range.first && follower.word < range.second)
                fromTable.push_back(follower.word);
        }
        // Enough of the table's best that five remain after the document's and those that save nothing.
        const size_t wanted = std::min<size_t>(fromDocument.size(), MaxSuggestions) + 2 * MaxSuggestions;
        if (nounFirst) {
            std::stable_partition(fromTable.begin(), fromTable.end(),
                                  [&](Key key) { return table.isCapitalised(key); });
            const std::vector<Key> nouns = mostFrequent(table, range, wanted, true);
            fromTable.insert(fromTable.end(), nouns.begin(), nouns.end());
        }
        const std::vector<Key> frequent = mostFrequent(table, range, wanted, false);
        fromTable.insert(fromTable.end(), frequent.begin(), frequent.end());
        if (nounFirst) {
            std::stable_partition(fromDocument.begin(), fromDocument.end(),
                                  [&](const auto &counted) { return m_words.spelling(counted.key).front().isUpper(); });
        }
    } else if (context.afterSpace && head != WordTable::NotFound) {
        fromDocument = documentFollowers;
        for (const WordTable::Follower &follower : tableFollowers)
            fromTable.push_back(follower.word);
    } else {
        return {};
    }

    // Only the best few of a document's thousands of words can be shown: the most frequent in the
    // document, of those the most frequent after the word before, then the most frequent in the table.
    const auto shown = fromDocument.begin() + std::min<qsizetype>(fromDocument.size(), 4 * MaxSuggestions);
    const auto better = [&](const auto &a, const auto &b) {
        if (a.count != b.count)
            return a.count > b.count;
        const quint32 afterA = followedTimes(a.key), afterB = followedTimes(b.key);
        if (afterA != afterB)
            return afterA > afterB;
        const quint32 tableAfterA = followedInTable(a.key), tableAfterB = followedInTable(b.key);
        if (tableAfterA != tableAfterB)
            return tableAfterA > tableAfterB;
        const quint32 frequencyA = table.frequency(a.key), frequencyB = table.frequency(b.key);
        return frequencyA != frequencyB ? frequencyA > frequencyB : a.key < b.key;
    };
    if (!context.prefix.isEmpty() && !sentenceStart && context.prefix.front().isUpper()) {
        // Nouns first, each part in order.
        const auto nouns = std::partition_point(fromDocument.begin(), fromDocument.end(), [&](const auto &counted) {
            return m_words.spelling(counted.key).front().isUpper();
        });
        std::sort(fromDocument.begin(), nouns, better);
        std::sort(nouns, fromDocument.end(), better);
    } else {
        std::partial_sort(fromDocument.begin(), shown, fromDocument.end(), better);
    }
    std::vector<Key> ranked;
    for (auto counted = fromDocument.begin(); counted != shown; ++counted)
        ranked.push_back(counted->key);
    ranked.insert(ranked.end(), fromTable.begin(), fromTable.end());

    QStringList suggestions;
    for (const Key key : ranked) {
        const QString word = writtenAs(m_words.spelling(key), context.prefix, sentenceStart, shiftLock);
        if (word.isEmpty() || suggestions.contains(word))
            continue;
        // A suggestion is one click. It saves one when typing the rest and the space takes two or more,
        // or when it puts right the case of letters already typed, which typing cannot.
        const QStringView typedPart = QStringView(word).left(context.prefix.size());
        const bool savesClick = typedPart.compare(context.prefix, Qt::CaseInsensitive) == 0
            && (typedPart != context.prefix
                || typingClicks(QStringView(word).mid(context.prefix.size()), shiftLock) + 1 >= 2);
        if (!savesClick)
            continue;
        suggestions.append(word);
        if (suggestions.size() == MaxSuggestions)
            break;
    }
    return suggestions;
}
