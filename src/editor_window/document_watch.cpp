// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/document_watch.h"

#include "editor_window/document_characters.h"
#include "editor_window/paragraph_user_data.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

// A child of the editor, so it is deleted with it; m_length is read here so that the first change
// can be told against the text as it was.
DocumentWatch::DocumentWatch(QTextEdit &editor)
    : QObject(&editor)
    , m_editor(editor)
    , m_document(*editor.document())
    , m_length(length())
{
    // Changes pass through documentChanged to be trimmed; the other three are forwarded signal to
    // signal, and a move that also changes the selection raises caretMoved once for each.
    connect(&m_document, &QTextDocument::contentsChange, this, &DocumentWatch::documentChanged);
    connect(&m_document, &QTextDocument::contentsChanged, this, &DocumentWatch::contentsChanged);
    connect(&editor, &QTextEdit::cursorPositionChanged, this, &DocumentWatch::caretMoved);
    connect(&editor, &QTextEdit::selectionChanged, this, &DocumentWatch::caretMoved);
}

int DocumentWatch::length() const
{
    // Leaves out the closing paragraph mark that DocumentCharacters::length counts, so an empty
    // document has length 0.
    return DocumentCharacters::length(&m_document) - 1;
}

int DocumentWatch::selectionStart() const
{
    return m_editor.textCursor().selectionStart();
}

int DocumentWatch::selectionEnd() const
{
    return m_editor.textCursor().selectionEnd();
}

DocumentWatch::Paragraph DocumentWatch::paragraphAt(int position) const
{
    // Clamping lets a position beyond the text find the last paragraph; the length drops the
    // paragraph's break.
    const QTextBlock block = m_document.findBlock(std::clamp(position, 0, length()));
    return {block.position(), block.length() - 1};
}

QString DocumentWatch::textBetween(int from, int to) const
{
    from = std::max(from, 0);
    to = std::min(to, length());
    QString text;
    text.reserve(std::max(to - from, 0));
    QTextBlock block = m_document.findBlock(from);
    // Each paragraph from the one holding from is cut to the range, and a '\n' is added only when
    // the range runs past its break: with "ab" and "cd" (break at 2), 1 to 4 gives "b\nc".
    for (int blockStart = block.position(); block.isValid() && blockStart < to; block = block.next()) {
        const int breakAt = blockStart + block.length() - 1;
        text += DocumentCharacters::paragraphText(&m_document, std::max(from, blockStart), std::min(to, breakAt));
        if (to > breakAt)
            text += u'\n';
        blockStart += block.length();
    }
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void DocumentWatch::setParagraphRecord(int position, std::unique_ptr<ParagraphRecord> record)
{
    const QTextBlock block = m_document.findBlock(std::clamp(position, 0, length()));
    // A null record empties the slot without giving user data to a paragraph that has none.
    if (record)
        ParagraphUserData::ensure(block).record = std::move(record);
    else if (ParagraphUserData *data = ParagraphUserData::of(block))
        data->record.reset();
}

ParagraphRecord *DocumentWatch::paragraphRecord(int position) const
{
    const QTextBlock block = m_document.findBlock(std::clamp(position, 0, length()));
    const ParagraphUserData *data = ParagraphUserData::of(block);
    return data ? data->record.get() : nullptr;
}

void DocumentWatch::clearParagraphRecords()
{
    // Only the records go; other data kept with a paragraph stays.
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        if (ParagraphUserData *data = ParagraphUserData::of(block))
            data->record.reset();
    }
}

void DocumentWatch::documentChanged(int position, int removed, int added)
{
    // Qt counts the document's closing paragraph mark into a change that reaches the end (a whole document
    // replaced, a label whose last paragraph states a format), on either side: that mark is no text, and
    // a watcher asking for the paragraph behind it would find none. The change is told within the text as
    // it was and as it is.
    const int before = m_length;
    m_length = length();
    // Both counts are cut to the text: a document of 10 replaced by one of 5 comes as 0, 11, 6 and
    // leaves here as 0, 10, 5.
    removed = std::clamp(std::min(position + removed, before) - position, 0, before);
    added = std::clamp(std::min(position + added, m_length) - position, 0, m_length);
    // When the trimmed counts still disagree with the lengths, removed is taken from them, so
    // before - removed + added equals m_length whenever the clamp allows.
    if (before - removed + added != m_length)
        removed = std::clamp(before + added - m_length, 0, before);
    emit contentsChange(position, removed, added);
}
