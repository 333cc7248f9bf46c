// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <utility>

namespace {

const QByteArray ShowRequest = QByteArrayLiteral("show\n");
const QByteArray Answer = QByteArrayLiteral("ok\n");
/// A request longer than this is not ours.
constexpr qint64 LongestRequest = 64;
/// How often a later start tries again while the first may still be starting or already ending.
constexpr std::chrono::milliseconds RetryInterval(100);

/// Named after the folder, so starts with different folders (tests, for one) never meet.
QString serverNameFor(const QString &folderPath)
{
    const QByteArray hash = QCryptographicHash::hash(folderPath.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("tastenbrett-") + QString::fromLatin1(hash.left(16));
}

} // namespace

SingleInstance::SingleInstance(QString folderPath, QObject *parent)
    : QObject(parent)
    , m_folderPath(std::move(folderPath))
{}

SingleInstance::~SingleInstance()
{
    // The server closes first: freed before, the lock could go to a new start that listens under the name
    // this server's closing then removes.
    delete m_server;
    m_lock.reset();
}

SingleInstance::Role SingleInstance::start(std::chrono::milliseconds patience)
{
    const QFileInfo folder(m_folderPath);
    if (!folder.isDir())
        return Role::Alone;
    // One spelling for one folder, however it was named.
    const QString folderPath = folder.canonicalFilePath();
    m_serverName = serverNameFor(folderPath);
    m_lock = std::make_unique<QLockFile>(folderPath + QStringLiteral("/instance.lock"));
    // The default of 30 s would make a long-running program's lock look stale. With 0 only a lock whose
    // holder is gone is stale, which QLockFile tells by the process id written in it.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return Role::First;
    }
    if (m_lock->error() != QLockFile::LockFailedError)
        return Role::Alone;
    return askRunningProgram(patience);
}

SingleInstance::Role SingleInstance::askRunningProgram(std::chrono::milliseconds patience)
{
    // Waits in an event loop, not blocked: the running program may be this very process (in a test), whose
    // server then answers in this loop.
    Role role = Role::Alone;
    QEventLoop loop;
    QLocalSocket socket;
    connect(&socket, &QLocalSocket::connected, &loop, [&socket] { socket.write(ShowRequest); });
    connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        if (socket.canReadLine() && socket.readLine(LongestRequest) == Answer) {
            role = Role::Second;
            loop.quit();
        }
    });
    // The running program may not listen yet, or may be ending and about to free the lock.
    QTimer retry;
    retry.setInterval(RetryInterval);
    connect(&retry, &QTimer::timeout, &loop, [&] {
        if (m_lock->tryLock(0)) {
            listen();
            role = Role::First;
            loop.quit();
        } else if (socket.state() == QLocalSocket::UnconnectedState) {
            socket.connectToServer(m_serverName);
        }
    });
    QTimer::singleShot(patience, &loop, &QEventLoop::quit);
    retry.start();
    socket.connectToServer(m_serverName);
    loop.exec();
    return role;
}

void SingleInstance::listen()
{
    // Holding the lock, a socket left under the name can only be a dead program's.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answerNewConnections);
    // Without the server this start still keeps the state; a later one then runs without keeping any.
    if (!m_server->listen(m_serverName))
        qWarning("SingleInstance: cannot listen as %s: %s", qPrintable(m_serverName),
                 qPrintable(m_server->errorString()));
}

void SingleInstance::answerNewConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine() && socket->bytesAvailable() <= LongestRequest)
                return;
            const bool show = socket->readLine(LongestRequest) == ShowRequest;
            if (show)
                socket->write(Answer);
            socket->disconnectFromServer();
            if (show)
                emit activationRequested();
        });
    }
}
