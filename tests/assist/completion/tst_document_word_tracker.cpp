// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assist/completion/document_word_tracker.h"
#include "core/words/word_table.h"
#include "core/words/word_tokens.h"
#include "editor_window/document_watch.h"
#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "editor_window/rich_text_box.h"
#include "support/fixture_word_table.h"

#include <QRandomGenerator>
#include <QTest>

#include <map>

namespace {

QByteArray fixtureTable()
{
    return fixtureWordTable({"Der Hund und die Katze."});
}

/// Counts the words of a text from scratch, as a reference for what the tracker keeps.
std::map<QString, int> wordsOf(const QString &text)
{
    std::map<QString, int> counts;
    for (const QString &paragraph : text.split(u'\n')) {
        for (const WordToken &token : wordTokens(paragraph))
            ++counts[paragraph.mid(token.start, token.length)];
    }
    return counts;
}

/// A tracker over an editor.
struct Tracking
{
    QByteArray bytes = fixtureTable();
    WordTable table{bytes};
    EditorWindowHost host;
    std::unique_ptr<DocumentWordTracker> tracker;

    RichTextBox &editor() { return *host.form1().richTextBox(); }
    void start() { tracker = std::make_unique<DocumentWordTracker>(host.watch(), table); }
    void catchUp()
    {
        for (int portion = 0; !tracker->catchUp(DocumentWordTracker::PortionCharacters); ++portion)
            QVERIFY2(portion < 10'000, "the tracker never caught up");
    }
    /// Whether every word of the text is counted as often as it occurs.
    void verifyCounts()
    {
        const std::map<QString, int> expected = wordsOf(editor().toPlainText());
        // Nothing counted that the text does not hold.
        qint64 expectedTotal = 0;
        for (const auto &entry : expected)
            expectedTotal += entry.second;
        qint64 countedTotal = 0;
        for (const DocumentWords::Counted &counted : tracker->words().mostFrequent(size_t(-1)))
            countedTotal += counted.count;
        QCOMPARE(countedTotal, expectedTotal);
        for (const auto &[word, count] : expected) {
            const DocumentWords::Key key = tracker->words().keyOf(word);
            QVERIFY2(key != WordTable::NotFound, qPrintable(word));
            QVERIFY2(int(tracker->words().count(key)) == count,
                     qPrintable(QStringLiteral("%1: %2 counted, %3 in the text")
                                    .arg(word)
                                    .arg(tracker->words().count(key))
                                    .arg(count)));
        }
    }
};

/// A paragraph of about a megabyte: sentences of words that differ, so a miscount shows.
QString longParagraph(int sentences)
{
    QString text;
    for (int index = 0; index < sentences; ++index)
        text += QStringLiteral("Wort%1 und Hund%2 bellt. ").arg(QChar(u'a' + index % 26)).arg(QChar(u'a' + index % 7));
    return text;
}

} // namespace

/// The document's words kept counted as the document changes: every word as often as the text holds it,
/// also after changes that reach the document's end, and at no more cost a change than a few pieces.
class TestDocumentWordTracker : public QObject
{
    Q_OBJECT

private slots:
    void countsWhatIsTyped();
    void countsAChangeThatReachesTheLastParagraphMark();
    void countsALongPasteInPortions();
    void typingIntoALongParagraphCountsOnlyAroundTheChange();
    void randomEditsKeepTheCountsRight();
};

void TestDocumentWordTracker::countsWhatIsTyped()
{
    Tracking tracking;
    tracking.editor().setPlainText(QStringLiteral("Der Hund\nund die Katze"));
    tracking.start();
    tracking.catchUp();
    tracking.editor().setSelStart(8);
    tracking.editor().setSelText(QStringLiteral(" bellt"));
    tracking.verifyCounts();
    // Joining two paragraphs gives back the words of both, and counts the joined one.
    tracking.editor().setSelStart(14);
    tracking.editor().setSelLength(1);
    tracking.editor().setSelText(QStringLiteral(" "));
    tracking.verifyCounts();
}

void TestDocumentWordTracker::countsAChangeThatReachesTheLastParagraphMark()
{
    // An RTF text whose last paragraph states a format replaces the document's closing mark too; the
    // change then reaches past the text's end.
    Tracking tracking;
    tracking.start();
    tracking.editor().setSelRtf(QStringLiteral("{\\rtf1\\ansi Der Hund\\par\\pard\\qc Katze und Maus\\par}"));
    tracking.verifyCounts();
    QVERIFY(tracking.tracker->words().count(tracking.tracker->words().keyOf(QStringLiteral("Maus"))) > 0);
    // And what comes after it is counted too.
    tracking.editor().setSelText(longParagraph(2'000) + QStringLiteral("Vogel"));
    tracking.catchUp();
    tracking.verifyCounts();
}

void TestDocumentWordTracker::countsALongPasteInPortions()
{
    Tracking tracking;
    tracking.start();
    const QString paragraph = longParagraph(45'000);
    QVERIFY(paragraph.size() > 1'000'000);
    tracking.editor().setSelText(paragraph);
    // The paste itself counts nothing of it, each portion at most a portion and a piece.
    QVERIFY(tracking.tracker->charactersCounted() <= DocumentWordTracker::PortionCharacters);
    qint64 before = tracking.tracker->charactersCounted();
    while (!tracking.tracker->catchUp(DocumentWordTracker::PortionCharacters)) {
        const qint64 spent = tracking.tracker->charactersCounted() - before;
        QVERIFY2(spent <= DocumentWordTracker::PortionCharacters + DocumentWordTracker::PieceCharacters,
                 qPrintable(QString::number(spent)));
        before = tracking.tracker->charactersCounted();
    }
    tracking.verifyCounts();
}

void TestDocumentWordTracker::typingIntoALongParagraphCountsOnlyAroundTheChange()
{
    Tracking tracking;
    tracking.editor().setPlainText(longParagraph(45'000));
    tracking.start();
    tracking.catchUp();
    for (const int position : {0, 500'000, int(tracking.editor().toPlainText().size())}) {
        const qint64 before = tracking.tracker->charactersCounted();
        tracking.editor().setSelStart(position);
        tracking.editor().setSelText(QStringLiteral("Maus "));
        const qint64 spent = tracking.tracker->charactersCounted() - before;
        QVERIFY2(spent <= 3 * DocumentWordTracker::PieceCharacters, qPrintable(QString::number(spent)));
        QVERIFY(tracking.tracker->isCaughtUp());
    }
    tracking.verifyCounts();
}

void TestDocumentWordTracker::randomEditsKeepTheCountsRight()
{
    Tracking tracking;
    tracking.editor().setPlainText(longParagraph(3'000) + QStringLiteral("\nDer Hund.\n") + longParagraph(2'000));
    tracking.start();
    tracking.catchUp();
    QRandomGenerator random(20261214);
    const QStringList inserts{QStringLiteral("a"),  QStringLiteral(" "),     QStringLiteral("Maus "),
                              QStringLiteral("\n"), QStringLiteral(". Neu"), QString()};
    for (int step = 0; step < 400; ++step) {
        const int length = int(tracking.editor().toPlainText().size());
        tracking.editor().setSelStart(random.bounded(length + 1));
        tracking.editor().setSelLength(random.bounded(4) == 0 ? random.bounded(10'000) : random.bounded(3));
        tracking.editor().setSelText(inserts.at(random.bounded(int(inserts.size()))));
        if (step % 50 == 0) {
            tracking.catchUp();
            tracking.verifyCounts();
        }
    }
    tracking.catchUp();
    tracking.verifyCounts();
}

QTEST_MAIN(TestDocumentWordTracker)
#include "tst_document_word_tracker.moc"
