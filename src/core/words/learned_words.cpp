// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/learned_words.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// A word longer than this is no word a person writes; it is not learned.
constexpr qsizetype LongestWord = 64;

} // namespace

// A word over LongestWord is dropped with its pair, while an overlong previous word loses only the
// pair.
void LearnedWords::learn(const QString &word, const QString &previous)
{
    if (word.isEmpty() || word.size() > LongestWord)
        return;
    ++m_words[word];
    if (!previous.isEmpty() && previous.size() <= LongestWord)
        ++m_pairs[{previous, word}];
    // Trimming runs only past the cap and then frees a tenth at once, so it is rare; a word
    // learned once is among the rarest and may go at once.
    if (m_words.size() > MaxWords)
        forgetRarest(m_words, MaxWords);
    if (m_pairs.size() > MaxPairs)
        forgetRarest(m_pairs, MaxPairs);
}

quint32 LearnedWords::pairCount(const QString &previous, const QString &word) const
{
    return m_pairs.value({previous, word});
}

std::vector<LearnedWords::Pair> LearnedWords::pairs() const
{
    std::vector<Pair> result;
    result.reserve(size_t(m_pairs.size()));
    for (auto it = m_pairs.cbegin(); it != m_pairs.cend(); ++it)
        result.push_back({it.key().first, it.key().second, it.value()});
    return result;
}

// The nth_element pivot at size − keep is the smallest count among the keep largest; entries below
// it go first, then ones equal to it, until exactly keep remain. E.g. limit 40,000 and 40,001
// entries: keep is 36,000, so 4,001 are erased.
template<typename Map> void LearnedWords::forgetRarest(Map &map, qsizetype limit)
{
    // The count that the entries kept must reach: what a tenth of the room below the limit leaves.
    std::vector<quint32> counts;
    counts.reserve(size_t(map.size()));
    for (const quint32 count : std::as_const(map))
        counts.push_back(count);
    const auto keep = size_t(limit - limit / 10);
    // Callers trim only a map over its limit, so size − keep is positive and indexes inside
    // counts.
    std::nth_element(counts.begin(), counts.begin() + ptrdiff_t(counts.size() - keep), counts.end());
    const quint32 least = counts[counts.size() - keep];
    // Strictly rarer first; of those as rare as the least kept, as many as must go.
    qsizetype over = map.size() - qsizetype(keep);
    for (auto it = map.begin(); it != map.end() && over > 0;) {
        if (it.value() < least) {
            it = map.erase(it);
            --over;
        } else {
            ++it;
        }
    }
    // Equally rare entries go in hash order, so which of them stay is not chosen by content.
    for (auto it = map.begin(); it != map.end() && over > 0;) {
        if (it.value() == least) {
            it = map.erase(it);
            --over;
        } else {
            ++it;
        }
    }
}

QByteArray LearnedWords::toJson() const
{
    QJsonObject words;
    for (auto it = m_words.cbegin(); it != m_words.cend(); ++it)
        words.insert(it.key(), qint64(it.value()));
    QJsonArray pairs;
    for (auto it = m_pairs.cbegin(); it != m_pairs.cend(); ++it)
        pairs.append(QJsonArray{it.key().first, it.key().second, qint64(it.value())});
    // Counts go out as qint64 numbers, which fromJson() reads back as doubles and checks.
    return QJsonDocument(QJsonObject{{QStringLiteral("tastenbrettWords"), FormatVersion},
                                     {QStringLiteral("words"), words},
                                     {QStringLiteral("pairs"), pairs}})
        .toJson(QJsonDocument::Compact);
}

std::optional<LearnedWords> LearnedWords::fromJson(QByteArrayView json, QString *why)
{
    // Any bad entry rejects the whole file, and the reason is written only where why is not null.
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return fail(QStringLiteral("kein lesbares JSON (%1)").arg(error.errorString()));
    const QJsonObject root = document.object();
    const QJsonValue version = root.value(QStringLiteral("tastenbrettWords"));
    if (!document.isObject() || !version.isDouble())
        return fail(QStringLiteral("keine gelernten Wörter dieses Programms"));
    // Only a newer format is refused; an equal or older version number is read.
    if (version.toDouble() > FormatVersion)
        return fail(QStringLiteral("von einer neueren Version des Programms"));
    const auto countOf = [](const QJsonValue &value) -> std::optional<quint32> {
        const double number = value.toDouble(-1);
        if (!value.isDouble() || number < 1 || number > 4'000'000'000.0 || number != double(qint64(number)))
            return std::nullopt;
        return quint32(number);
    };
    LearnedWords learned;
    const QJsonObject words = root.value(QStringLiteral("words")).toObject();
    for (auto it = words.constBegin(); it != words.constEnd(); ++it) {
        const std::optional<quint32> count = countOf(it.value());
        if (!count || it.key().isEmpty() || it.key().size() > LongestWord)
            return fail(QStringLiteral("ein Wort ohne gültige Zahl"));
        learned.m_words.insert(it.key(), *count);
    }
    for (const QJsonValue entry : root.value(QStringLiteral("pairs")).toArray()) {
        const QJsonArray pair = entry.toArray();
        // On a shorter array at(2) gives an undefined value, which countOf rejects, so the entry
        // is refused either way.
        const std::optional<quint32> count = countOf(pair.at(2));
        if (pair.size() != 3 || !pair.at(0).isString() || !pair.at(1).isString() || !count)
            return fail(QStringLiteral("ein Wortpaar ohne gültige Zahl"));
        learned.m_pairs.insert({pair.at(0).toString(), pair.at(1).toString()}, *count);
    }
    // A file holding more than the caps is trimmed as learn() would trim it.
    if (learned.m_words.size() > MaxWords)
        forgetRarest(learned.m_words, MaxWords);
    if (learned.m_pairs.size() > MaxPairs)
        forgetRarest(learned.m_pairs, MaxPairs);
    return learned;
}
