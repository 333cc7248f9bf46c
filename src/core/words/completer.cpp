// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/completer.h"

#include "core/words/document_words.h"
#include "core/words/typing_clicks.h"
#include "core/words/word_case.h"
#include "core/words/word_tokens.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace {

using Key = DocumentWords::Key;

/// The table's followers of the word before that are weighed: a common word ("die", "und") has thousands,
/// and past the first thousand they followed once or twice in the corpus.
constexpr int MaxTableFollowers = 1024;

/// The most frequent words of a table range, most frequent first, and of equally frequent ones the shorter
/// first: most words of the table are counted rarely or not at all, and of those the shorter are the
/// likelier (an inflected or compound form is longer than its word). A range of tens of thousands is one
/// pass that keeps a short list and spells out only words that would enter it. Only words the table may
/// offer (isOfferableFromTable).
std::vector<Key> mostFrequent(const WordTable &table, std::pair<quint32, quint32> range, size_t wanted,
                              bool capitalisedOnly)
{
    struct Ranked
    {
        quint32 frequency;
        qsizetype length;
        Key word;
        bool before(const Ranked &other) const
        {
            return frequency != other.frequency ? frequency > other.frequency : length < other.length;
        }
    };
    std::vector<Ranked> best;
    for (Key word = range.first; word < range.second; ++word) {
        const quint32 frequency = table.frequency(word);
        if (capitalisedOnly && !table.isCapitalised(word))
            continue;
        if (best.size() == wanted && frequency < best.back().frequency)
            continue;
        const QString spelling = table.spelling(word);
        const Ranked ranked{frequency, spelling.size(), word};
        if ((best.size() == wanted && !ranked.before(best.back())) || !isOfferableFromTable(table, word))
            continue;
        const auto place =
            std::upper_bound(best.begin(), best.end(), ranked,
                             [](const Ranked &value, const Ranked &entry) { return value.before(entry); });
        best.insert(place, ranked);
        if (best.size() > wanted)
            best.pop_back();
    }
    std::vector<Key> result;
    for (const Ranked &entry : best)
        result.push_back(entry.word);
    return result;
}

// The document is counted as it changes, so it holds the letters typed so far as a word of their own.
// They are not a word the person wrote before: offered back, they would only repeat what was just typed.
void discountWordBeingWritten(const DocumentWords &words, std::vector<DocumentWords::Counted> &counted,
                              QStringView prefix)
{
    // The letters are counted under the key of their spelling as typed; another spelling of them (the
    // document's "QUOKKA" while "quokka" is written) is a word of its own and keeps its count.
    const DocumentWords::Key key = words.keyOf(prefix);
    if (key == WordTable::NotFound)
        return;
    const auto own = std::find_if(counted.begin(), counted.end(),
                                  [&](const DocumentWords::Counted &word) { return word.key == key; });
    if (own == counted.end())
        return;
    if (--own->count == 0)
        counted.erase(own);
}

qsizetype indexIgnoringCase(const QStringList &words, const QString &word)
{
    const auto found = std::find_if(words.begin(), words.end(), [&](const QString &other) {
        return other.compare(word, Qt::CaseInsensitive) == 0;
    });
    return found == words.end() ? -1 : found - words.begin();
}

