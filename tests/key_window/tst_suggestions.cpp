// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/fixture_word_table.h"
#include "support/key_window_alone.h"
#include "support/program.h"

#include "assist/completion/word_completion.h"
#include "core/words/word_table.h"
#include "key_window/access/access_input.h"
#include "key_window/delete_key.h"
#include "key_window/push_button.h"
#include "key_window/suggestion_strip.h"

#include <QTest>
#include <QTextCursor>

namespace {

/// The key window over an editor: what the strip lives in, without the program around it.
using KeyWindowProgram = ProgramWith<FakeClipboard, KeyWindowAlone>;

// Converts twips to pixels at 15 twips per pixel, truncating each value on its own: the window's
// 8835 by 3555 twips become 589 by 237 pixels.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Two sentences give "Hund" three words that follow it, "und", "bellt" and "hat". They also give
// words beginning with "ka" and "ha", such as "Katze" and "Haus", for the tests to complete.
QByteArray fixtureTable()
{
    return fixtureWordTable({"Der Hund und die Katze. Der Hund bellt, die Katze nicht.",
                             "Ein Hund hat ein Haus und die Katze hat ein Haus."});
}

/// The program with "Vorschläge" on over the fixture table.
struct Suggesting
{
    // The bytes are declared before the table, so they already hold the fixture when the table is
    // built from them.
    QByteArray bytes = fixtureTable();
    WordTable table{bytes};
    // Members are destroyed in reverse order, so the program, which is handed a pointer to the
    // table, goes before the table does.
    KeyWindowProgram program;

    // The table is installed before the "Vorschläge" button is clicked, so the strip is switched
    // on with words already available.
    Suggesting()
    {
        program.keys().wordCompletion()->setWordTable(&table);
        program.keys().suggestionsButton()->click();
    }
    SuggestionStrip &strip() { return *program.keys().suggestionStrip(); }
    // Writes through the editor's selection, replacing whatever is selected, without going through
    // the keys of the window.
    void type(const QString &text) { program.editor().setSelText(text); }
    // When the word is not on the strip, the failure message lists the words shown, comma-joined.
    // QVERIFY2 only returns from this helper, so the calling test goes on after a failure.
    void choose(const QString &word)
    {
        const int slot = int(strip().words().indexOf(word));
        QVERIFY2(slot >= 0, qPrintable(strip().words().join(u',')));
        strip().button(slot)->click();
    }
    // Clicks the first of the KeyTable::KeyCount keys whose label matches, through the program's
    // click by index. QFAIL, like QVERIFY2 above, ends only this helper.
    void clickKeyLabelled(const QString &label)
    {
        for (int index = 0; index < KeyTable::KeyCount; ++index) {
            if (program.keys().key(index)->label() == label) {
                program.click(index);
                return;
            }
        }
        QFAIL("no key has that label");
    }
};

} // namespace

class TestSuggestions : public QObject
{
    Q_OBJECT

private slots:
    void offAtStartWindowAsDesigned();
    void onGrowsByTheStripAlone();
    void describedControlsKeepTheirPlaces_data();
    void describedControlsKeepTheirPlaces();
    void clickReplacesWordAndWritesSpace();
    void clickIsOneUndoStep();
    void wordsTypedPastMakeRoom();
    void wordsKeepTheirButtonsWhileTheWordGrows();
    void longWordsShrinkThenShortenInTheMiddle_data();
    void longWordsShrinkThenShortenInTheMiddle();
    void clickReplacesSelection();
    void clickTakesTheFormatAKeyWouldGive();
    void punctuationMovesTheSpace_data();
    void punctuationMovesTheSpace();
    void namesAreTheWords();
    void focusedSuggestionIsPressedByKey_data();
    void focusedSuggestionIsPressedByKey();
    void pendingLabelIsNeitherUsedNorCleared();
    void shiftLockWithCapitalsWritesCapitals();
    void stripComesLastInFocusOrderAndScanning();
};

