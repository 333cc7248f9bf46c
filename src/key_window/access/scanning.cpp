// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/scanning.h"

#include <QAbstractButton>

namespace {

// Rounds without a press before scanning pauses.
constexpr int RoundsBeforePause = 2;

} // namespace

QList<QAbstractButton *> Scanning::buttonsOf(const QList<QWidget *> &group)
{
    QList<QAbstractButton *> buttons;
    for (QWidget *control : group) {
        if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isEnabled())
            buttons << button;
    }
    return buttons;
}

void Scanning::restart(qint64 now)
{
    m_level = Level::Groups;
    m_group = 0;
    m_rounds = 0;
    m_stepStart = now;
}

QAbstractButton *Scanning::press(const Groups &groups, qint64 now)
{
    if (m_level == Level::Groups && m_group < groups.size() && !buttonsOf(groups[m_group]).isEmpty()) {
        m_level = Level::Buttons;
        m_button = 0;
        m_rounds = 0;
        m_stepStart = now;
        return nullptr;
    }
    if (isAtBackStep(groups)) {
        m_level = Level::Groups;
        m_rounds = 0;
        m_stepStart = now;
        return nullptr;
    }
    QAbstractButton *chosen = litButton(groups);
    restart(now);
    return chosen;
}

bool Scanning::isAtBackStep(const Groups &groups) const
{
    return m_level == Level::Buttons && m_button == buttonsOf(groups.value(m_group)).size();
}

bool Scanning::advance(const Groups &groups, qint64 now, qint64 waitMs)
{
    if (m_level == Level::Paused || waitMs <= 0)
        return false;
    bool moved = false;
    while (m_level != Level::Paused && now - m_stepStart >= waitMs) {
        m_stepStart += waitMs;
        // A group's buttons end with the step back.
        const int count =
            m_level == Level::Groups ? int(groups.size()) : int(buttonsOf(groups.value(m_group)).size()) + 1;
        step(count);
        moved = true;
    }
    return moved;
}

void Scanning::step(int count)
{
    int &index = m_level == Level::Groups ? m_group : m_button;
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
    case Level::Buttons:
        if (isAtBackStep(groups))
            return groups.value(m_group);
        if (QAbstractButton *button = litButton(groups))
            return {button};
        return {};
    case Level::Paused:
        break;
    }
    return {};
}

QAbstractButton *Scanning::litButton(const Groups &groups) const
{
    if (m_level != Level::Buttons)
        return nullptr;
    return buttonsOf(groups.value(m_group)).value(m_button);
}
