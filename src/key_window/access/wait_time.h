// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// How long the pointer rests before a dwell click, and how long scanning lights a group or a control:
/// one time for both, from 0.5 to 3.0 s in steps of 0.25 s, 1.0 s at start.
class WaitTime
{
public:
    static constexpr int ShortestMs = 500;
    static constexpr int LongestMs = 3000;
    static constexpr int StepMs = 250;
    static constexpr int DefaultMs = 1000;

    constexpr WaitTime() = default;
    /// The wait time nearest to a number of milliseconds, within the range and on a step.
    static constexpr WaitTime nearest(int ms)
    {
        const int clamped = ms < ShortestMs ? ShortestMs : ms > LongestMs ? LongestMs : ms;
        return WaitTime(ShortestMs + (clamped - ShortestMs + StepMs / 2) / StepMs * StepMs);
    }

    constexpr int milliseconds() const { return m_ms; }
    constexpr bool canShorten() const { return m_ms > ShortestMs; }
    constexpr bool canLengthen() const { return m_ms < LongestMs; }
    /// One step shorter or longer, staying within the range.
    constexpr WaitTime shorter() const { return WaitTime(canShorten() ? m_ms - StepMs : m_ms); }
    constexpr WaitTime longer() const { return WaitTime(canLengthen() ? m_ms + StepMs : m_ms); }

    /// As the key window shows it: "1,0 s", "1,25 s".
    QString shown() const;
    /// As a screen reader says it: "1,0 Sekunden".
    QString spoken() const;

    constexpr bool operator==(const WaitTime &) const = default;

private:
    constexpr explicit WaitTime(int ms)
        : m_ms(ms)
    {}

    int m_ms = DefaultMs;
};
