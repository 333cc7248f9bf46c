// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/words/document_words.h"

#include <QObject>
#include <QTimer>

#include <memory>

class DocumentWatch;

/// Keeps the document's words counted while the document changes. Each paragraph carries the record of
/// what was counted from it (through the watch's record slot), and gives it back when it changes or goes,
/// so the counts always match the text. A paragraph is counted in pieces of a few thousand characters, cut
/// at a sentence's end or a space: typing in a paragraph of megabytes counts again only the pieces around
/// the change. Typing is counted at once; a large change (a paste of megabytes) is only marked, and counted
/// a portion at a time while the program waits for input, so no step holds it up.
class DocumentWordTracker : public QObject
{
    Q_OBJECT

public:
    /// Characters counted at most in one go: one portion of waiting text, or the pieces a change touched.
    static constexpr int PortionCharacters = 20'000;
    /// The length of a paragraph's pieces, at most.
    static constexpr int PieceCharacters = 4'096;

    DocumentWordTracker(DocumentWatch &watch, const WordTable &table, QObject *parent = nullptr);
    ~DocumentWordTracker() override;

    const DocumentWords &words() const { return *m_words; }
    /// Counts the person's words of earlier runs on top of the document's.
    void addLearned(const LearnedWords &learned);
    /// Counts what waits, at most about budget characters; true when nothing waits any more.
    bool catchUp(qsizetype budget);
    bool isCaughtUp() const { return m_pendingFrom >= m_pendingTo; }
    /// How many characters have been split into words so far: what each change cost.
    qint64 charactersCounted() const { return m_charactersCounted; }

private:
    void contentsChange(int position, int removed, int added);
    bool recountAround(int position, int removed, int added);
    /// Counts the paragraph at start from there on, at most about budget characters; returns where it stopped.
    int countFrom(int start, qsizetype budget);
    void countWhole(int paragraphStart);
    void markPending(int from, int to);
    void countPortion();

    DocumentWatch &m_watch;
    // Shared with the paragraphs' records, which give back to the counts only while these live.
    std::shared_ptr<DocumentWords> m_words;
    /// The stretch of the document that waits to be counted, kept through edits.
    int m_pendingFrom = 0;
    int m_pendingTo = 0;
    qint64 m_charactersCounted = 0;
    QTimer m_idle;
};
