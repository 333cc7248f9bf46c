// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/rich_text_box.h"
#include "key_window/key_label.h"
#include "support/format_at.h"

#include <QTest>
#include <QTextDocument>

class TestKeyLabel : public QObject
{
    Q_OBJECT

private slots:
    void plainLabelIsTypedVerbatim_data();
    void plainLabelIsTypedVerbatim();
    void rtfLabelTypesItsFormattedText();
    void caseLeavesRtfDocumentsAlone_data();
    void caseLeavesRtfDocumentsAlone();
};

void TestKeyLabel::plainLabelIsTypedVerbatim_data()
{
    QTest::addColumn<QString>("label");

    QTest::newRow("single character") << QStringLiteral("ü");
    // Backslash control words and braces count as plain text unless the label opens with the full
    // RTF header at its very first character; a leading space or a cut-off header is enough to
    // keep it plain.
    QTest::newRow("control words outside a document") << QStringLiteral("\\b fett\\par");
    QTest::newRow("brace without rtf") << QStringLiteral("{\\rt");
    QTest::newRow("rtf not at the start") << QStringLiteral(" {\\rtf1 x}");
    QTest::newRow("ampersand") << QStringLiteral("a&b");
}

void TestKeyLabel::plainLabelIsTypedVerbatim()
{
    QFETCH(QString, label);
    const KeyLabel keyLabel(label);
    QVERIFY(!keyLabel.isRtf());
    RichTextBox box;
    keyLabel.typeInto(box);
    QCOMPARE(box.text(), label);
    // The caret ends just behind the typed label, so the position equals the label's length, e.g.
    // 1 for "ü".
    QCOMPARE(box.textCursor().position(), label.size());
}

void TestKeyLabel::rtfLabelTypesItsFormattedText()
{
    const KeyLabel label(QStringLiteral("{\\rtf1\\ansi {\\b fett}\\par x}"));
    QVERIFY(label.isRtf());
    RichTextBox box;
    label.typeInto(box);
    // The bold group and the paragraph break turn into "fett" and a newline, and the header and
    // control words leave no characters behind.
    QCOMPARE(box.text(), QStringLiteral("fett\nx"));
    QCOMPARE(formatAt(*box.document(), 1).fontWeight(), QFont::Bold);
    // "fett\nx" has six characters, so position 6 lies at the end behind "x", outside the bold
    // group.
    QVERIFY(formatAt(*box.document(), 6).fontWeight() != QFont::Bold);
}

void TestKeyLabel::caseLeavesRtfDocumentsAlone_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("upper");

    QTest::newRow("letters") << QStringLiteral("qü") << QStringLiteral("QÜ");
    // A real RTF document keeps its case, since upper-casing would change its control words.
    QTest::newRow("rtf document") << QStringLiteral("{\\rtf1 abc}") << QStringLiteral("{\\rtf1 abc}");
    QTest::newRow("rtf-like text that is no document") << QStringLiteral(" {\\rtf1 abc}")
                                                       << QStringLiteral(" {\\RTF1 ABC}");
}

void TestKeyLabel::caseLeavesRtfDocumentsAlone()
{
    QFETCH(QString, label);
    QFETCH(QString, upper);
    const KeyLabel upperLabel = KeyLabel(label).toUpper();
    QCOMPARE(upperLabel.text(), upper);
    // Lowering the upper-cased label must give back the original, so the round trip loses nothing
    // for any of the three rows.
    QCOMPARE(upperLabel.toLower().text(), label);
}

QTEST_MAIN(TestKeyLabel)
#include "tst_key_label.moc"
