// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/access_clock.h"

namespace {

constexpr int TickMs = 25;

} // namespace

SteadyClock::SteadyClock(QObject *parent)
    : AccessClock(parent)
{
    m_elapsed.start();
    // A scan step lands at most one tick late; a precise timer keeps that to the tick itself.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &AccessClock::ticked);
}

void SteadyClock::setTicking(bool ticking)
{
    if (ticking == m_timer.isActive())
        return;
    if (ticking)
        m_timer.start();
    else
        m_timer.stop();
}
