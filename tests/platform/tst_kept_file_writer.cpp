// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/kept_file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QThread>

#include <memory>
#include <thread>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

/// The rights as stored, without what Qt adds for the current user.
constexpr auto StoredRights = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                              QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                              QFile::ExeOther;

// Succeeds only when the file opened and every byte went in, so a short write fails the QVERIFY
// that sets up old content instead of leaving a partial file behind.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives a null array when the file cannot be opened. A missing file therefore compares unequal to
// any expected non-empty content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A large piece, so writing it takes a while, that ends in its own words.
QByteArray largeContent(const QByteArray &words)
{
    // 1 << 20 is 1,048,576 dots, so largeContent("eins") is 1,048,580 bytes. Two such contents
    // differ only in their last bytes, so a check must read the whole file to tell them apart.
    return QByteArray(1 << 20, '.') + words;
}

} // namespace

/// Kept files are written whole on the writer's thread, the latest content winning, and the writer's owner
/// hears how each write ended.
class TestKeptFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void writesPiecesForUserAlone_data();
    void writesPiecesForUserAlone();
    void waitingRequestsCollapseIntoLatest();
    void filesAreWrittenInOrderFirstAsked();
    void failingWriteReportsAndKeepsOldEntry_data();
    void failingWriteReportsAndKeepsOldEntry();
    void waitForWritesReturnsWithEverythingWritten();
    void destructorFinishesPendingWrites();
    void contentIsMadeOnTheWritersThread();

private:
    // Replaced in init() before every test function and every data row, so each starts in a fresh,
    // empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestKeptFileWriter::initTestCase()
{
    // Test mode sends every QStandardPaths location resolved during these tests into test folders
    // rather than the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestKeptFileWriter::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which removes that folder with
    // its contents.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestKeptFileWriter::writesPiecesForUserAlone_data()
{
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QByteArray>("oldContent"); // null: no file before

    QTest::newRow("one piece") << QByteArrayList{"{\\rtf1 Hallo}"} << QByteArray();
    QTest::newRow("several pieces") << QByteArrayList{"{\\rtf1 ", "Hallo", " Welt}"} << QByteArray();
    QTest::newRow("empty pieces among them") << QByteArrayList{"", "ab", "", "c"} << QByteArray();
    QTest::newRow("no pieces") << QByteArrayList{} << QByteArray();
    QTest::newRow("large pieces") << QByteArrayList{largeContent("eins"), largeContent("zwei")} << QByteArray();
    // The old file is made readable by group and others. The rights check below then shows that
    // owner-only rights come from the writer, not from the file it replaced.
    QTest::newRow("replaces a longer file others could read")
        << QByteArrayList{"neu"} << QByteArray("alter, längerer Inhalt");
}

void TestKeptFileWriter::writesPiecesForUserAlone()
{
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArray, oldContent);
    const QString path = m_dir->filePath(QStringLiteral("text.rtf"));
    // isNull, not isEmpty, marks the rows that start with no file at the path.
    if (!oldContent.isNull()) {
        QVERIFY(writeFile(path, oldContent));
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    }

    KeptFileWriter writer;
    QSignalSpy spy(&writer, &KeptFileWriter::written);
    QThread *emittedIn = nullptr;
    // A direct connection runs the lambda in the emitting thread. Comparing it with the test
    // thread below shows that written reaches the owner on the owner's thread.
    connect(
        &writer, &KeptFileWriter::written, this, [&emittedIn] { emittedIn = QThread::currentThread(); },
        Qt::DirectConnection);
    writer.write(path, pieces);
    // QTRY_COMPARE keeps the event loop running until its timeout, so a result queued by the
    // writer's thread can be delivered.
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), path);
    // An empty error string in the second argument marks a successful write.
    QCOMPARE(spy.at(0).at(1).toString(), QString());
    QCOMPARE(emittedIn, QThread::currentThread());

    // join() with no separator concatenates the pieces, so "no pieces" expects empty content. The
    // entry list check below shows that the file still exists.
    QCOMPARE(readFile(path), pieces.join());
    // Masking with StoredRights drops the bits Qt adds for the current user. Only owner read and
    // write may remain; in the last row, the replaced file's group and other read rights must be
    // gone.
    QCOMPARE(QFileInfo(path).permissions() & StoredRights, QFile::ReadOwner | QFile::WriteOwner);
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("text.rtf")});
}

