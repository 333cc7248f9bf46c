// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "assist/echo/echo_text.h"

#include <QObject>

#include <memory>

class Announcer;
class DocumentWatch;
class QWidget;

/// Says what each action of the key window did to the editor's document, without moving the focus: a
/// key says what it typed, the delete key what it deleted, "Einfügen" how much came in. A screen reader
/// speaks the focused key, never the editor, which has no focus while the key window is used.
///
/// Every action of the key window begins the echo (begin(), from the window's one click path), so the
/// echo needs nothing from the handlers: there it notes the text around the caret, then collects the
/// document's changes until the event that caused them has been handled, and says them once, in the words
/// of echoText(). The note is what tells which text an action removed.
class DocumentEcho : public QObject
{
    Q_OBJECT

public:
    /// Listens to the editor's document, and speaks on behalf of keyWindow, its parent.
    DocumentEcho(DocumentWatch &watch, QWidget *keyWindow);
    ~DocumentEcho() override;

    /// An action begins: what it changes is said once the event under way has been handled.
    void begin();
    /// How the change of the action under way is said; after each action it is Typed again.
    void sayAs(EchoKind kind);

signals:
    /// What was said for an action, once it was said.
    void echoed(const QString &text);

private:
    void record(int position, int removed, int added);
    void finish();

    DocumentWatch &m_watch;
    QWidget *const m_keyWindow;
    const std::unique_ptr<Announcer> m_announcer;
    EchoKind m_kind = EchoKind::Typed;
    bool m_recording = false;
    // The text around the selection when the action began, and where it starts in the document.
    QString m_before;
    int m_beforeStart = 0;
    // All changes of the action as one: the range [m_from, m_from + m_removed) of the text before was
    // replaced by [m_from, m_from + m_added).
    bool m_changed = false;
    int m_from = 0;
    int m_removed = 0;
    int m_added = 0;
};
