// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/state_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace {

/// Reads at most this much at a time, so a large limit does not reserve its whole size for a small file.
constexpr qint64 ReadChunk = 1 << 20;

/// Whether there is anything at all at the path, a symbolic link to nowhere included.
bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString StateFolder::defaultPath()
{
#ifdef Q_OS_LINUX
    // Linux's: the XDG base directory rules keep what a program restores after a crash in $XDG_STATE_HOME,
    // which Qt 6.4's QStandardPaths does not know yet.
    if (!QStandardPaths::isTestModeEnabled()) {
        QString base = qEnvironmentVariable("XDG_STATE_HOME");
        // The rules say to ignore a relative path.
        if (base.isEmpty() || QDir::isRelativePath(base))
            base = QDir::homePath() + QStringLiteral("/.local/state");
        return base + QStringLiteral("/tastenbrett");
    }
#endif
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

StateFolder::StateFolder(QString path)
    : m_path(std::move(path))
{}

bool StateFolder::prepare()
{
    m_error.clear();
    QFileInfo info(m_path);
    if (!entryExists(m_path)) {
        // Made with no rights for others from the start: a kept document is never readable by them, not even
        // for a moment. The umask can only take rights away.
        const bool made = QDir().mkpath(info.absolutePath()) &&
                          QDir().mkdir(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        info.refresh();
        // Another start may have made it at the same moment.
        if (!made && !info.isDir()) {
            m_error = QStringLiteral("Der Ordner „%1“ für den gespeicherten Zustand kann nicht angelegt werden.")
                          .arg(QDir::toNativeSeparators(m_path));
            return false;
        }
    }
    if (!info.isDir()) {
        m_error = QStringLiteral("„%1“ sollte der Ordner für den gespeicherten Zustand sein, ist aber kein Ordner.")
                      .arg(QDir::toNativeSeparators(m_path));
        return false;
    }
    if (!info.isWritable()) {
        m_error = QStringLiteral("In den Ordner „%1“ für den gespeicherten Zustand darf nicht geschrieben werden.")
                      .arg(QDir::toNativeSeparators(m_path));
        return false;
    }
    return true;
}

QString StateFolder::filePath(const QString &name) const
{
    return m_path + QLatin1Char('/') + name;
}

StateFolder::ReadResult StateFolder::read(const QString &name, qint64 maxBytes) const
{
    const QString path = filePath(name);
    if (!entryExists(path))
        return {};
    const ReadResult unreadable{ReadStatus::Unreadable, {}};
    // Opening a pipe or a device could block or never end.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxBytes)
        return unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable;
    // The file may have grown since: one byte over the limit is enough to know it is too large.
    QByteArray bytes;
    while (bytes.size() <= maxBytes) {
        const QByteArray piece = file.read(qMin(maxBytes + 1 - bytes.size(), ReadChunk));
        if (file.error() != QFileDevice::NoError)
            return unreadable;
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > maxBytes)
        return unreadable;
    return {ReadStatus::Read, bytes};
}

QString StateFolder::setAside(const QString &name) const
{
    const QString path = filePath(name);
    if (!entryExists(path))
        return {};
    const QString base =
        path + QStringLiteral(".unlesbar-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int number = 2; entryExists(target); ++number)
        target = base + QLatin1Char('-') + QString::number(number);
    // QDir::rename never replaces an existing entry.
    return QDir().rename(path, target) ? target : QString();
}