// With suggestions off, the window is 589 by 237 pixels. The toggle sits at 384,208 and measures
// 61 by 25, unchecked, and completion is inactive.
void TestSuggestions::offAtStartWindowAsDesigned()
{
    KeyWindowProgram program;
    QCOMPARE(program.keys().size(), twips(0, 0, 8835, 3555).size());
    QCOMPARE(program.keys().suggestionsButton()->geometry(), twips(5760, 3120, 915, 375));
    QVERIFY(program.keys().suggestionsButton()->isCheckable());
    QVERIFY(!program.keys().suggestionsButton()->isChecked());
    QCOMPARE(program.keys().suggestionsButton()->text(), QStringLiteral("Vorschläge"));
    // No suggestion button exists, so a screen reader finds only the designed controls and "Vorschläge".
    QVERIFY(!program.keys().findChild<QWidget *>(QStringLiteral("suggestion1")));
    QVERIFY(!program.keys().wordCompletion()->isActive());
}

// Switching on adds 660 twips, 44 pixels, below the designed controls. Slot n starts at 120 +
// n·1740 twips, so slot 0 is at x 8 and slot 4 at 7080 twips, x 472, each 109 by 33 pixels at y
// 240.
void TestSuggestions::onGrowsByTheStripAlone()
{
    Suggesting on;
    Form2 &keys = on.program.keys();
    QCOMPARE(keys.size(), twips(0, 0, 8835, 4215).size());
    for (int slot = 0; slot < SuggestionStrip::SlotCount; ++slot) {
        QCOMPARE(on.strip().button(slot)->objectName(), QStringLiteral("suggestion%1").arg(slot + 1));
        QCOMPARE(on.strip().button(slot)->geometry(), twips(120 + slot * 1740, 3600, 1635, 495));
        QVERIFY(on.strip().button(slot)->isVisibleTo(&keys));
    }
    keys.suggestionsButton()->click();
    QCOMPARE(keys.size(), twips(0, 0, 8835, 3555).size());
    // The strip hands out no button as soon as it is switched off.
    QVERIFY(!on.strip().button(0));
    // findChild still sees the old buttons until the posted deferred deletions run, so they are
    // processed before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!keys.findChild<QWidget *>(QStringLiteral("suggestion1")));
    QVERIFY(!keys.wordCompletion()->isActive());
    // On again, the strip is back in its place.
    keys.suggestionsButton()->click();
    QCOMPARE(keys.size(), twips(0, 0, 8835, 4215).size());
    QCOMPARE(on.strip().button(4)->geometry(), twips(120 + 4 * 1740, 3600, 1635, 495));
}

// Each row names a designed control and the pixel rectangle it must keep while the strip is shown.
// For example, "q" stays at 8,8 and measures 33 by 33.
void TestSuggestions::describedControlsKeepTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("q") << "Command1_0" << twips(120, 120, 495, 495);
    QTest::newRow("last blank key") << "Command1_50" << twips(7440, 2160, 495, 495);
    QTest::newRow("Shift") << "Command2" << twips(6720, 1560, 1215, 495);
    QTest::newRow("return") << "Command3" << twips(7440, 120, 495, 1215);
    QTest::newRow("Kopieren") << "Command7" << twips(4560, 3120, 1095, 375);
    QTest::newRow("list") << "Text1" << twips(0, 3120, 615, 330);
}

void TestSuggestions::describedControlsKeepTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    Suggesting on;
    QCOMPARE(on.program.keys().findChild<QWidget *>(name)->geometry(), geometry);
}

// The lower-case "hu" is replaced by the table's spelling "Hund", followed by a space.
void TestSuggestions::clickReplacesWordAndWritesSpace()
{
    Suggesting on;
    on.type(QStringLiteral("der hu"));
    QCOMPARE(on.strip().words().value(0), QStringLiteral("Hund"));
    on.choose(QStringLiteral("Hund"));
    QCOMPARE(on.program.editor().text(), QStringLiteral("der Hund "));
    // After the space: the words that followed "Hund" in the table ("bellt", "hat", "und") first.
    QStringList followers = on.strip().words().mid(0, 3);
    // The test fixes only which three words come first, not their order among themselves, so the
    // three are sorted before comparing.
    followers.sort();
    QCOMPARE(followers, (QStringList{"bellt", "hat", "und"}));
    // After a hyphen nothing is suggested: the slots are empty and disabled.
    on.clickKeyLabelled(QStringLiteral("-"));
    for (int slot = 0; slot < SuggestionStrip::SlotCount; ++slot) {
        // Every slot is checked, not only the first, so no slot keeps an old word after the
        // hyphen.
        QVERIFY(!on.strip().button(slot)->isEnabled());
        QCOMPARE(on.strip().button(slot)->accessibleName(), QStringLiteral("Kein Vorschlag"));
    }
}

