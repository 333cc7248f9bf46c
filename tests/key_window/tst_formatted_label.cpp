// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/every_format_label.h"
#include "support/libre_office.h"
#include "support/program.h"

#include <QApplication>
#include <QMimeData>
#include <QTest>

/// A label that uses every character format, or every paragraph format, typed and copied through the program,
/// reaches LibreOffice with the formats that LibreOffice reads from the label itself.
class TestFormattedLabel : public QObject
{
    Q_OBJECT

private slots:
    void libreOfficeReadsCopiedLabelAsTheLabel();
    void libreOfficeReadsCopiedParagraphsAsTheLabel();
};

namespace {

/// Types the label with a key and copies everything with "Kopieren", as a person does.
QByteArray typeAndCopy(const QString &label, bool shiftFirst)
{
    Program program;
    program.reassign(label);
    program.click(20); // takes the label
    if (shiftFirst)
        program.keys().shiftButton()->click();
    program.click(20); // types it
    program.editor().selectAll();
    program.keys().copyButton()->click();
    const QMimeData *data = program.clipboard.data();
    return data ? data->data(QStringLiteral("text/rtf")) : QByteArray();
}

} // namespace

void TestFormattedLabel::libreOfficeReadsCopiedLabelAsTheLabel()
{
    TASTENBRETT_REQUIRE_LIBRE_OFFICE();
    const QString label = everyFormatLabel();
    const QByteArray copied = typeAndCopy(label, false);
    // Shift leaves a label that is an RTF document as it is.
    const QByteArray copiedAfterShift = typeAndCopy(label, true);
    QVERIFY(!copied.isEmpty());

    const QList<QByteArray> converted = LibreOffice::toFlatOdf({label.toLatin1(), copied, copiedAfterShift});
    const QStringList fromLabel = LibreOffice::characterRuns(converted.at(0));
    QVERIFY2(fromLabel.size() == 5, qPrintable(fromLabel.join(u'\n')));
    QCOMPARE(LibreOffice::characterRuns(converted.at(1)), fromLabel);
    QCOMPARE(LibreOffice::characterRuns(converted.at(2)), fromLabel);
}

void TestFormattedLabel::libreOfficeReadsCopiedParagraphsAsTheLabel()
{
    TASTENBRETT_REQUIRE_LIBRE_OFFICE();
    const QString label = everyParagraphFormatLabel();
    const QByteArray copied = typeAndCopy(label, false);
    QVERIFY(!copied.isEmpty());

    const QList<QByteArray> converted = LibreOffice::toFlatOdf({label.toLatin1(), copied});
    const QStringList fromLabel = LibreOffice::paragraphFormats(converted.at(0));
    QVERIFY2(fromLabel.size() == 12, qPrintable(fromLabel.join(u'\n')));
    QCOMPARE(LibreOffice::paragraphFormats(converted.at(1)), fromLabel);
}

QTEST_MAIN(TestFormattedLabel)
#include "tst_formatted_label.moc"
