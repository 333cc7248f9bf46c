// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/scanning.h"

#include <QAbstractButton>

namespace {

// Rounds without a press before scanning pauses.
constexpr int RoundsBeforePause = 2;

} // namespace

Scanning::Scanning(IsChoosable isChoosable)
    : m_isChoosable(std::move(isChoosable))
{}

bool Scanning::isEnabledButton(const QWidget *control)
{
    return qobject_cast<const QAbstractButton *>(control) && control->isEnabled();
}

// Null entries and those the predicate rejects drop out; m_control indexes this filtered list, so
// it is rebuilt from the current groups on every call.
QList<QWidget *> Scanning::choosableOf(const QList<QWidget *> &group) const
{
    QList<QWidget *> choosable;
    for (QWidget *control : group) {
        if (control && m_isChoosable(control))
            choosable << control;
    }
    return choosable;
}

void Scanning::restart(qint64 now)
{
    m_level = Level::Groups;
    m_group = 0;
    m_rounds = 0;
    m_stepStart = now;
}

void Scanning::lightControl(const Groups &groups, const QWidget *control, qint64 now)
{
    // Restarting first leaves the first group lit when no group holds the control.
    restart(now);
    for (qsizetype group = 0; group < groups.size(); ++group) {
        const qsizetype place = choosableOf(groups[group]).indexOf(control);
        if (place >= 0) {
            m_level = Level::Controls;
            m_group = int(group);
            m_control = int(place);
            return;
        }
    }
}

QWidget *Scanning::press(const Groups &groups, qint64 now)
{
    // A group with nothing choosable, or a press while paused, falls through to the end:
    // litControl is nullptr there and restart lights the first group.
    if (m_level == Level::Groups && m_group < groups.size() && !choosableOf(groups[m_group]).isEmpty()) {
        m_level = Level::Controls;
        m_control = 0;
        m_rounds = 0;
        m_stepStart = now;
        return nullptr;
    }
    // m_group stays, so the group just left is the one lit.
    if (isAtBackStep(groups)) {
        m_level = Level::Groups;
        m_rounds = 0;
        m_stepStart = now;
        return nullptr;
    }
    QWidget *chosen = litControl(groups);
    restart(now);
    return chosen;
}

bool Scanning::isAtBackStep(const Groups &groups) const
{
    // The back step is the index one past the last choosable control; value() gives an empty group
    // for an index out of range.
    return m_level == Level::Controls && m_control == choosableOf(groups.value(m_group)).size();
}

bool Scanning::advance(const Groups &groups, qint64 now, qint64 waitMs)
{
    if (m_level == Level::Paused || waitMs <= 0)
        return false;
    bool moved = false;
    // Catching up: a wait of 1000 ms checked 2500 ms after the step began takes two steps, and
    // m_stepStart ends at 2000, keeping the rhythm rather than restarting at now.
    while (m_level != Level::Paused && now - m_stepStart >= waitMs) {
        m_stepStart += waitMs;
        // A group's controls end with the step back.
        const int count =
            m_level == Level::Groups ? int(groups.size()) : int(choosableOf(groups.value(m_group)).size()) + 1;
        step(count);
        moved = true;
    }
    return moved;
}

void Scanning::step(int count)
{
    int &index = m_level == Level::Groups ? m_group : m_control;
    // Each wrap to the first index counts a round: with three groups, six steps from the first
    // wrap twice and pause.
    if (++index < count)
        return;
    index = 0;
    if (++m_rounds >= RoundsBeforePause)
        m_level = Level::Paused;
}

QList<QWidget *> Scanning::lit(const Groups &groups) const
{
    switch (m_level) {
    case Level::Groups:
        return groups.value(m_group);
    case Level::Controls:
        if (isAtBackStep(groups))
            return groups.value(m_group);
        if (QWidget *control = litControl(groups))
            return {control};
        return {};
    case Level::Paused:
        break;
    }
    return {};
}

QWidget *Scanning::litControl(const Groups &groups) const
{
    if (m_level != Level::Controls)
        return nullptr;
    // value() gives nullptr for an index past the list, as at the back step.
    return choosableOf(groups.value(m_group)).value(m_control);
}
