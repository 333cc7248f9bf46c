// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"
#include "editor_window/document_watch.h"
#include "editor_window/form1.h"
#include "editor_window/kept_document.h"
#include "editor_window/paragraph_slots.h"
#include "editor_window/rich_text_box.h"
#include "support/every_format_label.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

using namespace std::chrono_literals;

namespace {

// Concatenates the pieces that writeAll() and take() return, so that the writings can be compared
// and read back as one RTF file.
QByteArray joined(const QList<QByteArray> &pieces)
{
    QByteArray whole;
    for (const QByteArray &piece : pieces)
        whole += piece;
    return whole;
}

/// What the document holds, as the whole-document writer states it: text, character and paragraph
/// formats. Two documents that hold the same give the same.
QByteArray statementOf(const QTextDocument &document)
{
    // The range runs from 0 to characterCount() - 1 because Qt counts the document's final
    // paragraph separator in characterCount(), so the statement covers the text without that last
    // separator.
    return Rtf::writeDocument(document, 0, document.characterCount() - 1);
}

/// What the whole-document writer cannot state: every character as it is, and the format of each
/// paragraph's mark, which text typed into an empty paragraph takes.
QStringList exactly(const QTextDocument &document)
{
    // toRawText() keeps characters as they are stored, such as paragraph separators and lone
    // surrogates, so a changed character shows up even where the RTF statements agree.
    QStringList facts{document.toRawText()};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // As it shows: what the format leaves unset is the document's default font.
        const QFont mark = block.charFormat().font().resolve(document.defaultFont());
        // One fact per paragraph: family, point size and weight of its mark. A paragraph whose
        // mark lost "Courier 20" gives a different line here.
        facts << QStringLiteral("%1 %2 %3").arg(mark.family()).arg(mark.pointSizeF()).arg(mark.weight());
    }
    return facts;
}

/// The kept RTF read into a new editor, as the next start reads it.
QByteArray readBack(const QByteArray &rtf, QStringList *facts = nullptr)
{
    RichTextBox editor;
    // Loading into a fresh editor with the caret at 0 matches how the program reads the kept file
    // at start.
    KeptDocument kept(editor);
    kept.load(rtf, 0);
    if (facts)
        *facts = exactly(*editor.document());
    return statementOf(*editor.document());
}

/// Writes in the smallest steps there are, as if a click came between any two; returns the steps taken.
int writeInSteps(KeptDocument &kept)
{
    // A zero time budget lets writeSome() do only the least it must per call. It returns true once
    // the writing is complete, so a writing that ends on its first call counts 1 step.
    kept.begin();
    int steps = 1;
    while (!kept.writeSome(0ns))
        ++steps;
    return steps;
}

void fill(RichTextBox &editor, const QString &content)
{
    // Rows whose text is an RTF document are pasted as formatted text; any other text is inserted
    // as it stands.
    if (Rtf::isRtfDocument(content))
        editor.setSelRtf(content);
    else
        editor.setSelText(content);
}

// Counts its own live instances through an int the test owns, so the test can see when a watcher
// has destroyed the record it was given.
class CountedRecord : public ParagraphRecord
{
public:
    explicit CountedRecord(int &alive)
        : m_alive(alive)
    {
        ++m_alive;
    }
    ~CountedRecord() override { --m_alive; }

private:
    // Held by reference, so the counter must outlive every record that uses it.
    int &m_alive;
};

} // namespace

class TestKeptDocument : public QObject
{
    Q_OBJECT

private slots:
    void readsBackAsItWas_data();
    void readsBackAsItWas();
    void writingAgainAfterAChange_data();
    void writingAgainAfterAChange();
    void emptyParagraphsKeepTheirFormat_data();
    void emptyParagraphsKeepTheirFormat();
    void aChangeStopsTheWriting();
    void aLongParagraphIsWrittenInParts();
    void loadPlacesTheCaretAndLeavesNothingToUndo_data();
    void loadPlacesTheCaretAndLeavesNothingToUndo();
    void watchersKeepTheirRecords();
};

