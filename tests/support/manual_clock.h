// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "key_window/access/access_clock.h"

#include <algorithm>

/// A clock that stands still until the test moves it on: advance() steps it in ticks as the program's
/// clock would tick, so a test of a wait of seconds runs in no time and always the same way.
class ManualClock : public AccessClock
{
public:
    static constexpr qint64 TickMs = 10;

    qint64 now() const override { return m_now; }
    void setTicking(bool ticking) override { m_ticking = ticking; }
    bool isTicking() const { return m_ticking; }

    /// Moves time on by `ms`, one tick at a time, each tick delivered while the clock ticks.
    void advance(qint64 ms)
    {
        for (qint64 left = ms; left > 0; left -= TickMs) {
            m_now += std::min(left, TickMs);
            if (m_ticking)
                emit ticked();
        }
    }

private:
    qint64 m_now = 1'000'000;
    bool m_ticking = false;
};
