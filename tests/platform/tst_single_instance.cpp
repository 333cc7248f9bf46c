// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace std::chrono_literals;
using Role = SingleInstance::Role;

namespace {

// A copy of this test started with one of these and a folder plays another program in that folder.
const QString HoldLock = QStringLiteral("--hold-lock");   // takes the lock as the program does, no more
const QString KeepState = QStringLiteral("--keep-state"); // starts as the program does

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

/// The other program: says "locked" or "first" once it holds the folder, "shown" when asked to come forward,
/// and runs until it is killed.
int playOtherProgram(const QString &mode, const QString &folder)
{
    if (mode == HoldLock) {
        QLockFile lock(folder + QStringLiteral("/instance.lock"));
        if (!lock.tryLock(0))
            return 1;
        say("locked\n");
        return QCoreApplication::exec();
    }
    SingleInstance instance(folder);
    if (instance.start() != Role::First)
        return 1;
    QObject::connect(&instance, &SingleInstance::activationRequested, &instance, [] { say("shown\n"); });
    say("first\n");
    return QCoreApplication::exec();
}

QByteArray nextLine(QProcess &process)
{
    while (!process.canReadLine() && process.waitForReadyRead(10000)) {
    }
    return process.readLine();
}

} // namespace

/// One program per state folder: the first start keeps the state, a later one brings it forward, and a
/// start that can neither keep nor ask runs alone.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstStartIsFirst();
    void laterStartInSameProcessBringsFirstForward();
    void laterStartBringsRunningProgramForward();
    void startAfterFirstEndedIsFirst();
    void lockOfKilledProgramIsStale_data();
    void lockOfKilledProgramIsStale();
    void lockFreedWhileWaitingMakesFirst();
    void holderThatDoesNotAnswerLeavesStartAlone();
    void otherFolderIsAnotherProgram();
    void missingFolderIsAlone();

private:
    /// Starts another program in the test's folder; false unless it said `line`.
    bool startOther(const QString &mode, const QByteArray &line);
    void killOther();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_other;
};

void TestSingleInstance::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestSingleInstance::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSingleInstance::cleanup()
{
    killOther();
}

bool TestSingleInstance::startOther(const QString &mode, const QByteArray &line)
{
    m_other = std::make_unique<QProcess>();
    m_other->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_other->start(QCoreApplication::applicationFilePath(), {mode, m_dir->path()});
    return nextLine(*m_other) == line;
}

void TestSingleInstance::killOther()
{
    if (!m_other)
        return;
    // Like a crash: nothing is cleaned up. Waiting reaps it, so its process id names no process any more.
    m_other->kill();
    m_other->waitForFinished();
    m_other.reset();
}

void TestSingleInstance::firstStartIsFirst()
{
    SingleInstance instance(m_dir->path());
    QCOMPARE(instance.start(), Role::First);
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("instance.lock"))));
}

void TestSingleInstance::laterStartInSameProcessBringsFirstForward()
{
    SingleInstance first(m_dir->path());
    QSignalSpy spy(&first, &SingleInstance::activationRequested);
    QCOMPARE(first.start(), Role::First);

    SingleInstance second(m_dir->path());
    QCOMPARE(second.start(), Role::Second);
    QTRY_COMPARE(spy.count(), 1);
}

void TestSingleInstance::laterStartBringsRunningProgramForward()
{
    QVERIFY(startOther(KeepState, "first\n"));
    SingleInstance instance(m_dir->path());
    QCOMPARE(instance.start(), Role::Second);
    QCOMPARE(nextLine(*m_other), QByteArray("shown\n"));
}

void TestSingleInstance::startAfterFirstEndedIsFirst()
{
    {
        SingleInstance first(m_dir->path());
        QCOMPARE(first.start(), Role::First);
    }
    SingleInstance again(m_dir->path());
    QCOMPARE(again.start(), Role::First);
    // It listens under the name the ended one used.
    SingleInstance later(m_dir->path());
    QCOMPARE(later.start(), Role::Second);
}

void TestSingleInstance::lockOfKilledProgramIsStale_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("lock file left") << HoldLock << QByteArray("locked\n");
    QTest::newRow("lock file and socket left") << KeepState << QByteArray("first\n");
}

void TestSingleInstance::lockOfKilledProgramIsStale()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, line);
    QVERIFY(startOther(mode, line));
    killOther();
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("instance.lock"))));

    SingleInstance instance(m_dir->path());
    QSignalSpy spy(&instance, &SingleInstance::activationRequested);
    QCOMPARE(instance.start(), Role::First);
    // The dead program's socket no longer stands in the way of listening.
    SingleInstance later(m_dir->path());
    QCOMPARE(later.start(), Role::Second);
    QTRY_COMPARE(spy.count(), 1);
}

void TestSingleInstance::lockFreedWhileWaitingMakesFirst()
{
    // A program still ending holds the lock but no longer answers.
    QVERIFY(startOther(HoldLock, "locked\n"));
    QTimer::singleShot(300ms, this, [this] { killOther(); });
    SingleInstance instance(m_dir->path());
    QCOMPARE(instance.start(10s), Role::First);
    SingleInstance later(m_dir->path());
    QCOMPARE(later.start(), Role::Second);
}

void TestSingleInstance::holderThatDoesNotAnswerLeavesStartAlone()
{
    QVERIFY(startOther(HoldLock, "locked\n"));
    // A program that has run for an hour: its lock is old, not stale.
    QFile lockFile(m_dir->filePath(QStringLiteral("instance.lock")));
    QVERIFY(lockFile.open(QIODevice::ReadWrite));
    QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lockFile.close();
    SingleInstance instance(m_dir->path());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(instance.start(300ms), Role::Alone);
    QVERIFY(clock.elapsed() >= 300);
    // The holder's lock is left as it was.
    QLockFile lock(m_dir->filePath(QStringLiteral("instance.lock")));
    lock.setStaleLockTime(0);
    QVERIFY(!lock.tryLock(0));
}

void TestSingleInstance::otherFolderIsAnotherProgram()
{
    SingleInstance first(m_dir->path());
    QSignalSpy spy(&first, &SingleInstance::activationRequested);
    QCOMPARE(first.start(), Role::First);
    QTemporaryDir otherDir;
    QVERIFY(otherDir.isValid());
    SingleInstance other(otherDir.path());
    QSignalSpy otherSpy(&other, &SingleInstance::activationRequested);
    QCOMPARE(other.start(), Role::First);
    // Each listens under its own name: a later start in the first folder reaches the first alone.
    SingleInstance later(m_dir->path());
    QCOMPARE(later.start(), Role::Second);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(otherSpy.count(), 0);
}

void TestSingleInstance::missingFolderIsAlone()
{
    SingleInstance instance(m_dir->filePath(QStringLiteral("fehlt")));
    QCOMPARE(instance.start(300ms), Role::Alone);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("fehlt"))));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && (arguments.at(1) == HoldLock || arguments.at(1) == KeepState))
        return playOtherProgram(arguments.at(1), arguments.at(2));
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_instance.moc"
