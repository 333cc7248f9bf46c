// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QObject>
#include <QTextBlock>

#include <chrono>
#include <memory>

class QElapsedTimer;
class QTextDocument;
class QTextEdit;

namespace Rtf {
class DocumentWriter;
}

/// The editor's document as the program keeps it between runs: an RTF file read back at the start, and
/// written again after changes in small steps that fit between a person's clicks. Each paragraph's RTF
/// stays with the paragraph until the paragraph changes, so writing after a click costs the changed
/// paragraph, not the document; a paragraph of megabytes is written in parts. A change to the document
/// while it writes stops the writing: the document it was writing is gone, and the next one begins.
class KeptDocument : public QObject
{
    Q_OBJECT

public:
    /// Keeps the document of `editor`; a child of it.
    explicit KeptDocument(QTextEdit &editor);
    ~KeptDocument() override;

    /// Replaces the document with the one an RTF file holds, the caret at `caret`; what was read is no
    /// step to undo.
    void load(QByteArrayView rtf, int caret);

    /// Starts writing the document as it stands.
    void begin();
    /// Whether writing has begun and neither finished nor been stopped by a change.
    bool isWriting() const { return m_writing; }
    /// Writes on for about `budget`; true once the whole document is written (then take() it).
    bool writeSome(std::chrono::nanoseconds budget);
    /// The document as written, in pieces to be put one after another into the file.
    QList<QByteArray> take();
    /// Writes the whole document at once, as at the program's end.
    QList<QByteArray> writeAll();

private:
    void documentChanged(int position, int removed, int added);
    /// Writes on in the current paragraph until it ends or the time is up; true when it ended.
    bool writeParagraph(const QElapsedTimer &timer, qint64 deadline);
    void finishParagraph();

    QTextEdit &m_editor;
    QTextDocument &m_document;
    std::unique_ptr<Rtf::DocumentWriter> m_writer;
    QFont m_writerFont;
    /// Names the writer whose tables the paragraphs' kept RTF refers to.
    quint64 m_writerId = 0;
    bool m_writing = false;
    QList<QByteArray> m_pieces;
    // Where the writing stands: the paragraph, and within it the fragment and how far into it.
    QTextBlock m_block;
    bool m_inParagraph = false;
    QTextBlock::iterator m_fragment;
    int m_fragmentStart = 0;
    int m_intoFragment = 0;
};