/// How many letters (code points) the letters typed are.
qsizetype letterCount(QStringView letters)
{
    qsizetype count = 0;
    for (qsizetype index = 0; index < letters.size(); ++index) {
        if (!(letters[index].isLowSurrogate() && index > 0 && letters[index - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

} // namespace

bool hasGermanWordShape(QStringView word)
{
    qsizetype letters = 0;
    qsizetype capitals = 0;
    bool partStart = true;
    for (qsizetype index = 0; index < word.size(); ++index) {
        char32_t character = word[index].unicode();
        if (QChar::isHighSurrogate(character) && index + 1 < word.size() && word[index + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(word[index], word[index + 1]);
            ++index;
        }
        if (QChar::isNumber(character))
            return false;
        if (character == u'-') {
            partStart = true;
            continue;
        }
        if (!QChar::isLetter(character))
            continue;
        ++letters;
        if (QChar::isUpper(character) || QChar::isTitleCase(character)) {
            if (!partStart)
                return false;
            ++capitals;
        }
        partStart = false;
    }
    return letters > 0 && !(letters >= 2 && capitals == letters);
}

bool isOfferableFromTable(const WordTable &table, quint32 word)
{
    // The table holds every word its texts have, the English of the manuals and the names of programs
    // among them; it knows which are German (in the word list or the spoken words). A table that does not
    // tell leaves the shape to sort out what it can.
    return (!table.knowsGermanWords() || table.isKnown(word)) && hasGermanWordShape(table.spelling(word));
}

Completer::Completer(const DocumentWords &words)
    : m_words(words)
{}

QStringList Completer::suggest(const CompletionContext &context, bool shiftLock, const QStringList &passedOver) const
{
    return rank(context, shiftLock, passedOver).words;
}

QStringList Completer::suggestInPlaces(const CompletionContext &context, bool shiftLock, const QStringList &passedOver,
                                       const QStringList &shown) const
{
    const Ranking ranking = rank(context, shiftLock, passedOver);
    return keepPlaces(shown, ranking.words, ranking.endsWithLetters);
}

QStringList Completer::keepPlaces(const QStringList &shown, const QStringList &ranked, bool lastAfterAll)
{
    // The person's eye stays on a word it found: the next letter must not move it to another button.
    QStringList places(MaxSuggestions);
    const qsizetype ordinary = lastAfterAll && !ranked.isEmpty() ? ranked.size() - 1 : ranked.size();
    std::vector<bool> placed(size_t(ranked.size()), false);
    for (qsizetype place = 0; place < std::min<qsizetype>(shown.size(), MaxSuggestions); ++place) {
        const qsizetype index = shown[place].isEmpty() ? -1 : ranked.indexOf(shown[place]);
        if (index >= 0 && index < ordinary) {
            places[place] = shown[place];
            placed[size_t(index)] = true;
        }
    }
    qsizetype free = 0;
    for (qsizetype index = 0; index < ordinary; ++index) {
        if (placed[size_t(index)])
            continue;
        while (free < MaxSuggestions && !places[free].isEmpty())
            ++free;
        if (free == MaxSuggestions)
            break;
        places[free] = ranked[index];
    }
    qsizetype end = MaxSuggestions;
    while (end > 0 && places[end - 1].isEmpty())
        --end;
    if (ordinary < ranked.size() && end < MaxSuggestions)
        places[end++] = ranked.last();
    places.resize(end);
    return places;
}

Completer::Ranking Completer::rank(const CompletionContext &context, bool shiftLock,
                                   const QStringList &passedOver) const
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
        tableFollowers = table.followers(head, MaxTableFollowers);
    }
    // How often a word followed the head, looked up for each candidate the ranking compares.
    QHash<Key, quint32> afterHead, afterHeadInTable;
    for (const DocumentWords::Counted &follower : documentFollowers)
        afterHead.insert(follower.key, follower.count);
    for (const WordTable::Follower &follower : tableFollowers)
        afterHeadInTable.insert(follower.word, follower.count);
    const auto followedTimes = [&](Key key) {
        return afterHead.value(key);
    };
    const auto followedInTable = [&](Key key) {
        return afterHeadInTable.value(key);
    };

    std::vector<DocumentWords::Counted> fromDocument;
    std::vector<Key> fromTable;
    // Whether any word the document or the table knows begins with the letters.
    bool lettersKnown = false;
    if (!context.prefix.isEmpty()) {
        // A capital typed inside a sentence begins a noun (or a name): those come first.
        const bool nounFirst = !sentenceStart && context.prefix.front().isUpper();
        fromDocument = m_words.withPrefix(context.prefix);
        discountWordBeingWritten(m_words, fromDocument, context.prefix);
        const auto range = table.prefixRange(context.prefix);
        lettersKnown = !fromDocument.empty() || range.first != range.second;
        for (const WordTable::Follower &follower : tableFollowers) {
            if (follower.word >= range.first && follower.word < range.second)
                fromTable.push_back(follower.word);
        }
        // Enough of the table's best that five remain after the document's, those that save nothing and
        // those passed over.
        const size_t wanted =
            std::min<size_t>(fromDocument.size(), MaxSuggestions) + 2 * MaxSuggestions + size_t(passedOver.size());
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
                                  [&](const auto &counted) { return m_words.isCapitalised(counted.key); });
        }
    } else if (context.afterSpace && head != WordTable::NotFound) {
        fromDocument = documentFollowers;
        for (const WordTable::Follower &follower : tableFollowers)
            fromTable.push_back(follower.word);
    } else if (!context.afterSpace) {
        // Nothing is predicted after anything but a space. After a word neither the document nor the table
        // knows, the document's frequent words below still fill the strip.
        return {};
    }

    // Only the best few of a document's thousands of words can be shown (and as many again as were passed
    // over): the most frequent in the document, of those the most frequent after the word before, then the
    // most frequent in the table.
    const auto shown =
        fromDocument.begin() + std::min<qsizetype>(fromDocument.size(), 4 * MaxSuggestions + passedOver.size());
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
        // Nouns first, each part in order, as far as it can be shown.
        const auto nouns = std::partition_point(fromDocument.begin(), fromDocument.end(), [&](const auto &counted) {
            return m_words.isCapitalised(counted.key);
        });
        std::partial_sort(fromDocument.begin(), std::min(nouns, shown), nouns, better);
        if (nouns < shown)
            std::partial_sort(nouns, shown, fromDocument.end(), better);
    } else {
        std::partial_sort(fromDocument.begin(), shown, fromDocument.end(), better);
    }
    std::vector<Key> ranked;
    for (auto counted = fromDocument.begin(); counted != shown; ++counted)
        ranked.push_back(counted->key);
    const size_t tableFrom = ranked.size();
    ranked.insert(ranked.end(), fromTable.begin(), fromTable.end());

    // The letters typed so far are counted as a word of the document: not one the person wrote before.
    const Key typedKey = context.prefix.isEmpty() ? WordTable::NotFound : m_words.keyOf(context.prefix);
    const auto inDocument = [&](Key key) {
        return m_words.count(key) > (key == typedKey ? 1u : 0u);
    };
    // Of two spellings of a word ("was" and "Was", "essen" and "Essen") the one that followed the word
    // before, in the document or the table; else the one the document has inside sentences; else, inside a
    // sentence, the small one: any word has a capital first in a sentence, and the table counts many of
    // those under a capitalised spelling ("Ferner"). Last, the more frequent in the table.
    const auto fitsContext = [&](Key key) {
        quint32 inside = m_words.countInsideSentences(key);
        if (key == typedKey && !sentenceStart && inside > 0)
            --inside;
        const QString spelling = m_words.spelling(key);
        const bool small = !sentenceStart && !spelling.isEmpty() && !spelling.front().isUpper();
        return std::make_tuple(followedTimes(key), followedInTable(key), inside, small,
                               m_words.inTable(key) ? table.frequency(key) : 0u);
    };

    Ranking ranking;
    QStringList &suggestions = ranking.words;
    // Words passed over for this word: kept apart, shown only where nothing else fills the strip.
    QStringList passed;
    // The keys of the words offered, NotFound for a compound.
    QList<Key> suggestionKeys, passedKeys;
    const auto offer = [&](const QString &spelling, Key key) {
        const QString word = writtenAs(spelling, context.prefix, sentenceStart, shiftLock);
        if (word.isEmpty())
            return;
        // A suggestion is one click. It saves one when typing the rest and the space takes two or more,
        // or when it puts right the case of letters already typed, which typing cannot.
        const QStringView typedPart = QStringView(word).left(context.prefix.size());
        const bool savesClick = typedPart.compare(context.prefix, Qt::CaseInsensitive) == 0 &&
                                (typedPart != context.prefix ||
                                 typingClicks(QStringView(word).mid(context.prefix.size()), shiftLock) + 1 >= 2);
        if (!savesClick)
            return;
        const bool isPassed = passedOver.contains(word);
        QStringList &list = isPassed ? passed : suggestions;
        QList<Key> &keys = isPassed ? passedKeys : suggestionKeys;
        // Two spellings that differ only in case are one word to the person: it is offered once.
        if (const qsizetype same = indexIgnoringCase(suggestions, word); same >= 0) {
            if (isPassed || key == WordTable::NotFound || suggestionKeys[same] == WordTable::NotFound ||
                fitsContext(key) <= fitsContext(suggestionKeys[same]))
                return;
            suggestions[same] = word;
            suggestionKeys[same] = key;
            return;
        }
        if (const qsizetype same = indexIgnoringCase(passed, word); same >= 0) {
            // A spelling not passed over is offered; one passed over gives way to it.
            if (isPassed && (key == WordTable::NotFound || passedKeys[same] == WordTable::NotFound ||
                             fitsContext(key) <= fitsContext(passedKeys[same])))
                return;
            passed.removeAt(same);
            passedKeys.removeAt(same);
        }
        list.append(word);
        keys.append(key);
    };
    const auto full = [&] {
        return suggestions.size() == MaxSuggestions;
    };
    const auto withPassedOver = [&](qsizetype room) {
        for (qsizetype index = 0; index < passed.size() && suggestions.size() < room; ++index) {
            suggestions.append(passed[index]);
            suggestionKeys.append(passedKeys[index]);
        }
        passed.clear();
        passedKeys.clear();
    };
    for (size_t index = 0; index < ranked.size(); ++index) {
        const Key key = ranked[index];
        // Of the table's words only German ones, unless the person wrote them.
        if (index >= tableFrom && !inDocument(key) && !isOfferableFromTable(table, key))
            continue;
        offer(m_words.spelling(key), key);
        if (full())
            return ranking;
    }
    if (context.prefix.isEmpty()) {
        // After a space, with room left: the words the document uses most.
        for (const DocumentWords::Counted &counted : m_words.mostFrequent(MaxSuggestions + 2)) {
            offer(m_words.spelling(counted.key), counted.key);
            if (full())
                return ranking;
        }
        withPassedOver(MaxSuggestions);
        return ranking;
    }
    // Letters that begin no known word may be a noun or a name nobody knows yet. Written with its capital,
    // the word spares the Shift lock's two clicks; typed small, its letters need only one more. Fewer
    // letters are more often a slip than a name. The guess takes the last place, after every known word;
    // compounds and words passed over, guesses too, leave it to it.
    const QString letters = context.prefix.front().toUpper() + context.prefix.mid(1);
    const bool lettersBack = !lettersKnown && letterCount(context.prefix) >= 3 &&
                             writtenAs(letters, context.prefix, sentenceStart, shiftLock) != context.prefix;
    const qsizetype room = MaxSuggestions - (lettersBack ? 1 : 0);
    // Room left: the letters may go on past a word into the next part of a compound.
    if (suggestions.size() < room) {
        for (const QString &compound : compounds(context.prefix, room - suggestions.size() + 2)) {
            offer(compound, WordTable::NotFound);
            if (suggestions.size() >= room)
                break;
        }
    }
    withPassedOver(room);
    if (lettersBack && !full()) {
        const qsizetype before = suggestions.size();
        offer(letters, WordTable::NotFound);
        ranking.endsWithLetters = suggestions.size() > before;
    }
    return ranking;
}

