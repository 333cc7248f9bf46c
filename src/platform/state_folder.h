// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

/// Where the program keeps what outlives a run: one folder per user, made on first use, that only the user
/// can read.
class StateFolder
{
public:
    /// The platform's folder for the program's state. Linux: $XDG_STATE_HOME/tastenbrett, by default
    /// ~/.local/state/tastenbrett; elsewhere, and whenever QStandardPaths::isTestModeEnabled(),
    /// QStandardPaths::writableLocation(AppLocalDataLocation).
    static QString defaultPath();

    explicit StateFolder(QString path);
    const QString &path() const { return m_path; }

    /// Makes the folder (and parents) if missing, the folder itself with permissions 0700. False if it cannot
    /// be made, is not a folder, or is not writable (then error() says why, in plain German for a person,
    /// naming the path).
    bool prepare();
    QString error() const { return m_error; }
    QString filePath(const QString &name) const;

    enum class ReadStatus { Missing, Read, Unreadable };
    struct ReadResult
    {
        ReadStatus status = ReadStatus::Missing;
        QByteArray bytes;
    };
    /// Reads a kept file whole. Missing: no such entry. Unreadable: a folder (or anything not a regular
    /// file) where the file should be, a file that cannot be opened or read, or one larger than maxBytes
    /// (never reads more than maxBytes+1 bytes of it).
    ReadResult read(const QString &name, qint64 maxBytes) const;

    /// Moves an entry (file or folder) that cannot be used out of the way, never deleting or overwriting
    /// anything: "state.json" becomes "state.json.unlesbar-20261215-010203" (local time), with "-2", "-3"…
    /// appended if that name exists. Returns the new full path, or an empty string if it could not be moved.
    QString setAside(const QString &name) const;

private:
    QString m_path;
    QString m_error;
};
