// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/kept_file_writer.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <utility>

KeptFileWriter::KeptFileWriter(QObject *parent)
    : QObject(parent)
    , m_worker(&KeptFileWriter::work, this)
{}

KeptFileWriter::~KeptFileWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_one();
    m_worker.join();
    // Results the worker posted and nobody received yet go with the object: QObject drops its posted events.
}

void KeptFileWriter::write(const QString &path, QList<QByteArray> pieces)
{
    ask({path, std::move(pieces), {}});
}

void KeptFileWriter::write(const QString &path, std::function<QList<QByteArray>()> make)
{
    ask({path, {}, std::move(make)});
}

void KeptFileWriter::ask(Request request)
{
    {
        const std::lock_guard lock(m_mutex);
        const auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(),
                                          [&](const Request &asked) { return asked.path == request.path; });
        if (waiting != m_waiting.end())
            *waiting = std::move(request);
        else
            m_waiting.append(std::move(request));
    }
    m_wake.notify_one();
}

void KeptFileWriter::waitForWrites()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_waiting.isEmpty() && !m_writing; });
}

bool KeptFileWriter::writeWhole(const QString &path, const QList<QByteArray> &pieces, QString *error)
{
    QSaveFile file(path);
    // Left uncommitted, the temporary file goes with the QSaveFile and the old file stays as it was.
    const auto fail = [&] {
        if (error)
            *error = QStringLiteral("Die Datei „%1“ kann nicht gespeichert werden: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    };
    // Kept text is the user's alone; the temporary file gets its rights before it replaces the old one.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return fail();
    for (const QByteArray &piece : pieces) {
        if (file.write(piece) != piece.size())
            return fail();
    }
    // commit() syncs the file to the disk before it takes the old one's place.
    if (!file.commit())
        return fail();
    if (error)
        error->clear();
    return true;
}

void KeptFileWriter::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return !m_waiting.isEmpty() || m_ending; });
        if (m_waiting.isEmpty())
            return;
        const Request request = m_waiting.takeFirst();
        m_writing = true;
        lock.unlock();

        QString error;
        writeWhole(request.path, request.make ? request.make() : request.pieces, &error);
        QMetaObject::invokeMethod(
            this, [this, path = request.path, error] { emit written(path, error); }, Qt::QueuedConnection);

        lock.lock();
        m_writing = false;
        if (m_waiting.isEmpty())
            m_idle.notify_all();
    }
}
