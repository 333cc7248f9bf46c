// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

/// The time that dwell and scanning wait by. It ticks only while one of them waits for a moment, so an
/// idle key window wakes nobody. Tests step a clock of their own instead of sleeping.
class AccessClock : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Milliseconds since a fixed moment; never goes back.
    virtual qint64 now() const = 0;
    /// Whether ticked() comes.
    virtual void setTicking(bool ticking) = 0;

signals:
    /// Time has passed; it comes often enough to fill a progress ring smoothly.
    void ticked();
};

/// The program's clock: the system's steady time, ticking about forty times a second.
class SteadyClock : public AccessClock
{
    Q_OBJECT

public:
    explicit SteadyClock(QObject *parent = nullptr);

    qint64 now() const override { return m_elapsed.elapsed(); }
    void setTicking(bool ticking) override;

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
};