// Words written earlier in the text are offered for "h" in the order shown. That order is checked
// exactly, so it depends on how often and where each word was typed.
void TestSuggestions::wordsTypedPastMakeRoom()
{
    Suggesting on;
    on.type(QStringLiteral("Hafen Hafen Halle Halle Hamster Hand Harfe Hase Haube. Der h"));
    const QStringList shown = on.strip().words();
    QCOMPARE(shown, (QStringList{"Hafen", "Halle", "Hamster", "Hand", "Harfe"}));
    // The next letter clicked instead: the words shown were not the one wanted, others come first.
    on.clickKeyLabelled(QStringLiteral("a"));
    // Four words not shown before, which tie among themselves; in the room left the first one passed
    // over, which keeps its button.
    const QStringList next = on.strip().words();
    // After "a", the strip still fills five entries. Only "Hafen" stays on its button; the other
    // four must be new H-words.
    QCOMPARE(next.size(), 5);
    QCOMPARE(next.at(0), QStringLiteral("Hafen"));
    for (const QString &word : next.mid(1))
        QVERIFY2(!shown.contains(word) && word.startsWith(u'H', Qt::CaseInsensitive), qPrintable(next.join(u',')));
    // Where the caret goes away and comes back, the word starts afresh.
    RichTextSurface &editor = on.program.editor();
    // Moving the caret to the start and back to where it was resets the prediction, so the first
    // list shows again.
    const int end = editor.selStart();
    editor.setSelStart(0);
    editor.setSelStart(end);
    QCOMPARE(on.strip().words(), (QStringList{"Hafen", "Halle", "Hamster", "Hand", "Harfe"}));
}

// The list words() returns ends after the last filled slot. After "hal" only slot 1 holds a word,
// so it compares as an empty string followed by "Halle".
void TestSuggestions::wordsKeepTheirButtonsWhileTheWordGrows()
{
    Suggesting on;
    on.type(QStringLiteral("Hafen Hafen Halle Halle Hamster Hand Harfe Hase Haube. Der ha"));
    QCOMPARE(on.strip().words().value(1), QStringLiteral("Halle"));
    // Of the words shown only "Halle" goes on with the letters: it stays on its button, the others are
    // empty.
    on.clickKeyLabelled(QStringLiteral("l"));
    QCOMPARE(on.strip().words(), (QStringList{QString(), QStringLiteral("Halle")}));
    QVERIFY(!on.strip().button(0)->isEnabled());
    QCOMPARE(on.strip().button(1)->accessibleName(), QStringLiteral("Halle"));
    // A second "l" still matches only "Halle", which stays on button 1.
    on.clickKeyLabelled(QStringLiteral("l"));
    QCOMPARE(on.strip().words(), (QStringList{QString(), QStringLiteral("Halle")}));
    on.choose(QStringLiteral("Halle"));
    QVERIFY(on.program.editor().text().endsWith(QStringLiteral("Der Halle ")));
    // Back in the word after going elsewhere, the words are in their order again.
    on.type(QStringLiteral("ha"));
    RichTextSurface &editor = on.program.editor();
    const int end = editor.selStart();
    // Clicking "l" moves the caret one place past the recorded end, so coming back puts it at end
    // + 1, right after "hal".
    on.clickKeyLabelled(QStringLiteral("l"));
    editor.setSelStart(0);
    editor.setSelStart(end + 1);
    QCOMPARE(on.strip().words(), QStringList{QStringLiteral("Halle")});
}

// Width is the word's advance in the button's own font as a multiple of labelWidth. The row with
// 0.0 instead starts from 600 repeats of the middle letters.
void TestSuggestions::longWordsShrinkThenShortenInTheMiddle_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("smaller");
    QTest::addColumn<bool>("shortened");
    // The word's width in the button's font, as a part of the width its label may take.
    QTest::newRow("fits") << 0.8 << false << false;
    QTest::newRow("a little too wide: a smaller font") << 1.06 << true << false;
    QTest::newRow("far too wide: shortened in the middle") << 3.0 << true << true;
    // Thousands of letters, of which only the ends are laid out.
    QTest::newRow("longer than any button is laid out") << 0.0 << true << true;
}

