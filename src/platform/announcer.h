// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <memory>

class QWidget;

/// Tells a screen reader what an action did, without moving the focus: a click on a key says what it
/// typed while the focus stays on the key. Qt before 6.8 has no announcement of its own; systemAnnouncer()
/// gives each platform the nearest thing its screen readers present.
class Announcer
{
public:
    virtual ~Announcer() = default;

    /// Says text on behalf of the window that holds context. An empty text says nothing.
    virtual void announce(QWidget *context, const QString &text) = 0;

protected:
    Announcer() = default;
};

/// The announcer for this platform. Everywhere the last announcement is the text of an unseen status line
/// in the window, which a screen reader's command for the status bar reads out; on Linux, where Orca
/// presents a notification in a status bar as it appears, it is also spoken at once.
std::unique_ptr<Announcer> systemAnnouncer();
