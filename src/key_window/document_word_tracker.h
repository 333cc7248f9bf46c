// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/words/document_words.h"

#include <QObject>
#include <QTextCursor>
#include <QTimer>

class QTextBlock;
class QTextDocument;

/// Keeps the document's words counted while the document changes. Each paragraph carries the record of
/// what was counted from it, and gives it back when it changes or goes, so the counts always match the
/// text. A paragraph being typed in is counted at once; a large insertion (a paste of megabytes) is only
/// marked, and counted in small portions while the program is idle, so it takes no longer than without.
class DocumentWordTracker : public QObject
{
    Q_OBJECT

public:
    DocumentWordTracker(QTextDocument &document, const WordTable &table, QObject *parent = nullptr);
    ~DocumentWordTracker() override;

    const DocumentWords &words() const { return m_words; }
    /// Counts what waits, at most about budget characters; true when nothing waits any more.
    bool catchUp(qsizetype budget);
    bool isCaughtUp() const { return !m_pending.hasSelection(); }

private:
    void contentsChange(int position, int removed, int added);
    void countParagraph(const QTextBlock &block);
    void markPending(int from, int to);
    void countPortion();

    QTextDocument &m_document;
    DocumentWords m_words;
    /// The stretch of the document that waits to be counted; a cursor, so it follows edits.
    QTextCursor m_pending;
    QTimer m_idle;
};
