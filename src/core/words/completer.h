// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class DocumentWords;
struct CompletionContext;

/// Chooses the suggestions for the word being written: the words that begin with its letters, compared
/// without case, those the document already holds first (the most frequent there first), then the word
/// table's by their corpus counts. After a space with no letters yet: the words that followed the word
/// before (or the start of a sentence, or a comma), in the document first, then in the table, and the
/// document's most frequent words in the room left. Only words that save a click, each written as it
/// belongs there (writtenAs).
class Completer
{
public:
    static constexpr int MaxSuggestions = 5;

    explicit Completer(const DocumentWords &words);

    /// passedOver: words shown for this word while the person typed on past them. Not wanted, so far:
    /// they come after all others, shown only where nothing else fills the strip.
    QStringList suggest(const CompletionContext &context, bool shiftLock, const QStringList &passedOver = {}) const;

private:
    /// The word of exactly these letters, compared without case, as it is written; empty when unknown.
    QString knownWord(QStringView letters) const;
    /// Compounds that begin with the prefix, a known word followed by the beginning of another.
    QStringList compounds(QStringView prefix, qsizetype wanted) const;

    const DocumentWords &m_words;
};