QString Completer::knownWord(QStringView letters) const
{
    // Among the words that begin with the letters, those of exactly their length come first.
    const WordTable &table = m_words.table();
    const auto [first, last] = table.prefixRange(letters);
    QString best;
    quint32 bestFrequency = 0;
    for (quint32 word = first; word < last; ++word) {
        const QString spelling = table.spelling(word);
        if (spelling.size() != letters.size())
            break;
        if (!isOfferableFromTable(table, word) && m_words.count(word) == 0)
            continue;
        if (best.isEmpty() || table.frequency(word) > bestFrequency) {
            best = spelling;
            bestFrequency = table.frequency(word);
        }
    }
    if (!best.isEmpty())
        return best;
    for (const DocumentWords::Counted &counted : m_words.withPrefix(letters)) {
        const QString spelling = m_words.spelling(counted.key);
        if (spelling.size() == letters.size())
            return spelling;
    }
    return {};
}

QStringList Completer::compounds(QStringView prefix, qsizetype wanted) const
{
    // German joins words into one: "Angel" and "Schnur" make "Angelschnur", "Nahrung" and "Mittel" with a
    // joining s "Nahrungsmittel". When the letters typed go on past a word of MinimumPart letters or more
    // (and perhaps that s), the rest begins the next part: the likeliest words that begin so complete it,
    // written small, the first part as the word is written.
    constexpr qsizetype MinimumPart = 4;
    QStringList result;
    const WordTable &table = m_words.table();
    for (qsizetype split = prefix.size() - 1; split >= MinimumPart && result.size() < wanted; --split) {
        const QStringView head = prefix.left(split);
        const QStringView tail = prefix.mid(split);
        QString first = knownWord(head);
        bool joined = false;
        if (first.isEmpty() && head.size() > MinimumPart && (head.back() == u's' || head.back() == u'S')) {
            first = knownWord(head.chopped(1));
            joined = !first.isEmpty();
            if (joined)
                first += head.back().toLower();
        }
        // One letter past a word is as often the word's own ending ("untote" and n) as a next part: guessing
        // from it would fill the strip with words nobody writes. After a joining s it begins the next part.
        if (first.isEmpty() || (tail.size() < 2 && !joined))
            continue;
        // Nouns end most compounds: the document's first, then the table's, then other words.
        std::vector<DocumentWords::Counted> documentParts = m_words.withPrefix(tail);
        std::stable_sort(documentParts.begin(), documentParts.end(),
                         [](const auto &a, const auto &b) { return a.count > b.count; });
        std::vector<Key> parts;
        for (const auto &counted : documentParts)
            parts.push_back(counted.key);
        const auto range = table.prefixRange(tail);
        const std::vector<Key> nouns = mostFrequent(table, range, size_t(wanted), true);
        parts.insert(parts.end(), nouns.begin(), nouns.end());
        const std::vector<Key> others = mostFrequent(table, range, size_t(wanted), false);
        parts.insert(parts.end(), others.begin(), others.end());
        for (const Key key : parts) {
            const QString part = m_words.spelling(key);
            if (part.size() <= tail.size() || part.size() < 3)
                continue;
            // A compound takes the case of its last part: "grün" and "Fläche" make "Grünfläche".
            QString compound = first + part.front().toLower() + part.mid(1);
            if (part.front().isUpper())
                compound[0] = compound[0].toUpper();
            // A part in capitals ("EM") would leave them inside the word.
            if (!hasGermanWordShape(compound))
                continue;
            if (!result.contains(compound))
                result.append(compound);
            if (result.size() == wanted)
                break;
        }
        // The longest first part that is a word says most; shorter ones would only guess.
        if (!result.isEmpty())
            break;
    }
    return result;
}
