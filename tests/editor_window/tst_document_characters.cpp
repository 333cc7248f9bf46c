// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/document_characters.h"
#include "editor_window/rich_text_box.h"

#include <QTest>
#include <QTextCursor>

namespace {

/// The editor at its size in the program, shown.
bool showAtEditorSize(RichTextBox &box)
{
    box.resize(481, 265);
    box.show();
    return QTest::qWaitForWindowExposed(&box);
}

} // namespace

class TestDocumentCharacters : public QObject
{
    Q_OBJECT

private slots:
    void aClickInsideACharacterPutsTheCaretAtItsNearerEnd_data();
    void aClickInsideACharacterPutsTheCaretAtItsNearerEnd();
};

void TestDocumentCharacters::aClickInsideACharacterPutsTheCaretAtItsNearerEnd_data()
{
    QTest::addColumn<QString>("text");
    // The click lands this far of the way from one caret stop to another.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<qreal>("fraction");
    QTest::addColumn<int>("caret");

    // The toolkit splits a flag after a pictograph such as "©" into its halves, and beside characters of
    // several code units it answers a click with a stop characters away.
    const QString flagAfterCopyright = QStringLiteral("©🇫🇷x");
    QTest::newRow("nearer the start of a flag after ©") << flagAfterCopyright << 1 << 5 << 0.3 << 1;
    QTest::newRow("nearer the end of a flag after ©") << flagAfterCopyright << 1 << 5 << 0.7 << 5;
    QTest::newRow("nearer the end of a flag") << QStringLiteral("a🇫🇷bc") << 1 << 5 << 0.7 << 5;
    QTest::newRow("nearer the start of a second flag") << QStringLiteral("a🇫🇷🇩🇪x") << 5 << 9 << 0.3 << 5;
    QTest::newRow("nearer the end of an emoji with a skin tone") << QStringLiteral("👍🏽x") << 0 << 4 << 0.7 << 4;
    QTest::newRow("between two letters") << QStringLiteral("abc") << 1 << 2 << 0.3 << 1;
}

void TestDocumentCharacters::aClickInsideACharacterPutsTheCaretAtItsNearerEnd()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(qreal, fraction);
    RichTextBox box;
    QVERIFY(showAtEditorSize(box));
    box.setPlainText(text);
    const auto placeOf = [&](int position) {
        QTextCursor at(box.document());
        at.setPosition(position);
        return box.cursorRect(at);
    };
    const QRect start = placeOf(from);
    const QRect end = placeOf(to);
    QVERIFY2(end.x() - start.x() > 4, "the character is a few pixels wide");
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {},
                      QPoint(qRound(start.x() + fraction * (end.x() - start.x())), start.center().y()));
    QTEST(box.textCursor().position(), "caret");
}

QTEST_MAIN(TestDocumentCharacters)
#include "tst_document_characters.moc"
