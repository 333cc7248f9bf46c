// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/state_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Owner read, write and execute. After masking with StoredRights, a folder made for the user alone
// should show exactly these bits.
constexpr auto OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
/// The rights as stored, without what Qt adds for the current user.
constexpr auto StoredRights = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                              QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                              QFile::ExeOther;

// Succeeds only when every byte was written, so a failed setup stops at its QVERIFY.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives a null array when the file cannot be opened.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

/// The folder the program keeps its state in: made for the user alone, read with care, and what cannot be
/// used moved aside rather than lost.
class TestStateFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void prepareMakesFolderForUserAlone();
    void prepareKeepsExistingFolder();
    void prepareFails_data();
    void prepareFails();
    void read_data();
    void read();
    void setAsideKeepsEntryUnderNewName_data();
    void setAsideKeepsEntryUnderNewName();
    void setAsideOfNothingMovesNothing();
    void defaultPathInTestMode();
#ifdef Q_OS_LINUX
    void defaultPathFollowsXdgStateHome_data();
    void defaultPathFollowsXdgStateHome();
#endif

private:
    // Recreated in init() for every test function and data row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestStateFolder::initTestCase()
{
    // defaultPathInTestMode depends on test mode being on. defaultPathFollowsXdgStateHome turns it
    // off briefly and back on.
    QStandardPaths::setTestModeEnabled(true);
}

void TestStateFolder::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestStateFolder::prepareMakesFolderForUserAlone()
{
    // Both a and b are missing too, so prepare has to create the whole chain of folders.
    StateFolder folder(m_dir->filePath(QStringLiteral("a/b/tastenbrett")));
    QVERIFY2(folder.prepare(), qPrintable(folder.error()));
    QVERIFY(folder.error().isEmpty());
    const QFileInfo info(folder.path());
    QVERIFY(info.isDir());
    // Only the owner bits may remain after masking: no group or other rights at all.
    QCOMPARE(info.permissions() & StoredRights, OwnerOnly);
    // filePath joins the name with a forward slash onto path().
    QCOMPARE(folder.filePath(QStringLiteral("state.json")), folder.path() + QStringLiteral("/state.json"));
}

void TestStateFolder::prepareKeepsExistingFolder()
{
    const QString path = m_dir->filePath(QStringLiteral("tastenbrett"));
    QVERIFY(QDir().mkdir(path));
    QVERIFY(writeFile(path + QStringLiteral("/state.json"), "{}"));
    StateFolder folder(path);
    QVERIFY2(folder.prepare(), qPrintable(folder.error()));
    // Preparing a folder that already holds state must leave that state untouched.
    QCOMPARE(readFile(path + QStringLiteral("/state.json")), QByteArray("{}"));
}

void TestStateFolder::prepareFails_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("blocker");
    // true: the blocker is a folder with owner read and execute but no write. false: the blocker
    // is a regular file standing in the way.
    QTest::addColumn<bool>("readOnlyBlocker");

    QTest::newRow("parent is a file") << QStringLiteral("datei/tastenbrett") << QStringLiteral("datei") << false;
    QTest::newRow("path is a file") << QStringLiteral("tastenbrett") << QStringLiteral("tastenbrett") << false;
    QTest::newRow("parent is read-only") << QStringLiteral("nur-lesen/tastenbrett") << QStringLiteral("nur-lesen")
                                         << true;
    // Here the folder itself exists but cannot be written to, so prepare fails even though nothing
    // needs creating.
    QTest::newRow("folder is read-only") << QStringLiteral("tastenbrett") << QStringLiteral("tastenbrett") << true;
}

void TestStateFolder::prepareFails()
{
    QFETCH(QString, path);
    QFETCH(QString, blocker);
    QFETCH(bool, readOnlyBlocker);
    const QString blockerPath = m_dir->filePath(blocker);
    if (readOnlyBlocker) {
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            QSKIP("root may write into any folder, read-only or not");
#endif
        QVERIFY(QDir().mkdir(blockerPath));
        // Without write rights, nothing can be created inside the blocker.
        QVERIFY(QFile::setPermissions(blockerPath, QFile::ReadOwner | QFile::ExeOwner));
    } else {
        QVERIFY(writeFile(blockerPath, "kein Ordner"));
    }

    StateFolder folder(m_dir->filePath(path));
    const bool prepared = folder.prepare();
    if (readOnlyBlocker)
        QFile::setPermissions(blockerPath, OwnerOnly); // so QTemporaryDir can remove it
    // The checks follow the restore, because a failed QVERIFY leaves the function at once.
    QVERIFY(!prepared);
    // The error must name the state folder's own path in native separators, not the blocker's
    // path.
    QVERIFY2(folder.error().contains(QDir::toNativeSeparators(folder.path())), qPrintable(folder.error()));
    // A blocking file must not be removed or overwritten while prepare fails.
    if (!readOnlyBlocker)
        QCOMPARE(readFile(blockerPath), QByteArray("kein Ordner"));
}