void TestKeptDocument::readsBackAsItWas_data()
{
    QTest::addColumn<QString>("content");

    QTest::newRow("empty") << QString();
    QTest::newRow("a word") << QStringLiteral("Hallo");
    QTest::newRow("paragraphs with empty ones") << QStringLiteral("eins\n\nzwei\n\n");
    QTest::newRow("characters beyond ASCII") << QStringLiteral("Grüße € “x” \u0100 \U0001F600 {\\} \t tab");
    QTest::newRow("every character format") << everyFormatLabel();
    QTest::newRow("every paragraph format") << everyParagraphFormatLabel();
    // A single paragraph of 100,000 characters, so one paragraph's RTF has to be split across more
    // than one piece.
    QTest::newRow("a paragraph longer than a part") << QString(100'000, u'w');
    QTest::newRow("control characters") << QStringLiteral("a\u0005b\u0014c\rd\u001f");
    // Both halves of one surrogate pair, each standing alone among other characters, and a high
    // surrogate as the very last character.
    QTest::newRow("lone surrogates") << QStringLiteral("x\xD83Dy\xDE00z\xD83D");
    QTest::newRow("a lone surrogate before other formats") << QStringLiteral("{\\rtf1 x\\u-10179?{\\b fett}\\par}");
}

void TestKeptDocument::readsBackAsItWas()
{
    QFETCH(QString, content);
    RichTextBox editor;
    fill(editor, content);
    KeptDocument kept(editor);
    const QByteArray whole = joined(kept.writeAll());
    // The concatenated pieces must form one complete RTF document, not a fragment.
    QVERIFY(Rtf::isWholeDocument(whole));
    QStringList facts;
    QCOMPARE(readBack(whole, &facts), statementOf(*editor.document()));
    QCOMPARE(facts, exactly(*editor.document()));
    // Written in the smallest steps, the file is the same.
    KeptDocument again(editor);
    writeInSteps(again);
    // A writing done in minimal steps must produce the same bytes as writeAll() for the same
    // document.
    QCOMPARE(joined(again.take()), whole);
}

void TestKeptDocument::writingAgainAfterAChange_data()
{
    QTest::addColumn<std::function<void(RichTextBox &)>>("change");

    // Builds a change that places the caret at a position and types text there.
    const auto at = [](int position, const QString &text) {
        return [position, text](RichTextBox &editor) {
            editor.setSelStart(position);
            editor.setSelText(text);
        };
    };
    QTest::newRow("typing in a paragraph") << std::function<void(RichTextBox &)>(at(7, QStringLiteral("xyz")));
    QTest::newRow("splitting a paragraph") << std::function<void(RichTextBox &)>(at(3, QStringLiteral("\n")));
    QTest::newRow("typing at the end") << std::function<void(RichTextBox &)>([](RichTextBox &editor) {
        editor.setSelStart(editor.textLength());
        editor.setSelText(QStringLiteral(" Ende"));
    });
    QTest::newRow("joining two paragraphs") << std::function<void(RichTextBox &)>([](RichTextBox &editor) {
        // One past the first newline is the start of the second paragraph; deleting backward from
        // there removes the separator and joins the two paragraphs.
        editor.setSelStart(int(editor.text().indexOf(u'\n')) + 1);
        editor.deleteBackward();
    });
    QTest::newRow("deleting across paragraphs") << std::function<void(RichTextBox &)>([](RichTextBox &editor) {
        editor.setSelStart(2);
        editor.setSelLength(20);
        editor.deleteBackward();
    });
    QTest::newRow("a font for a range") << std::function<void(RichTextBox &)>([](RichTextBox &editor) {
        editor.setSelStart(4);
        editor.setSelLength(9);
        editor.setSelFont(QStringLiteral("Courier"), 20);
    });
    QTest::newRow("a paragraph's format") << std::function<void(RichTextBox &)>([](RichTextBox &editor) {
        QTextCursor cursor(editor.document()->findBlockByNumber(1));
        QTextBlockFormat format;
        format.setAlignment(Qt::AlignRight);
        cursor.mergeBlockFormat(format);
    });
    QTest::newRow("formatted text in the middle") << std::function<void(RichTextBox &)>([](RichTextBox &editor) {
        editor.setSelStart(5);
        editor.setSelRtf(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Serif;}}\\f0\\b\\fs40 fett\\par neu}"));
    });
    QTest::newRow("undoing a change") << std::function<void(RichTextBox &)>([](RichTextBox &editor) {
        editor.setSelStart(1);
        editor.setSelText(QStringLiteral("\nneu\n"));
        editor.undo();
    });
    QTest::newRow("emptying the document") << std::function<void(RichTextBox &)>([](RichTextBox &editor) {
        editor.moveCaret(CaretMove::SelectAll);
        editor.deleteBackward();
    });
}

void TestKeptDocument::writingAgainAfterAChange()
{
    QFETCH(std::function<void(RichTextBox &)>, change);
    RichTextBox editor;
    editor.setSelRtf(everyFormatLabel());
    editor.setSelText(QStringLiteral("\nzweiter Absatz\ndritter Absatz\n\nfünfter"));
    KeptDocument kept(editor);
    // A complete writing before the change, so the writing after it runs over a document that was
    // already written once.
    kept.writeAll();

    change(editor);
    // The second writing is done in minimal steps, so each step must see the document as it stands
    // after the change.
    writeInSteps(kept);
    const QByteArray written = joined(kept.take());
    // What is written after a change is the document as it is now, not partly as it was.
    QCOMPARE(readBack(written), statementOf(*editor.document()));
    // And so is what a second writing writes, with every paragraph unchanged since.
    QCOMPARE(joined(kept.writeAll()), written);
}

