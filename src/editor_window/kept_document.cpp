// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/kept_document.h"

#include "core/rtf/rtf_document_writer.h"
#include "core/rtf/rtf_reader.h"
#include "editor_window/document_characters.h"
#include "editor_window/paragraph_user_data.h"
#include "platform/busy_cursor.h"

#include <QElapsedTimer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

#include <algorithm>
#include <utility>

namespace {

// Text goes to the writer in parts of at most this many characters, so a fragment of megabytes (a pasted
// paragraph) is read a part at a time and the time is looked at between the parts.
constexpr int PartCharacters = 16 * 1024;
// A document this long shows the busy cursor while it is read.
constexpr qsizetype LargeDocument = 4'000'000;

quint64 nextWriterId()
{
    static quint64 id = 0;
    return ++id;
}

} // namespace

KeptDocument::KeptDocument(QTextEdit &editor)
    : QObject(&editor)
    , m_editor(editor)
    , m_document(*editor.document())
{
    connect(&m_document, &QTextDocument::contentsChange, this, &KeptDocument::documentChanged);
}

KeptDocument::~KeptDocument() = default;

void KeptDocument::load(QByteArrayView rtf, int caret)
{
    const BusyCursor busy(rtf.size() > LargeDocument);
    QTextCursor cursor(&m_document);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockCharFormat(QTextCharFormat());
    Rtf::insertKeptDocument(cursor, rtf);
    m_document.clearUndoRedoStacks();
    m_document.setModified(false);
    cursor.setPosition(std::clamp(caret, 0, DocumentCharacters::length(&m_document) - 1));
    m_editor.setTextCursor(cursor);
}

void KeptDocument::begin()
{
    // The paragraphs' RTF names fonts by their numbers in the writer's tables, and leaves out what the
    // default font says: another default font needs another writer, and every paragraph written anew.
    if (!m_writer || m_writerFont != m_document.defaultFont()) {
        m_writerFont = m_document.defaultFont();
        m_writer = std::make_unique<Rtf::DocumentWriter>(m_writerFont, false, Rtf::DocumentWriter::Purpose::Keeping);
        m_writerId = nextWriterId();
    }
    m_pieces.clear();
    m_block = m_document.begin();
    m_inParagraph = false;
    m_writing = true;
}

bool KeptDocument::writeSome(std::chrono::nanoseconds budget)
{
    if (!m_writing)
        return false;
    QElapsedTimer timer;
    timer.start();
    const qint64 deadline = budget.count();
    int unchanged = 0;
    while (m_block.isValid()) {
        if (!m_inParagraph) {
            // A paragraph unchanged since it was last written is taken as it was, with a look at the time
            // now and then: that costs less than the looking.
            const ParagraphUserData *data = ParagraphUserData::of(m_block);
            if (data && data->keptRtfWriter == m_writerId) {
                m_pieces << data->keptRtf;
                m_block = m_block.next();
                if (++unchanged % 256 == 0 && timer.nsecsElapsed() >= deadline)
                    return false;
                continue;
            }
            m_writer->forgetWritten();
            m_writer->writeParagraphStart(m_block);
            m_fragment = m_block.begin();
            m_fragmentStart = m_block.position();
            m_intoFragment = 0;
            m_inParagraph = true;
        }
        if (!writeParagraph(timer, deadline))
            return false;
        finishParagraph();
        if (timer.nsecsElapsed() >= deadline)
            return !m_block.isValid();
    }
    return true;
}

bool KeptDocument::writeParagraph(const QElapsedTimer &timer, qint64 deadline)
{
    for (; !m_fragment.atEnd(); ++m_fragment, m_intoFragment = 0) {
        const QTextFragment fragment = m_fragment.fragment();
        const int length = fragment.length();
        const Rtf::RunProperties &properties = m_writer->propertiesOf(fragment);
        if (length <= PartCharacters) {
            m_writer->writeRun(fragment.text(), properties);
        } else {
            while (m_intoFragment < length) {
                const int from = m_fragmentStart + m_intoFragment;
                const int part = std::min(PartCharacters, length - m_intoFragment);
                m_writer->writeRun(DocumentCharacters::paragraphText(&m_document, from, from + part), properties);
                m_intoFragment += part;
                if (m_intoFragment < length && timer.nsecsElapsed() >= deadline)
                    return false;
            }
        }
        m_fragmentStart += length;
        if (timer.nsecsElapsed() >= deadline) {
            ++m_fragment;
            m_intoFragment = 0;
            return m_fragment.atEnd();
        }
    }
    return true;
}

void KeptDocument::finishParagraph()
{
    m_writer->writeParagraphMark(m_block);
    m_writer->writeParagraphBreak();
    ParagraphUserData &data = ParagraphUserData::ensure(m_block);
    data.keptRtf = m_writer->takeBody();
    data.keptRtfWriter = m_writerId;
    m_pieces << data.keptRtf;
    m_inParagraph = false;
    m_block = m_block.next();
}

QList<QByteArray> KeptDocument::take()
{
    // The tables go first, as they stand after every paragraph was written.
    QList<QByteArray> pieces;
    pieces.reserve(m_pieces.size() + 2);
    pieces << m_writer->opening();
    pieces += std::exchange(m_pieces, {});
    pieces << Rtf::DocumentWriter::closing();
    m_writing = false;
    return pieces;
}

QList<QByteArray> KeptDocument::writeAll()
{
    begin();
    writeSome(std::chrono::nanoseconds::max());
    return take();
}

void KeptDocument::documentChanged(int position, int removed, int added)
{
    Q_UNUSED(removed);
    // What was written is no longer the document; the writing stands on paragraphs that may be gone.
    m_writing = false;
    m_pieces.clear();
    m_block = QTextBlock();
    m_inParagraph = false;
    // The paragraphs the change reaches, a new one and one it joined included, are written anew.
    const QTextBlock last =
        m_document.findBlock(std::min(position + added, DocumentCharacters::length(&m_document) - 1));
    for (QTextBlock block = m_document.findBlock(position); block.isValid(); block = block.next()) {
        if (ParagraphUserData *data = ParagraphUserData::of(block)) {
            data->keptRtf.clear();
            data->keptRtfWriter = 0;
        }
        if (block == last)
            break;
    }
}
