// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program killed while a person types, at a moment no one chooses: what comes back is what was typed,
// never something else, and no more than a few seconds of it are lost. The program runs as a process of
// its own (kept_typing_child) with the default timing, and dies by SIGKILL, which nothing can catch.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

/// How much a crash may take with it: the longest wait before writing, two seconds, and then some for
/// writing the file.
constexpr qint64 MayBeLost = 4000;
constexpr std::chrono::milliseconds Patience = 20s;

/// What the typing child said: the text it planned to type, and after each click how long the document
/// was and when.
struct TypingLog
{
    struct Click
    {
        qsizetype characters = 0;
        qint64 when = 0;
    };
    QString planned;
    QList<Click> clicks;

    /// Reads the complete lines of `output`; a line the kill cut off is no line.
    static TypingLog read(const QByteArray &output)
    {
        TypingLog log;
        const qsizetype end = output.lastIndexOf('\n');
        for (const QByteArray &line : output.left(end + 1).split('\n')) {
            if (line.startsWith("plan ")) {
                log.planned += QString::fromUtf8(QByteArray::fromBase64(line.mid(5)));
            } else if (line.startsWith("typed ")) {
                const QList<QByteArray> fields = line.split(' ');
                log.clicks.append({fields.value(1).toLongLong(), fields.value(2).toLongLong()});
            }
        }
        return log;
    }
    /// How long the document was at `moment`, by the child's own word.
    qsizetype typedBy(qint64 moment) const
    {
        qsizetype characters = 0;
        for (const Click &click : clicks) {
            if (click.when <= moment)
                characters = click.characters;
        }
        return characters;
    }
};

/// The child's environment: offscreen, and every folder a program may touch inside `root`, so nothing
/// reaches the user's own.
QProcessEnvironment childEnvironment(const QString &root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QList<std::pair<QString, QString>> folders{
        {QStringLiteral("HOME"), QStringLiteral("home")},
        {QStringLiteral("XDG_STATE_HOME"), QStringLiteral("state")},
        {QStringLiteral("XDG_DATA_HOME"), QStringLiteral("data")},
        {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("config")},
        {QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("cache")},
        {QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("runtime")},
        // The lock's socket, which a killed program leaves behind.
        {QStringLiteral("TMPDIR"), QStringLiteral("tmp")},
    };
    for (const auto &[variable, name] : folders) {
        const QString path = root + QLatin1Char('/') + name;
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(variable, path);
    }
    return environment;
}

/// The entries of the state folder that are neither the kept files under their own names nor the lock.
QStringList strayEntries(const QString &folder)
{
    const QStringList ours{QStringLiteral("document.rtf"), QStringLiteral("settings.json"),
                           QStringLiteral("instance.lock")};
    QStringList stray;
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!ours.contains(name))
            stray << name;
    }
    return stray;
}

QString escaped(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

} // namespace

class TestKeptStateCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileTyping_data();
    void killedWhileTyping();
};

void TestKeptStateCrash::killedWhileTyping_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : {1u, 2u, 3u, 4u, 5u})
        QTest::addRow("seed %u", seed) << seed;
    // A seed of its own each run. A failure names it; TASTENBRETT_TYPING_SEED=that seed runs it again.
    bool given = false;
    const quint32 requested = qEnvironmentVariable("TASTENBRETT_TYPING_SEED").toUInt(&given);
    const quint32 fresh = given ? requested : QRandomGenerator::system()->generate();
    qInfo("fresh seed: %u", fresh);
    QTest::addRow("fresh seed %u", fresh) << fresh;
}

void TestKeptStateCrash::killedWhileTyping()
{
    QFETCH(const quint32, seed);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("state/tastenbrett"));
    // Long enough for the longest wait before writing to pass a few times, or short enough for none.
    const int typingTime = QRandomGenerator(seed ^ 0x6b696c6cu).bounded(500, 6001);
    qInfo("seed %u: typing for %d ms", seed, typingTime);

    QProcess typing;
    typing.setProcessEnvironment(childEnvironment(root.path()));
    QByteArray output;
    connect(&typing, &QProcess::readyReadStandardOutput, this, [&] { output += typing.readAllStandardOutput(); });
    typing.start(QStringLiteral(TASTENBRETT_TYPING_CHILD), {QStringLiteral("type"), folder, QString::number(seed)});
    QVERIFY2(typing.waitForStarted(), qPrintable(typing.errorString()));
    QTRY_VERIFY2_WITH_TIMEOUT(output.contains("\ntyped ") || typing.state() != QProcess::Running,
                              "the child to type its first key", Patience.count());
    QVERIFY2(typing.state() == QProcess::Running, typing.readAllStandardError().constData());

    QTest::qWait(typingTime);
    QVERIFY2(typing.state() == QProcess::Running, typing.readAllStandardError().constData());
    const qint64 killedAt = QDateTime::currentMSecsSinceEpoch();
    typing.kill();
    QVERIFY(typing.waitForFinished(int(Patience.count())));
    QCOMPARE(typing.exitStatus(), QProcess::CrashExit);
    output += typing.readAllStandardOutput();
    const TypingLog log = TypingLog::read(output);
    QVERIFY(!log.clicks.isEmpty());
    const qsizetype typed = log.clicks.constLast().characters;
    QVERIFY2(typed <= log.planned.size(), "the child typed beyond its plan");
    // The lock stays behind as after any crash; the next start must see that its holder is gone.
    QVERIFY(QFile::exists(folder + QStringLiteral("/instance.lock")));

    // A file half written, or written under another name, is no document: none may be left.
    QCOMPARE(strayEntries(folder), QStringList());

    QProcess report;
    report.setProcessEnvironment(childEnvironment(root.path()));
    report.start(QStringLiteral(TASTENBRETT_TYPING_CHILD), {QStringLiteral("report"), folder});
    QVERIFY(report.waitForFinished(int(Patience.count())));
    const QByteArray reportErrors = report.readAllStandardError();
    QVERIFY2(report.exitStatus() == QProcess::NormalExit && report.exitCode() == 0, reportErrors.constData());
    QString kept;
    QString notice;
    bool hasText = false;
    for (const QByteArray &line : report.readAllStandardOutput().split('\n')) {
        if (line.startsWith("text ")) {
            kept = QString::fromUtf8(QByteArray::fromBase64(line.mid(5)));
            hasText = true;
        } else if (line.startsWith("notice ")) {
            notice = QString::fromUtf8(QByteArray::fromBase64(line.mid(7)));
        }
    }
    QVERIFY2(hasText, reportErrors.constData());
    // Nothing was set aside as unreadable: the file is whole.
    QCOMPARE(notice, QString());

    const qsizetype mustHave = log.typedBy(killedAt - MayBeLost);
    qInfo("seed %u: %lld characters typed, %lld kept, at least %lld due", seed, qint64(typed), qint64(kept.size()),
          qint64(mustHave));
    QVERIFY2(log.planned.startsWith(kept),
             qPrintable(QStringLiteral("kept \"%1\", but typed \"%2\"")
                            .arg(escaped(kept), escaped(log.planned.left(std::max(typed, kept.size()))))));
    QVERIFY2(kept.size() >= mustHave,
             qPrintable(QStringLiteral("only %1 characters kept; %2 were typed %3 ms before the kill")
                            .arg(kept.size())
                            .arg(mustHave)
                            .arg(MayBeLost)));
}

QTEST_GUILESS_MAIN(TestKeptStateCrash)
#include "tst_kept_state_crash.moc"
