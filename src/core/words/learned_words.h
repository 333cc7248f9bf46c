// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

/// The person's own words and the word pairs they form, counted as the person writes them or takes them
/// from the strip: what the strip remembers between runs, so that it knows a name typed once at the next
/// start. Only words and counts are kept, never the text. Its size stays within a cap: when it is full, the
/// rarest are forgotten.
class LearnedWords
{
public:
    static constexpr int FormatVersion = 1;
    /// About 2 MB as JSON.
    static constexpr qsizetype MaxWords = 40'000;
    static constexpr qsizetype MaxPairs = 60'000;

    struct Pair
    {
        QString previous;
        QString word;
        quint32 count = 0;
    };

    /// The person wrote `word`, after `previous` (empty at a paragraph's start or after a sentence's end).
    void learn(const QString &word, const QString &previous = {});

    quint32 count(const QString &word) const { return m_words.value(word); }
    quint32 pairCount(const QString &previous, const QString &word) const;
    /// Every word with its count, and every pair; in no particular order.
    const QHash<QString, quint32> &words() const { return m_words; }
    std::vector<Pair> pairs() const;
    bool isEmpty() const { return m_words.isEmpty(); }

    QByteArray toJson() const;
    /// What a kept file holds, or nothing with the reason when it is no such file.
    static std::optional<LearnedWords> fromJson(QByteArrayView json, QString *why);

    bool operator==(const LearnedWords &other) const { return m_words == other.m_words && m_pairs == other.m_pairs; }

private:
    /// Forgets the rarest entries until a tenth of the room is free again.
    template<typename Map> static void forgetRarest(Map &map, qsizetype limit);

    QHash<QString, quint32> m_words;
    QHash<std::pair<QString, QString>, quint32> m_pairs;
};