void TestKeptDocument::emptyParagraphsKeepTheirFormat_data()
{
    QTest::addColumn<std::function<void(RichTextBox &)>>("make");
    // "Schriftart" gives an empty document a space to carry the font, as the key window does.
    const auto chooseFont = [](RichTextBox &editor) {
        if (editor.textLength() == 0)
            editor.setSelText(QStringLiteral(" "));
        editor.moveCaret(CaretMove::SelectAll);
        editor.setSelFont(QStringLiteral("Courier"), 20);
        editor.moveCaret(CaretMove::DocumentEnd);
    };
    QTest::newRow("a font, then emptied") << std::function<void(RichTextBox &)>([chooseFont](RichTextBox &editor) {
        chooseFont(editor);
        // In an empty document this removes the space chooseFont added, leaving an empty paragraph
        // whose mark should still carry Courier 20.
        editor.deleteBackward();
    });
    QTest::newRow("a font, then new lines") << std::function<void(RichTextBox &)>([chooseFont](RichTextBox &editor) {
        chooseFont(editor);
        editor.setSelText(QStringLiteral("\n\n"));
    });
    QTest::newRow("empty lines between formats") << std::function<void(RichTextBox &)>(
        [](RichTextBox &editor) { editor.setSelRtf(QStringLiteral("{\\rtf1 a\\par\\b\\par\\b0\\fs40\\par b}")); });
}

void TestKeptDocument::emptyParagraphsKeepTheirFormat()
{
    QFETCH(std::function<void(RichTextBox &)>, make);
    RichTextBox editor;
    make(editor);
    KeptDocument kept(editor);
    QStringList facts;
    readBack(joined(kept.writeAll()), &facts);
    // Only the exact facts are compared here; statementOf() cannot tell a paragraph mark's format
    // apart.
    QCOMPARE(facts, exactly(*editor.document()));
}

void TestKeptDocument::aChangeStopsTheWriting()
{
    RichTextBox editor;
    editor.setSelText(QStringLiteral("eins\nzwei\ndrei\nvier"));
    KeptDocument kept(editor);
    kept.begin();
    // With a document of four paragraphs, the first minimal step cannot finish, so the writing is
    // still under way.
    QVERIFY(!kept.writeSome(0ns));
    QVERIFY(kept.isWriting());
    editor.setSelText(QStringLiteral("!"));
    // Editing the document ends the writing in progress, and later writeSome() calls report it
    // unfinished rather than completing stale output.
    QVERIFY(!kept.isWriting());
    QVERIFY(!kept.writeSome(0ns));
    // The next writing takes the change.
    writeInSteps(kept);
    QCOMPARE(readBack(joined(kept.take())), statementOf(*editor.document()));
}

void TestKeptDocument::aLongParagraphIsWrittenInParts()
{
    RichTextBox editor;
    constexpr int Length = 1'000'000;
    editor.setSelText(QString(Length, u'a'));
    KeptDocument kept(editor);
    // A paragraph of megabytes does not hold up the events as one step: it goes in many.
    QVERIFY(writeInSteps(kept) > 10);
    RichTextBox back;
    // A temporary KeptDocument is enough for load(); it fills back and is destroyed right after.
    KeptDocument(back).load(joined(kept.take()), 0);
    QCOMPARE(back.toPlainText(), editor.toPlainText());
}

void TestKeptDocument::loadPlacesTheCaretAndLeavesNothingToUndo_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("expected");

    QTest::newRow("in the text") << 3 << 3;
    QTest::newRow("at the start") << 0 << 0;
    // "Hallo\nWelt" has 10 characters, so a caret of 1000 ends up at 10 and one of -5 at 0.
    QTest::newRow("beyond the end") << 1000 << 10;
    QTest::newRow("before the start") << -5 << 0;
}

void TestKeptDocument::loadPlacesTheCaretAndLeavesNothingToUndo()
{
    QFETCH(int, caret);
    QFETCH(int, expected);
    RichTextBox editor;
    editor.setSelText(QStringLiteral("vorher"));
    KeptDocument kept(editor);
    // Loading replaces "vorher" entirely rather than inserting at the caret.
    kept.load("{\\rtf1 Hallo\\par Welt}", caret);
    QCOMPARE(editor.toPlainText(), QStringLiteral("Hallo\nWelt"));
    QCOMPARE(editor.textCursor().position(), expected);
    QVERIFY(!editor.textCursor().hasSelection());
    // The load itself leaves no undo step, so undo cannot bring back the text from before the
    // load.
    QVERIFY(!editor.document()->isUndoAvailable());
}

void TestKeptDocument::watchersKeepTheirRecords()
{
    Form1 form;
    RichTextBox &editor = *form.richTextBox();
    editor.setSelText(QStringLiteral("eins\nzwei\ndrei"));
    int alive = 0;
    form.watch().setParagraphRecord(5, std::make_unique<CountedRecord>(alive));
    KeptDocument kept(editor);
    kept.writeAll();
    // Writing leaves the watcher's record in place.
    QVERIFY(form.watch().paragraphRecord(5));
    // A watcher that drops its records leaves what was written for the paragraphs: writing again takes
    // them as they were.
    form.watch().clearParagraphRecords();
    // Clearing destroys the record, and the counter returning to 0 proves it.
    QCOMPARE(alive, 0);
    // With the document unchanged, the writing completes on the first call even though the records
    // are gone, so it builds on what was already written for each paragraph.
    QCOMPARE(writeInSteps(kept), 1);
    QCOMPARE(readBack(joined(kept.take())), statementOf(*editor.document()));
}

QTEST_MAIN(TestKeptDocument)
#include "tst_kept_document.moc"
