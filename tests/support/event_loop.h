// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QTimer>

/// Runs the application's event loop as the program does, until the application quits (true) or the
/// time is up (false), so that a program that never ends fails instead of hanging the test.
inline bool execUntilQuit(int timeoutMs = 10000)
{
    bool timedOut = false;
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::quit();
    });
    safety.start(timeoutMs);
    QCoreApplication::exec();
    return !timedOut;
}
