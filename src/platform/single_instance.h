// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QLocalServer;
class QLockFile;

/// One program per user and state folder. The first start holds a lock file in the folder and listens on a
/// local socket named after the folder; a later start asks it to bring its windows forward and then ends, so
/// two starts never write over each other's kept text.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        First,  ///< holds the lock and listens: this start keeps the state
        Second, ///< the running program was asked to come forward: this start should end
        Alone   ///< no lock could be had and no running program answered in time: run, but keep nothing
    };

    explicit SingleInstance(QString folderPath, QObject *parent = nullptr);
    /// Closes the server, then releases the lock.
    ~SingleInstance() override;

    /// Decides this start's role; waits at most `patience` for a running program to answer. Call it once.
    /// While it waits, it runs an event loop of its own.
    Role start(std::chrono::milliseconds patience = std::chrono::seconds(3));

signals:
    /// A later start asked this one to bring its windows forward.
    void activationRequested();

private:
    Role askRunningProgram(std::chrono::milliseconds patience);
    void listen();
    void answerNewConnections();

    QString m_folderPath;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