// Builds "Annahme" + middle + "sende", adding the middle letters in turn until the advance reaches
// width × available. With width 0 the loop never runs, since no advance is below 0, and the word
// keeps its 10800 middle letters.
void TestSuggestions::longWordsShrinkThenShortenInTheMiddle()
{
    QFETCH(double, width);
    QFETCH(bool, smaller);
    QFETCH(bool, shortened);
    Suggesting on;
    SuggestionButton *button = on.strip().button(0);
    const QFont own = button->font();
    const int available = button->labelWidth();
    QString middle;
    const QString letters = QStringLiteral("verweigerungsgrund");
    const auto wordOf = [](const QString &middle) {
        return QStringLiteral("Annahme") + middle + QStringLiteral("sende");
    };
    if (width == 0)
        middle = letters.repeated(600);
    while (QFontMetrics(own).horizontalAdvance(wordOf(middle)) < width * available)
        middle += letters[middle.size() % letters.size()];
    const QString word = wordOf(middle);
    on.strip().setWords({word});

    // The accessible name carries the whole word even when the label is shortened.
    QCOMPARE(button->accessibleName(), word);
    const SuggestionButton::Label label = button->shownLabel();
    QVERIFY2(QFontMetrics(label.font).horizontalAdvance(label.text) <= available, qPrintable(label.text));
    // The smallest size is the larger of the scaled size and the smaller of the own size and
    // MinimumPointSize. For example, at 10 points with a scale of 0.8 and a minimum of 9, it is
    // max(8, min(10, 9)) = 9. Below MinimumPointSize the own size itself is the lower bound.
    const qreal smallest = std::max(own.pointSizeF() * SuggestionButton::MinimumFontScale,
                                    std::min(own.pointSizeF(), SuggestionButton::MinimumPointSize));
    QCOMPARE(label.font.pointSizeF() < own.pointSizeF(), smaller);
    QVERIFY(label.font.pointSizeF() >= smallest);
    if (shortened) {
        // Shortening only starts once the font has shrunk all the way to the smallest size.
        QCOMPARE(label.font.pointSizeF(), smallest);
        // Its beginning and its end show, with "…" for the middle.
        QVERIFY2(label.text.startsWith(QStringLiteral("Annahme")) && label.text.endsWith(QStringLiteral("sende")) &&
                     label.text.count(u'…') == 1,
                 qPrintable(label.text));
    } else {
        QCOMPARE(label.text, word);
    }

    // What is painted is that label, inside the button: its ink where an empty button has none lies
    // within the contents, nothing cut at the frame.
    const QImage painted = button->grab().toImage();
    on.strip().setWords({QStringLiteral("x")});
    button->setWord(QString());
    const QImage empty = button->grab().toImage();
    QCOMPARE(painted.size(), empty.size());
    // Left starts past the last column and right before the first, so right >= left shows that at
    // least one pixel differed.
    int left = painted.width(), right = -1;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            if (painted.pixel(x, y) != empty.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY(right >= left);
    // The grabbed image is in device pixels, so the columns are divided by the ratio before
    // comparing with the widget's width. A pixel of slack is allowed on each side of the centred
    // label area.
    const qreal ratio = painted.devicePixelRatio();
    QVERIFY2(left / ratio >= (button->width() - available) / 2 - 1, qPrintable(QString::number(left)));
    QVERIFY2(right / ratio <= (button->width() + available) / 2 + 1, qPrintable(QString::number(right)));
}

// Replacing "ka" and writing the space must undo together in one step. The undo brings back "die
// ka" with the caret after it, at 6.
void TestSuggestions::clickIsOneUndoStep()
{
    Suggesting on;
    on.type(QStringLiteral("die ka"));
    on.choose(QStringLiteral("Katze"));
    QCOMPARE(on.program.editor().text(), QStringLiteral("die Katze "));
    on.program.editor().undo();
    QCOMPARE(on.program.editor().text(), QStringLiteral("die ka"));
    QCOMPARE(on.program.editor().textCursor().position(), 6);
}

// The selection "XYZ", from 6 for 3 characters, goes along with the partial "ka", so the result is
// the same as without it.
void TestSuggestions::clickReplacesSelection()
{
    Suggesting on;
    on.type(QStringLiteral("die kaXYZ"));
    on.program.editor().setSelStart(6);
    on.program.editor().setSelLength(3);
    on.choose(QStringLiteral("Katze"));
    QCOMPARE(on.program.editor().text(), QStringLiteral("die Katze "));
}

// The partial word "ka" is written in bold through the cursor, so its format is the one in force
// at the caret.
void TestSuggestions::clickTakesTheFormatAKeyWouldGive()
{
    Suggesting on;
    on.type(QStringLiteral("die "));
    QTextCursor cursor = on.program.editor().textCursor();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("ka"), bold);
    on.program.editor().setTextCursor(cursor);
    on.choose(QStringLiteral("Katze"));
    QTextCursor at(on.program.editor().document());
    // A cursor reports the format of the character before it. Position 6 checks the word's "a",
    // and position 10 checks the space written after "Katze".
    at.setPosition(6);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    at.setPosition(10);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
}

