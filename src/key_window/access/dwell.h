// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <QPointer>

class QWidget;

/// When resting the pointer on a control clicks it. The pointer rests while it stays within a small
/// circle around where it came to rest; moving further starts the wait again, leaving the control ends
/// it. After a click, or a real click of the person, that control waits until the pointer has left it:
/// a resting pointer never clicks twice.
class Dwell
{
public:
    /// How far a resting pointer may stray, in device-independent pixels (10 px at 1× scale), in a window
    /// at its designed size.
    static constexpr qreal RestRadius = 10;

    /// The controls show `factor` times their designed size: the pointer may stray as much further.
    void setScale(qreal factor) { m_restRadius = RestRadius * factor; }

    /// The pointer is over `control` (nullptr: over no control) at `position`, in the window's
    /// device-independent pixels.
    void pointerAt(QWidget *control, QPointF position, qint64 now);
    /// The pointer has left the window.
    void pointerLeft();
    /// The person pressed a mouse button: the control under the pointer is clicked by hand.
    void pressed();
    /// The control whose wait is over, now counted as clicked; nullptr when none is due.
    QWidget *takeDue(qint64 now, qint64 waitMs);

    /// The control the pointer rests on and will click, or nullptr.
    QWidget *target() const;
    /// How much of the wait has passed, from 0 to 1.
    qreal progress(qint64 now, qint64 waitMs) const;

private:
    qreal m_restRadius = RestRadius;
    QPointer<QWidget> m_control;
    QPointer<QWidget> m_clicked;
    QPointF m_restingAt;
    qint64 m_restingSince = 0;
};