void TestStateFolder::read_data()
{
    QTest::addColumn<QString>("entry"); // "file", "locked file", "folder" or "" for none
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<StateFolder::ReadStatus>("status");

    using S = StateFolder::ReadStatus;
    QTest::newRow("missing") << QString() << QByteArray() << 100 << S::Missing;
    QTest::newRow("regular file") << QStringLiteral("file") << QByteArray("{\\rtf1 Hallo}") << 100 << S::Read;
    QTest::newRow("empty file") << QStringLiteral("file") << QByteArray() << 100 << S::Read;
    // 100 bytes against a limit of 100 is read, so the limit is inclusive; 101 bytes in the next
    // row is over it.
    QTest::newRow("file at the limit") << QStringLiteral("file") << QByteArray(100, 'x') << 100 << S::Read;
    QTest::newRow("file over the limit") << QStringLiteral("file") << QByteArray(101, 'x') << 100 << S::Unreadable;
    // 3 << 20 is 3 MiB against a limit of 2 << 20, 2 MiB.
    QTest::newRow("large file over the limit")
        << QStringLiteral("file") << QByteArray(3 << 20, 'x') << (2 << 20) << S::Unreadable;
    // A folder under the file's name is not missing but unreadable.
    QTest::newRow("folder in place of file") << QStringLiteral("folder") << QByteArray() << 100 << S::Unreadable;
    QTest::newRow("file without read permission")
        << QStringLiteral("locked file") << QByteArray("{}") << 100 << S::Unreadable;
}

void TestStateFolder::read()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, content);
    QFETCH(int, maxBytes);
    QFETCH(StateFolder::ReadStatus, status);
    // read and filePath are called on a const StateFolder that was never prepared; m_dir already
    // exists.
    const StateFolder folder(m_dir->path());
    const QString path = folder.filePath(QStringLiteral("state.json"));
    if (entry == QLatin1String("file")) {
        QVERIFY(writeFile(path, content));
    } else if (entry == QLatin1String("locked file")) {
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            QSKIP("root may read any file");
#endif
        QVERIFY(writeFile(path, content));
        // Write-only for the owner: the file exists but cannot be opened for reading.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    } else if (entry == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    }

    const StateFolder::ReadResult result = folder.read(QStringLiteral("state.json"), maxBytes);
    QCOMPARE(result.status, status);
    // Bytes are expected only with Read; for any other status the result must carry an empty
    // array.
    QCOMPARE(result.bytes, status == StateFolder::ReadStatus::Read ? content : QByteArray());
}

void TestStateFolder::setAsideKeepsEntryUnderNewName_data()
{
    QTest::addColumn<bool>("isFolder");

    QTest::newRow("file") << false;
    QTest::newRow("folder") << true;
}