// Columns: a control clicked after choosing "Hund", the key clicked next, and the text expected.
// Punctuation only moves before the space when it comes directly after the suggestion. A letter
// always follows the space.
void TestSuggestions::punctuationMovesTheSpace_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("comma right after") << ""
                                       << ","
                                       << "der Hund, ";
    QTest::newRow("full stop right after") << ""
                                           << "."
                                           << "der Hund. ";
    QTest::newRow("a letter is typed as is") << ""
                                             << "a"
                                             << "der Hund a";
    QTest::newRow("not after another key") << "a"
                                           << ","
                                           << "der Hund a,";
    QTest::newRow("not after Shift") << "Shift"
                                     << ","
                                     << "der Hund ,";
    // Every control of the window ends the rule, also those that change no text.
    QTest::newRow("not after +") << "+"
                                 << ","
                                 << "der Hund ,";
    QTest::newRow("not after −") << "−"
                                 << ","
                                 << "der Hund ,";
    QTest::newRow("not after Verweilen") << "Verweilen"
                                         << ","
                                         << "der Hund ,";
    QTest::newRow("not after Abtasten") << "Abtasten"
                                        << ","
                                        << "der Hund ,";
}

// Shift, "Verweilen" and "Abtasten" are clicked twice to leave their state as it was, while "+"
// and "−" are clicked once. So only the fact that a control came between is what differs.
void TestSuggestions::punctuationMovesTheSpace()
{
    QFETCH(QString, between);
    QFETCH(QString, label);
    Suggesting on;
    on.type(QStringLiteral("der hu"));
    on.choose(QStringLiteral("Hund"));
    AccessInput &access = on.program.keys().access();
    if (between == QStringLiteral("Shift")) {
        on.program.keys().shiftButton()->click();
        on.program.keys().shiftButton()->click();
    } else if (between == QStringLiteral("+")) {
        access.longerButton()->click();
    } else if (between == QStringLiteral("−")) {
        access.shorterButton()->click();
    } else if (between == QStringLiteral("Verweilen")) {
        access.dwellButton()->click();
        access.dwellButton()->click();
    } else if (between == QStringLiteral("Abtasten")) {
        access.scanButton()->click();
        access.scanButton()->click();
    } else if (!between.isEmpty()) {
        on.clickKeyLabelled(between);
    }
    on.clickKeyLabelled(label);
    QTEST(on.program.editor().text(), "text");
}

// The same button pointer is used after more typing: it is kept and relabelled "Katze" rather than
// replaced. The description starts with the slot number and holds the word, but no colon or German
// quotation marks.
void TestSuggestions::namesAreTheWords()
{
    Suggesting on;
    on.type(QStringLiteral("der hu"));
    SuggestionButton *first = on.strip().button(0);
    QCOMPARE(first->accessibleName(), QStringLiteral("Hund"));
    QVERIFY(first->accessibleDescription().startsWith(QStringLiteral("Vorschlag 1")));
    for (const QChar forbidden : {u':', u'„', u'“'})
        QVERIFY(!first->accessibleDescription().contains(forbidden));
    QVERIFY(first->accessibleDescription().contains(QStringLiteral("Hund")));
    on.type(QStringLiteral("nd k"));
    QCOMPARE(first->accessibleName(), QStringLiteral("Katze"));
}

