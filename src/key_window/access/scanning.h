// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPointer>

class QAbstractButton;
class QWidget;

/// Where one-switch scanning stands. The groups light one after another, one step per wait time; a
/// press on a lit group lights its buttons one after another, from the first, and after the last one the
/// whole group again as the step "zurück"; a press on a lit button chooses it, and the groups start again
/// from the first; a press on "zurück" goes back to the groups, that group lit. Two full rounds without a
/// press pause until the next press, which starts again with the first group.
class Scanning
{
public:
    /// The controls of each group, left to right, as they are now: only those a person can see.
    using Groups = QList<QList<QWidget *>>;

    /// The first group lit from `now` on.
    void restart(qint64 now);
    /// A press of the switch: the button it chooses, if a button was lit.
    QAbstractButton *press(const Groups &groups, qint64 now);
    /// Takes the steps whose time has come by `now`; whether anything else is lit.
    bool advance(const Groups &groups, qint64 now, qint64 waitMs);

    bool isPaused() const { return m_level == Level::Paused; }
    /// What is lit: a whole group, one button, or nothing while paused.
    QList<QWidget *> lit(const Groups &groups) const;
    /// Whether the step "zurück" at the end of a group's buttons is lit.
    bool isAtBackStep(const Groups &groups) const;
    /// The one lit button, or nullptr while a group is lit.
    QAbstractButton *litButton(const Groups &groups) const;

    /// The controls of a group that a press can choose: its enabled buttons.
    static QList<QAbstractButton *> buttonsOf(const QList<QWidget *> &group);

private:
    enum class Level { Groups, Buttons, Paused };

    void step(int count);

    Level m_level = Level::Groups;
    int m_group = 0;
    int m_button = 0;
    int m_rounds = 0;
    qint64 m_stepStart = 0;
};
