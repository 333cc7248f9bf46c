// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// Writes kept files whole or not at all (QSaveFile, permissions 0600 set before commit) on a thread of its
/// own, so writing and syncing a large file never holds up the windows. Requests for a file that arrive while
/// an earlier one for it still waits collapse into the latest; files are written in the order first asked.
class KeptFileWriter : public QObject
{
    Q_OBJECT

public:
    explicit KeptFileWriter(QObject *parent = nullptr);
    /// Finishes the writes asked for, then ends its thread.
    ~KeptFileWriter() override;

    /// Asks for the file at `path` to hold the pieces one after another; returns at once. The pieces are
    /// implicitly shared QByteArrays: no copy of the content is made on the calling thread.
    void write(const QString &path, QList<QByteArray> pieces);
    /// The same for content that takes a while to make: `make` runs on the writer's thread, so it must use
    /// only what it holds (a copy of implicitly shared data, say).
    void write(const QString &path, std::function<QList<QByteArray>()> make);
    /// Waits until every write asked for so far is done (the program's end).
    void waitForWrites();

    /// Writes at once on the calling thread: what the worker does for each file. False with a reason
    /// (plain German for a person, naming the path) if it failed; then the old file is untouched.
    static bool writeWhole(const QString &path, const QList<QByteArray> &pieces, QString *error);

signals:
    /// A write ended; error is empty when it succeeded. Delivered in the thread the writer lives in (queued).
    void written(const QString &path, const QString &error);

private:
    struct Request
    {
        QString path;
        QList<QByteArray> pieces;
        std::function<QList<QByteArray>()> make;
    };

    void ask(Request request);

    void work();

    // Everything below the mutex is shared with the worker and only touched while holding it.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    QList<Request> m_waiting;
    bool m_writing = false;
    bool m_ending = false;
    std::thread m_worker; // last: it starts once the members it uses exist
};