void TestSuggestions::focusedSuggestionIsPressedByKey_data()
{
    QTest::addColumn<int>("key");

    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

// Each of Space, Return and Enter sent to the first button writes its word, with the trailing
// space, like a click.
void TestSuggestions::focusedSuggestionIsPressedByKey()
{
    QFETCH(int, key);
    Suggesting on;
    on.type(QStringLiteral("der hu"));
    SuggestionButton *first = on.strip().button(0);
    QCOMPARE(first->accessibleName(), QStringLiteral("Hund"));
    QTest::keyClick(first, Qt::Key(key));
    QCOMPARE(on.program.editor().text(), QStringLiteral("der Hund "));
}

// A caption waiting after reassign survives choosing a suggestion. The later click on key 35 gives
// the key that label and writes nothing into the text.
void TestSuggestions::pendingLabelIsNeitherUsedNorCleared()
{
    Suggesting on;
    on.program.reassign(QStringLiteral("é"));
    on.type(QStringLiteral("die ka"));
    on.choose(QStringLiteral("Katze"));
    QCOMPARE(on.program.keys().pendingCaption(), QStringLiteral("é"));
    QCOMPARE(on.program.editor().text(), QStringLiteral("die Katze "));
    on.program.click(35);
    QCOMPARE(on.program.keys().key(35)->label(), QStringLiteral("é"));
    QCOMPARE(on.program.editor().text(), QStringLiteral("die Katze "));
}

// One click on Shift sets shiftState 1, and the upper-case prefix "KA" brings the suggestion
// "KATZE".
void TestSuggestions::shiftLockWithCapitalsWritesCapitals()
{
    Suggesting on;
    on.program.keys().shiftButton()->click();
    on.type(QStringLiteral("der KA"));
    QCOMPARE(on.strip().words().value(0), QStringLiteral("KATZE"));
    on.choose(QStringLiteral("KATZE"));
    QCOMPARE(on.program.editor().text(), QStringLiteral("der KATZE "));
    // The suggestion leaves the Shift lock as it was.
    QCOMPARE(on.program.keys().shiftState(), qint16(1));
    // A second click releases the lock, so the typed "K" is matched against the words as written.
    on.program.keys().shiftButton()->click();
    // One capital typed: the word as written. It was predicted after the space and keeps that button.
    on.type(QStringLiteral("K"));
    QVERIFY2(on.strip().words().contains(QStringLiteral("Katze")), qPrintable(on.strip().words().join(u',')));
    QVERIFY(!on.strip().words().contains(QStringLiteral("KATZE")));
}

// The last SlotCount entries of the focus order are the strip's buttons in slot order, and each
// one's next in the focus chain is the following slot.
void TestSuggestions::stripComesLastInFocusOrderAndScanning()
{
    Suggesting on;
    Form2 &keys = on.program.keys();
    // "Vorschläge" right after the delete key, the strip last, in order; Tab walks the same chain.
    const QList<QWidget *> order = keys.focusOrder();
    QCOMPARE(order.indexOf(keys.suggestionsButton()), order.indexOf(keys.deleteKey()) + 1);
    for (int slot = 0; slot < SuggestionStrip::SlotCount; ++slot) {
        QCOMPARE(order[order.size() - SuggestionStrip::SlotCount + slot], on.strip().button(slot));
        if (slot > 0)
            QCOMPARE(on.strip().button(slot - 1)->nextInFocusChain(), on.strip().button(slot));
    }
    // The strip is the last scan group while it is there, with the buttons that hold a word.
    const QList<QWidget *> lastGroup = keys.scanGroups().constLast();
    QVERIFY(!lastGroup.isEmpty());
    for (QWidget *button : lastGroup)
        QVERIFY(button->objectName().startsWith(QStringLiteral("suggestion")) && button->isEnabled());
    // With the strip switched off, its group is dropped, leaving five scan groups.
    keys.suggestionsButton()->click();
    QCOMPARE(keys.scanGroups().size(), 5);
}

QTEST_MAIN(TestSuggestions)
#include "tst_suggestions.moc"
