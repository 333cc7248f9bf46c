// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <QStringView>

class DocumentWords;
class WordTable;
struct CompletionContext;

/// Whether a word is shaped as a German word: no digit, no capital but at the start of the word or of a
/// hyphenated compound's part, and not in capitals when it has two letters or more. An abbreviation
/// ("XML"), a program's name ("xScanImage") or words glued together ("HalloEM") are not.
bool hasGermanWordShape(QStringView word);

/// Whether a word of the table may be offered on the table's word alone (the document's words always
/// may): it must be German. Every suggestion, compound part and prediction the table gives passes here.
bool isOfferableFromTable(const WordTable &table, quint32 word);

/// Chooses the suggestions for the word being written: the words that begin with its letters, compared
/// without case, those the document already holds first (the most frequent there first), then the word
/// table's by their corpus counts. After a space with no letters yet: the words that followed the word
/// before (or the start of a sentence, or a comma), in the document first, then in the table, and the
/// document's most frequent words in the room left. Only words that save a click, each written as it
/// belongs there (writtenAs), no two that differ only in case, and of the table's only German ones
/// (isOfferableFromTable).
class Completer
{
public:
    static constexpr int MaxSuggestions = 5;

    explicit Completer(const DocumentWords &words);

    /// passedOver: words shown for this word while the person typed on past them. Not wanted, so far:
    /// they come after all others, shown only where nothing else fills the strip.
    QStringList suggest(const CompletionContext &context, bool shiftLock, const QStringList &passedOver = {}) const;
    /// The same words in the strip's places, for a strip that showed `shown` (in its places, empty for an
    /// empty one) for these letters or the letters one shorter: see keepPlaces().
    QStringList suggestInPlaces(const CompletionContext &context, bool shiftLock, const QStringList &passedOver,
                                const QStringList &shown) const;

    /// The words ranked for the strip's places: a word shown before and ranked again keeps its place, the
    /// others fill the free places in their order, and the last ranked word goes after all of them when
    /// lastAfterAll (the letters typed, which come after every known word), or is left out where no place
    /// is free after them. Empty places are empty strings; none ends the list.
    static QStringList keepPlaces(const QStringList &shown, const QStringList &ranked, bool lastAfterAll);

private:
    struct Ranking
    {
        QStringList words;
        /// Whether the last word is the letters typed, with a capital.
        bool endsWithLetters = false;
    };
    Ranking rank(const CompletionContext &context, bool shiftLock, const QStringList &passedOver) const;

    /// The word of exactly these letters, compared without case, as it is written; empty when unknown.
    QString knownWord(QStringView letters) const;
    /// Compounds that begin with the prefix, a known word followed by the beginning of another.
    QStringList compounds(QStringView prefix, qsizetype wanted) const;

    const DocumentWords &m_words;
};
