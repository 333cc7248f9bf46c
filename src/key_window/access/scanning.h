// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

#include <functional>

class QWidget;

/// Where one-switch scanning stands. The groups light one after another, one step per wait time; a
/// press on a lit group lights its controls one after another, from the first, and after the last one the
/// whole group again as the step "zurück"; a press on a lit control chooses it, and the groups start again
/// from the first; a press on "zurück" goes back to the groups, that group lit. Two full rounds without a
/// press pause until the next press, which starts again with the first group.
class Scanning
{
public:
    /// The controls of each group, left to right, as they are now: only those a person can see.
    using Groups = QList<QList<QWidget *>>;
    /// Which controls a press can choose.
    using IsChoosable = std::function<bool(const QWidget *)>;

    /// Choosable are the enabled buttons, or what `isChoosable` says.
    explicit Scanning(IsChoosable isChoosable = isEnabledButton);

    /// The first group lit from `now` on.
    void restart(qint64 now);
    /// Lights `control` from `now` on, as if its group had just been chosen; the first group when no group
    /// holds it.
    void lightControl(const Groups &groups, const QWidget *control, qint64 now);
    /// A press of the switch: the control it chooses, if a control was lit.
    QWidget *press(const Groups &groups, qint64 now);
    /// Takes the steps whose time has come by `now`; whether anything else is lit.
    bool advance(const Groups &groups, qint64 now, qint64 waitMs);

    bool isPaused() const { return m_level == Level::Paused; }
    /// What is lit: a whole group, one control, or nothing while paused.
    QList<QWidget *> lit(const Groups &groups) const;
    /// Whether the step "zurück" at the end of a group's controls is lit.
    bool isAtBackStep(const Groups &groups) const;
    /// The one lit control, or nullptr while a group is lit.
    QWidget *litControl(const Groups &groups) const;

    /// The controls of a group that a press can choose.
    QList<QWidget *> choosableOf(const QList<QWidget *> &group) const;
    static bool isEnabledButton(const QWidget *control);

private:
    enum class Level { Groups, Controls, Paused };

    void step(int count);

    IsChoosable m_isChoosable;
    Level m_level = Level::Groups;
    int m_group = 0;
    int m_control = 0;
    int m_rounds = 0;
    qint64 m_stepStart = 0;
};
