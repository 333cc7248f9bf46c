// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/dwell.h"

#include <QWidget>

#include <algorithm>

void Dwell::pointerAt(QWidget *control, QPointF position, qint64 now)
{
    if (control != m_control) {
        m_control = control;
        if (m_clicked != control)
            m_clicked = nullptr;
    } else {
        // Squared distance against squared radius needs no square root: a move of (6, 8) gives
        // 100, which at a radius of 10 still rests and keeps the wait running.
        const QPointF moved = position - m_restingAt;
        if (QPointF::dotProduct(moved, moved) <= m_restRadius * m_restRadius)
            return;
    }
    m_restingAt = position;
    m_restingSince = now;
}

void Dwell::pointerLeft()
{
    m_control = nullptr;
    m_clicked = nullptr;
}

void Dwell::pressed()
{
    m_clicked = m_control;
}

QWidget *Dwell::target() const
{
    if (!m_control || m_control == m_clicked || !m_control->isEnabled() || !m_control->isVisible())
        return nullptr;
    return m_control;
}

qreal Dwell::progress(qint64 now, qint64 waitMs) const
{
    if (!target())
        return 0;
    // The divisor is at least 1 so a zero wait cannot divide by zero; resting 250 ms of a 1000 ms
    // wait gives 0.25, and anything past the wait stays at 1.
    return std::clamp(qreal(now - m_restingSince) / qreal(std::max<qint64>(waitMs, 1)), qreal(0), qreal(1));
}

QWidget *Dwell::takeDue(qint64 now, qint64 waitMs)
{
    QWidget *due = target();
    if (!due || now - m_restingSince < waitMs)
        return nullptr;
    // Marking it clicked makes target() return nullptr from now on, so the ring empties and no
    // second click comes until the pointer leaves.
    m_clicked = due;
    return due;
}
