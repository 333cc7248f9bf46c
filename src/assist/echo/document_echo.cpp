// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assist/echo/document_echo.h"

#include "editor_window/document_watch.h"
#include "platform/announcer.h"

#include <QWidget>

#include <algorithm>

namespace {

// How much of a text is noted or read: more than anyone listens to (see spokenText), little to copy even
// from a document of many megabytes.
constexpr int Beginning = 256;
// How far before the selection the note reaches: the delete key removes what stands before the caret, a
// suggestion the beginning of the word there.
constexpr int Reach = 256;

} // namespace

DocumentEcho::DocumentEcho(DocumentWatch &watch, QWidget *keyWindow)
    : QObject(keyWindow)
    , m_watch(watch)
    , m_keyWindow(keyWindow)
    , m_announcer(systemAnnouncer())
{
    connect(&watch, &DocumentWatch::contentsChange, this, &DocumentEcho::record);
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
    const int start = m_watch.selectionStart();
    const int end = std::min(m_watch.selectionEnd(), start + Beginning);
    m_beforeStart = std::max(0, start - Reach);
    m_before = m_watch.textBetween(m_beforeStart, end + Reach);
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

    DocumentChange change;
    change.insertedLength = m_added;
    change.inserted = m_watch.textBetween(m_from, m_from + std::min(m_added, Beginning));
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
