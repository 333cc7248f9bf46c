// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

/// Turns the signals by which a session ends a program (SIGTERM at logout or shutdown, SIGHUP when its
/// terminal goes, SIGINT from Ctrl+C) into an orderly end: `terminationRequested` is emitted in the event
/// loop, where the program can keep what it must before it quits. Where there are no such signals, it does
/// nothing.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();
};