void TestKeptFileWriter::waitingRequestsCollapseIntoLatest()
{
    const QString path = m_dir->filePath(QStringLiteral("text.rtf"));
    KeptFileWriter writer;
    QSignalSpy spy(&writer, &KeptFileWriter::written);
    // Each write puts a megabyte on the disk; asking, with the contents made beforehand, takes microseconds.
    // While one is written, the ones asked for meanwhile wait as one.
    const int requests = 50;
    // All fifty contents are built before the first request, so the requests follow one another
    // faster than a single megabyte write can finish.
    QList<QByteArray> versions;
    for (int i = 1; i <= requests; ++i)
        versions.append(largeContent("Fassung " + QByteArray::number(i)));
    for (const QByteArray &version : std::as_const(versions))
        writer.write(path, {version});
    // Blocks until the writer has nothing left to write. The written signals it posted have not
    // been delivered yet.
    writer.waitForWrites();
    // The results were posted before the writes counted as done.
    QCoreApplication::sendPostedEvents(&writer);

    // However the requests were merged, the last content asked for must be the one on disk.
    QCOMPARE(readFile(path), largeContent("Fassung " + QByteArray::number(requests)));
    QVERIFY(!spy.isEmpty());
    // Fewer reports than requests shows that waiting requests were merged. The exact count depends
    // on timing, so only the bounds are checked.
    QVERIFY2(spy.count() < requests, qPrintable(QString::number(spy.count())));
    for (const QList<QVariant> &arguments : std::as_const(spy)) {
        QCOMPARE(arguments.at(0).toString(), path);
        QCOMPARE(arguments.at(1).toString(), QString());
    }
}

void TestKeptFileWriter::filesAreWrittenInOrderFirstAsked()
{
    // Named against the alphabet, so an order by name shows.
    const QString first = m_dir->filePath(QStringLiteral("z.rtf"));
    // a.rtf sorts before z.rtf, the reverse of the order in which they are asked for.
    const QString second = m_dir->filePath(QStringLiteral("a.rtf"));
    KeptFileWriter writer;
    QSignalSpy spy(&writer, &KeptFileWriter::written);
    writer.write(first, {largeContent("z1")});
    writer.write(second, {largeContent("a1")});
    // Joins the first request if that still waits, or follows the second.
    writer.write(first, {largeContent("z2")});
    writer.waitForWrites();
    QCoreApplication::sendPostedEvents(&writer);

    // The two distinct files always report. A third report appears only when the second z.rtf
    // request could not join the first.
    QVERIFY(spy.count() >= 2);
    QCOMPARE(spy.at(0).at(0).toString(), first);
    QCOMPARE(spy.at(1).at(0).toString(), second);
    // Whether it joined or followed, z.rtf must end up holding the later content.
    QCOMPARE(readFile(first), largeContent("z2"));
    QCOMPARE(readFile(second), largeContent("a1"));
}

void TestKeptFileWriter::failingWriteReportsAndKeepsOldEntry_data()
{
    QTest::addColumn<QString>("blocker");

    QTest::newRow("folder missing") << QStringLiteral("folder missing");
    QTest::newRow("target is a folder") << QStringLiteral("target is a folder");
    QTest::newRow("read-only folder") << QStringLiteral("read-only folder");
}

