// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/document_echo.h"

#include "editor_window/document_characters.h"
#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "editor_window/rich_text_box.h"
#include "platform/announcer.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// How much of a text is noted or read: more than anyone listens to (see spokenText), little to copy even
// from a document of many megabytes.
constexpr int Beginning = 256;
// How far before the selection the note reaches: the delete key removes what stands before the caret, a
// suggestion the beginning of the word there.
constexpr int Reach = 256;

QString textBetween(QTextDocument *document, int from, int to)
{
    QString text;
    text.reserve(std::max(to - from, 0));
    QTextBlock block = document->findBlock(from);
    for (int blockStart = block.position(); block.isValid() && blockStart < to; block = block.next()) {
        const int breakAt = blockStart + block.length() - 1;
        text += DocumentCharacters::paragraphText(document, std::max(from, blockStart), std::min(to, breakAt));
        // The paragraph's break, which the spoken words know as a line break.
        if (to > breakAt)
            text += u'\n';
        blockStart += block.length();
    }
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace

DocumentEcho::DocumentEcho(EditorWindowHost &host, QWidget *keyWindow)
    : QObject(keyWindow)
    , m_host(host)
    , m_keyWindow(keyWindow)
    , m_announcer(systemAnnouncer())
{
    connect(&host, &EditorWindowHost::aboutToAct, this, &DocumentEcho::begin);
    connect(host.form1().richTextBox()->document(), &QTextDocument::contentsChange, this, &DocumentEcho::record);
}

DocumentEcho::~DocumentEcho() = default;

void DocumentEcho::sayAs(EchoKind kind)
{
    begin();
    m_kind = kind;
}

void DocumentEcho::begin()
{
    if (m_recording)
        return;
    m_recording = true;
    m_changed = false;
    const RichTextBox &editor = *m_host.form1().richTextBox();
    const QTextCursor selection = editor.textCursor();
    const int start = selection.selectionStart();
    const int end = std::min(selection.selectionEnd(), start + Beginning);
    m_beforeStart = std::max(0, start - Reach);
    m_before = textBetween(editor.document(), m_beforeStart, std::min(editor.textLength(), end + Reach));
    // Said once the event that began the action has been handled, with all that the action changed.
    QMetaObject::invokeMethod(this, &DocumentEcho::finish, Qt::QueuedConnection);
}

void DocumentEcho::record(int position, int removed, int added)
{
    if (!m_recording)
        return;
    if (!m_changed) {
        m_changed = true;
        m_from = position;
        m_removed = removed;
        m_added = added;
        return;
    }
    // The new change replaced [position, position + removed) of the text as the earlier ones left it;
    // both together replace the union of the ranges.
    const int from = std::min(m_from, position);
    const int to = std::max(m_from + m_added, position + removed);
    m_removed = to - m_added + m_removed - from;
    m_added = to + added - removed - from;
    m_from = from;
}

void DocumentEcho::finish()
{
    m_recording = false;
    const EchoKind kind = std::exchange(m_kind, EchoKind::Typed);
    if (!m_changed)
        return;
    QTextDocument *document = m_host.form1().richTextBox()->document();
    // Qt counts the document's closing paragraph break into a change at its end; it is no text.
    const int textEnd = DocumentCharacters::length(document) - 1;
    if (const int beyond = m_from + m_added - textEnd; beyond > 0) {
        m_added -= beyond;
        m_removed = std::max(0, m_removed - beyond);
    }

    DocumentChange change;
    change.insertedLength = m_added;
    change.inserted = textBetween(document, m_from, m_from + std::min(m_added, Beginning));
    change.removedLength = m_removed;
    const int removedNoted = std::min(m_removed, Beginning);
    change.removedKnown = m_from >= m_beforeStart && m_from + removedNoted <= m_beforeStart + int(m_before.size());
    if (change.removedKnown)
        change.removed = m_before.mid(m_from - m_beforeStart, removedNoted);

    const QString text = echoText(change, kind);
    if (text.isEmpty())
        return;
    m_announcer->announce(m_keyWindow, text);
    emit echoed(text);
}
