// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzz/rtf_round_trip.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString sourceDir = QStringLiteral(TASTENBRETT_SOURCE_DIR);

} // namespace

/// Every input the fuzzer has kept (fuzz/corpus: the inputs that reach new code, and any that once crashed
/// or hung the reader) and every RTF test file goes through the fuzzer's own check again, so a fault it
/// found once stays found. Under the sanitizer build this is where memory errors in them show.
class TestRtfCorpus : public QObject
{
    Q_OBJECT

private slots:
    void survivesReadingAndWriting_data();
    void survivesReadingAndWriting();
};

void TestRtfCorpus::survivesReadingAndWriting_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &folder : {QStringLiteral("/fuzz/corpus"), QStringLiteral("/tests/data/rtf"),
                                  QStringLiteral("/tests/data/rtf-samples")}) {
        const QDir dir(sourceDir + folder);
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        QVERIFY2(!files.isEmpty(), qPrintable(dir.path() + QStringLiteral(" holds no inputs")));
        for (const QString &file : files) {
            if (!file.endsWith(u".md") && !file.endsWith(u".txt") && !file.endsWith(u".html"))
                QTest::newRow(qPrintable(folder.mid(1) + u'/' + file)) << dir.filePath(file);
        }
    }
}

void TestRtfCorpus::survivesReadingAndWriting()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray input = file.readAll();
    const QString fault = rtfRoundTripFault(input);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestRtfCorpus)
#include "tst_rtf_corpus.moc"