void TestStateFolder::setAsideKeepsEntryUnderNewName()
{
    QFETCH(bool, isFolder);
    const StateFolder folder(m_dir->path());
    const QString name = QStringLiteral("state.json");
    // Each round puts a new entry in place and sets it aside; within a second they share a time stamp.
    QStringList asides;
    // Each content is distinct, so the reads below show which set-aside entry holds which round.
    for (const QByteArray &content : {QByteArray("erste"), QByteArray("zweite"), QByteArray("dritte")}) {
        const QString path = folder.filePath(name);
        if (isFolder) {
            QVERIFY(QDir().mkdir(path));
            QVERIFY(writeFile(path + QStringLiteral("/inhalt"), content));
        } else {
            QVERIFY(writeFile(path, content));
        }
        // Returns the entry's new path, or an empty string when nothing was moved.
        const QString aside = folder.setAside(name);
        QVERIFY(!aside.isEmpty());
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(QFileInfo(aside).absolutePath(), QFileInfo(path).absolutePath());
        // The new name is the old name followed by ".unlesbar-" and a stamp.
        QVERIFY2(QFileInfo(aside).fileName().startsWith(name + QStringLiteral(".unlesbar-")), qPrintable(aside));
        // Three set-asides within one second must still get three distinct names.
        QVERIFY2(!asides.contains(aside), qPrintable(aside));
        asides.append(aside);
        QCOMPARE(QFileInfo(aside).isDir(), isFolder);
    }
    // Nothing was overwritten: every entry still holds what it held.
    QCOMPARE(readFile(asides[0] + (isFolder ? QStringLiteral("/inhalt") : QString())), QByteArray("erste"));
    // Every set-aside entry keeps what it held, so none was overwritten.
    QCOMPARE(readFile(asides[1] + (isFolder ? QStringLiteral("/inhalt") : QString())), QByteArray("zweite"));
    QCOMPARE(readFile(asides[2] + (isFolder ? QStringLiteral("/inhalt") : QString())), QByteArray("dritte"));
    // The time stamp is the local time, to the second.
    const QString stamp = QFileInfo(asides[0]).fileName().mid(name.size() + 10, 15);
    // The stamp starts after the name and the 10 characters of ".unlesbar-", at index 20 for
    // state.json, and runs 15 characters in the form yyyyMMdd-HHmmss. fromString yields an invalid
    // date-time if the text does not match that format.
    QVERIFY2(QDateTime::fromString(stamp, QStringLiteral("yyyyMMdd-HHmmss")).isValid(), qPrintable(stamp));
}

void TestStateFolder::setAsideOfNothingMovesNothing()
{
    const StateFolder folder(m_dir->path());
    // With no entry under the name, setAside returns an empty string.
    QCOMPARE(folder.setAside(QStringLiteral("state.json")), QString());
    // The listing shows that nothing was created in the folder as a side effect.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestStateFolder::defaultPathInTestMode()
{
    const QString path = StateFolder::defaultPath();
    QVERIFY(!path.isEmpty());
    // With test mode on, defaultPath must equal the test-mode AppLocalDataLocation.
    QCOMPARE(path, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
#ifdef Q_OS_LINUX
    // Test mode keeps tests out of the user's own folders: ~/.qttest on Linux.
    QVERIFY2(path.startsWith(QDir::homePath() + QStringLiteral("/.qttest/")), qPrintable(path));
#endif
}

#ifdef Q_OS_LINUX
void TestStateFolder::defaultPathFollowsXdgStateHome_data()
{
    QTest::addColumn<QByteArray>("stateHome"); // null: unset
    QTest::addColumn<QString>("expected");     // relative to the home folder unless absolute

    QTest::newRow("unset") << QByteArray() << QStringLiteral(".local/state/tastenbrett");
    QTest::newRow("empty") << QByteArray("") << QStringLiteral(".local/state/tastenbrett");
    // A relative XDG_STATE_HOME is treated as if it were unset.
    QTest::newRow("relative is ignored") << QByteArray("zustand") << QStringLiteral(".local/state/tastenbrett");
    // An absolute XDG_STATE_HOME is used as given, with the program's folder name appended.
    QTest::newRow("absolute") << QByteArray("/srv/zustand") << QStringLiteral("/srv/zustand/tastenbrett");
}

void TestStateFolder::defaultPathFollowsXdgStateHome()
{
    QFETCH(QByteArray, stateHome);
    QFETCH(QString, expected);
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    // Both the value and whether the variable was set are saved, since set-but-empty and unset are
    // different cases to restore.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    // A null array unsets the variable; an empty non-null one sets it to empty text.
    if (stateHome.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", stateHome);
    // Only reads the environment; nothing is made on the disk.
    QStandardPaths::setTestModeEnabled(false);
    const QString path = StateFolder::defaultPath();
    // Test mode and the variable are restored before the check, so a failing QCOMPARE cannot leave
    // later tests with a changed environment.
    QStandardPaths::setTestModeEnabled(true);
    if (wasSet)
        qputenv("XDG_STATE_HOME", saved);
    else
        qunsetenv("XDG_STATE_HOME");
    // A relative expectation is joined to the home folder, so .local/state/tastenbrett becomes the
    // home path plus "/.local/state/tastenbrett".
    QCOMPARE(path, QDir::isAbsolutePath(expected) ? expected : QDir::homePath() + QLatin1Char('/') + expected);
}
#endif

// Creates a QCoreApplication without a GUI and runs each private slot as a test.
QTEST_GUILESS_MAIN(TestStateFolder)
#include "tst_state_folder.moc"
