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
std::vector<Key> mostFrequent(const WordTable &table, std::pair<quint32, quint32> range, size_t wanted)
{
    std::vector<std::pair<quint32, Key>> best;
    for (Key word = range.first; word < range.second; ++word) {
        const quint32 frequency = table.frequency(word);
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
    std::vector<DocumentWords::Counted> fromDocument;
    std::vector<Key> fromTable;
    if (!context.prefix.isEmpty()) {
        fromDocument = m_words.withPrefix(context.prefix);
        // Enough of the table's best that five remain after the document's and those that save nothing.
        fromTable = mostFrequent(table, table.prefixRange(context.prefix),
                                 std::min<size_t>(fromDocument.size(), MaxSuggestions) + 2 * MaxSuggestions);
    } else if (context.afterSpace) {
        Key head = WordTable::NotFound;
        if (context.link == WordToken::Link::FollowsWord)
            head = m_words.keyOf(context.previousWord);
        else if (context.link == WordToken::Link::SentenceStart)
            head = m_words.contextKey(WordTableFormat::SentenceStart);
        else if (context.link == WordToken::Link::AfterComma)
            head = m_words.contextKey(WordTableFormat::AfterComma);
        if (head == WordTable::NotFound)
            return {};
        fromDocument = m_words.followers(head);
        for (const WordTable::Follower &follower : table.followers(head, 2 * MaxSuggestions))
            fromTable.push_back(follower.word);
    } else {
        return {};
    }

    // Only the best few of a document's thousands of words can be shown.
    const auto shown = fromDocument.begin() + std::min<qsizetype>(fromDocument.size(), 4 * MaxSuggestions);
    std::partial_sort(fromDocument.begin(), shown, fromDocument.end(), [&](const auto &a, const auto &b) {
        if (a.count != b.count)
            return a.count > b.count;
        const quint32 frequencyA = table.frequency(a.key), frequencyB = table.frequency(b.key);
        return frequencyA != frequencyB ? frequencyA > frequencyB : a.key < b.key;
    });
    std::vector<Key> ranked;
    for (auto counted = fromDocument.begin(); counted != shown; ++counted)
        ranked.push_back(counted->key);
    ranked.insert(ranked.end(), fromTable.begin(), fromTable.end());

    const bool sentenceStart = context.link == WordToken::Link::SentenceStart;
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