void TestKeptFileWriter::failingWriteReportsAndKeepsOldEntry()
{
    QFETCH(QString, blocker);
    QString path = m_dir->filePath(QStringLiteral("text.rtf"));
    if (blocker == QLatin1String("folder missing")) {
        path = m_dir->filePath(QStringLiteral("fehlt/text.rtf"));
    } else if (blocker == QLatin1String("target is a folder")) {
        // A folder under the target name, with a file inside. checkOldEntry confirms that both
        // survive the failed write.
        QVERIFY(QDir().mkdir(path));
        QVERIFY(writeFile(path + QStringLiteral("/inhalt"), "alt"));
    } else {
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            QSKIP("root may write into any folder, read-only or not");
#endif
        QVERIFY(writeFile(path, "alt"));
        // Owner read and execute without write: the existing file can still be read, but nothing
        // in the folder can be created, renamed or removed.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    const auto checkOldEntry = [&] {
        if (blocker == QLatin1String("target is a folder"))
            return QFileInfo(path).isDir() && readFile(path + QStringLiteral("/inhalt")) == "alt";
        if (blocker == QLatin1String("read-only folder"))
            return readFile(path) == "alt";
        return !QFileInfo::exists(path);
    };

    QString error;
    // The static writeWhole runs on the test thread and fills error. The threaded write below must
    // report the same text.
    const bool wrote = KeptFileWriter::writeWhole(path, {"neu"}, &error);
    const bool keptAfterWhole = checkOldEntry();

    KeptFileWriter writer;
    QSignalSpy spy(&writer, &KeptFileWriter::written);
    writer.write(path, {"neu"});
    QTRY_COMPARE(spy.count(), 1);
    const bool keptAfterThread = checkOldEntry();
    // Write rights come back before any check, because a failing QVERIFY returns at once and
    // QTemporaryDir could not remove a read-only folder.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!wrote);
    // The message must name the path in native separators.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY(keptAfterWhole);
    QCOMPARE(spy.at(0).at(0).toString(), path);
    QCOMPARE(spy.at(0).at(1).toString(), error);
    QVERIFY(keptAfterThread);
}

void TestKeptFileWriter::waitForWritesReturnsWithEverythingWritten()
{
    KeptFileWriter writer;
    QSignalSpy spy(&writer, &KeptFileWriter::written);
    const int files = 8;
    for (int i = 0; i < files; ++i)
        writer.write(m_dir->filePath(QStringLiteral("%1.rtf").arg(i)), {largeContent(QByteArray::number(i))});
    writer.waitForWrites();
    // No event was handled: the files are there because the writer waited for them.
    for (int i = 0; i < files; ++i)
        QCOMPARE(readFile(m_dir->filePath(QStringLiteral("%1.rtf").arg(i))), largeContent(QByteArray::number(i)));
    // Only now does the event loop run and deliver the eight queued reports.
    QTRY_COMPARE(spy.count(), files);
}

void TestKeptFileWriter::contentIsMadeOnTheWritersThread()
{
    KeptFileWriter writer;
    std::thread::id madeOn;
    const QString path = m_dir->filePath(QStringLiteral("words.json"));
    // Passing a function instead of pieces defers making the content. The lambda records the
    // thread that calls it.
    writer.write(path, [&madeOn] {
        madeOn = std::this_thread::get_id();
        return QList<QByteArray>{"{\"a\"", ": 1}"};
    });
    writer.waitForWrites();
    QCOMPARE(readFile(path), QByteArray("{\"a\": 1}"));
    // A default id means the lambda never ran. An id different from the test thread's shows it ran
    // on the writer's thread.
    QVERIFY(madeOn != std::thread::id());
    QVERIFY(madeOn != std::this_thread::get_id());
}

void TestKeptFileWriter::destructorFinishesPendingWrites()
{
    const int files = 8;
    {
        // The writer is destroyed at the closing brace with writes possibly still queued. Nothing
        // waits for them, so the files below exist only if the destructor finished them.
        KeptFileWriter writer;
        for (int i = 0; i < files; ++i)
            writer.write(m_dir->filePath(QStringLiteral("%1.rtf").arg(i)), {largeContent(QByteArray::number(i))});
    }
    // Each file must hold its own full megabyte plus its index.
    for (int i = 0; i < files; ++i)
        QCOMPARE(readFile(m_dir->filePath(QStringLiteral("%1.rtf").arg(i))), largeContent(QByteArray::number(i)));
}

// Creates a QCoreApplication without a GUI and runs each private slot as a test.
QTEST_GUILESS_MAIN(TestKeptFileWriter)
#include "tst_kept_file_writer.moc"
