// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assist/completion/word_completion.h"
#include "core/kept_settings.h"
#include "core/words/word_table.h"
#include "key_window/access/access_input.h"
#include "key_window/delete_key.h"
#include "key_window/keyboard_scale.h"
#include "key_window/suggestion_strip.h"
#include "support/fixture_word_table.h"
#include "support/format_at.h"
#include "support/kept_program.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace std::chrono_literals;

/// Settings in failure messages, as the file keeps them.
char *toString(const KeyWindowSettings &settings)
{
    // QTest prints a value in a failed QCOMPARE through a toString overload and frees the returned
    // string with delete[], hence qstrdup; the settings are wrapped in a KeptSettings so they read
    // as the JSON the settings file holds.
    KeptSettings kept;
    kept.keyWindow = settings;
    return qstrdup(kept.toJson().constData());
}

namespace {

// A file that cannot be opened reads as an empty array, so to callers a missing file and an empty
// one look alike.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate empties any earlier file first, so the bytes given become the whole file; a failed open
// or short write marks the calling test failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

/// The entries of a folder other than the kept files under their own names and the lock.
QStringList setAsideIn(const QString &folder)
{
    QStringList aside;
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // Only names holding the marker ".unlesbar-" count, wherever it stands in the name; the
        // callers then expect exactly one such entry.
        if (name.contains(QStringLiteral(".unlesbar-")))
            aside << name;
    }
    return aside;
}

/// What the window's status line says last.
QString saidInStatusLine(QWidget &window)
{
    const auto *notice = window.findChild<QWidget *>(QStringLiteral("notice"));
    // A missing or hidden notice gives an empty string, so a test waiting for an empty notice also
    // passes when the status line shows nothing.
    return notice && notice->isVisibleTo(&window) ? notice->accessibleName() : QString();
}

/// Waits until everything is written, as a person leaves the program alone for a while.
bool settled(KeptProgram &program)
{
    // qWaitFor keeps processing events while it polls, so the kept state's timers can fire and its
    // writes finish; it gives up with false after ten seconds.
    return QTest::qWaitFor([&] { return program.kept.isIdle(); }, 10'000);
}

// Short durations so that writes happen well within the tests' waits; the same three fields get an
// hour in their first place in typingWithoutAPauseIsKeptAnyway.
constexpr KeptStateTiming Fast{5ms, 20ms, 1ms};

} // namespace

// Each test starts a KeptProgram on a temporary folder, ends or drops it, and starts another on
// the same folder to see what came back.
class TestKeptState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstStartIsAsDesigned();
    void everythingComesBackAfterTheEnd();
    void documentComesBackAfterACrash();
    void typingWithoutAPauseIsKeptAnyway();
    void aPendingLabelDoesNotComeBack();
    void theKeyWindowComesBackAtItsSize();
    void aWindowOffEveryScreenComesBackAtItsDesignedPlace();
    // QTest runs badFileIsSetAside once for each row added here, with the row's file, bytes and
    // folder flag.
    void badFileIsSetAside_data();
    void badFileIsSetAside();
    void nowhereToKeepThings();
    void aNameTypedOnceIsOfferedAfterARestart();
    void unreadableLearnedWordsAreSetAside();
    void aFailedWriteIsToldOnce();

private:
    /// A folder holding what a first run kept: "Hallo" typed, key 3 relabelled "Q".
    void keepFirstRun(const QString &folder);
};

void TestKeptState::initTestCase()
{
    // Test mode makes QStandardPaths point at test locations, so no run reads or writes the user's
    // own folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestKeptState::firstStartIsAsDesigned()
{
    QTemporaryDir folder;
    // A Program built without any kept state is the reference for the designed geometry, labels
    // and settings.
    Program designed;
    KeptProgram program(folder.path());
    QCOMPARE(program.keys().geometry(), designed.keys().geometry());
    QCOMPARE(program.form1().geometry(), designed.form1().geometry());
    QCOMPARE(program.labels(), designed.labels());
    QVERIFY(program.editor().toPlainText().isEmpty());
    QCOMPARE(program.keys().settings(), designed.keys().settings());
    QVERIFY(program.kept.notice().isEmpty());
    program.end();
    // Nothing was typed: there is no document to keep.
    QVERIFY(!QFile::exists(folder.filePath(KeptState::DocumentFile)));
}

void TestKeptState::everythingComesBackAfterTheEnd()
{
    QTemporaryDir folder;
    // The RTF label types "fett" in bold; the check on its weight further down depends on this
    // group.
    const QString rtfLabel = QStringLiteral("{\\rtf1 {\\b fett}}");
    KeyWindowSettings before;
    QString text;
    {
        KeptProgram program(folder.path());
        // A reassigned label waits as pending until the next click, which puts it on that key
        // without typing; so here key 5 becomes "ß" and key 7 the RTF label, and only the clicks
        // after shift type: key 0's label, then "ß", then "fett".
        program.reassign(QStringLiteral("ß"));
        program.click(5);
        program.reassign(rtfLabel);
        program.click(7);
        program.keys().shiftButton()->click();
        program.click(0);
        program.click(5);
        program.click(7);
        program.fontChooser.setNextAnswer(QStringLiteral("DejaVu Serif"), 14);
        program.keys().fontButton()->click();
        program.keys().suggestionsButton()->click();
        program.keys().access().longerButton()->click();
        program.keys().access().dwellButton()->click();
        program.form1().move(200, 100);
        program.form1().resize(500, 300);
        program.editor().setSelStart(1);
        before = program.keys().settings();
        text = program.editor().toPlainText();
        program.end();
    }
    // end() must leave the document on disk; the mask 0x0077 keeps the group and other bits of
    // QFileDevice::Permissions, so any one of them set fails the compare.
    QVERIFY(QFile::exists(folder.filePath(KeptState::DocumentFile)));
    // Only the user may read what was kept.
    QCOMPARE(QFile::permissions(folder.filePath(KeptState::DocumentFile)) & 0x0077, QFileDevice::Permissions());

    KeptProgram program(folder.path());
    QCOMPARE(program.editor().toPlainText(), text);
    QCOMPARE(program.keys().settings(), before);
    // Shift was pressed once before end() and stays pressed across the restart.
    QCOMPARE(program.keys().shiftState(), qint16(1));
    QVERIFY(program.keys().shiftButton()->isChecked());
    QVERIFY(program.keys().key(7)->keyLabel().isRtf());
    QCOMPARE(program.keys().key(0)->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(program.keys().key(0)->font().pointSizeF(), 14.0);
    QVERIFY(program.keys().suggestionStrip()->isShown());
    QVERIFY(program.keys().access().isActive());
    QCOMPARE(program.form1().pos(), QPoint(200, 100));
    QCOMPARE(program.form1().size(), QSize(500, 300));
    // The caret comes back where setSelStart(1) put it before end().
    QCOMPARE(program.editor().textCursor().position(), 1);
    // The document's formats came back with it: the chosen font, and the bold of the RTF label.
    const QTextCharFormat first = formatAt(*program.editor().document(), 0);
    QCOMPARE(first.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    QCOMPARE(first.fontPointSize(), 14.0);
    // The index of "fett" in the plain text is where the bold run starts.
    const int bold = text.indexOf(QStringLiteral("fett"));
    QVERIFY(bold >= 0);
    QCOMPARE(formatAt(*program.editor().document(), bold).fontWeight(), int(QFont::Bold));
    // And the restored keys type.
    program.click(5);
    // With the caret at 1, key 5 inserts there: a text "Xßfett" becomes "Xßßfett".
    QCOMPARE(program.editor().toPlainText(), text.left(1) + QStringLiteral("ß") + text.mid(1));
}

void TestKeptState::documentComesBackAfterACrash()
{
    QTemporaryDir folder;
    QString text;
    {
        // With Fast timing the state is written within moments, so settled() returns soon after
        // the last click.
        KeptProgram program(folder.path(), Fast);
        program.reassign(QStringLiteral("a"));
        program.click(0);
        program.keys().returnButton()->click();
        program.click(0);
        QVERIFY(settled(program));
        text = program.editor().toPlainText();
        // Gone without end(): what was kept by now is all there is.
    }
    // The second program uses the default timing; only what the first wrote before it was dropped
    // can come back.
    KeptProgram program(folder.path());
    QCOMPARE(program.editor().toPlainText(), text);
    QCOMPARE(program.keys().key(0)->label(), QStringLiteral("a"));
}

void TestKeptState::typingWithoutAPauseIsKeptAnyway()
{
    QTemporaryDir folder;
    // A person who never pauses as long as the quiet time: the longest wait writes anyway.
    KeptProgram program(folder.path(), KeptStateTiming{1h, 20ms, 1ms});
    program.reassign(QStringLiteral("x"));
    const QString document = folder.filePath(KeptState::DocumentFile);
    QVERIFY(QTest::qWaitFor(
        [&] {
            // The first click labels key 0 "x" and each further one types it, so "xxx" in the file
            // takes at least four polls.
            program.click(0);
            return contentsOf(document).contains("xxx");
        },
        10'000));
}

void TestKeptState::aPendingLabelDoesNotComeBack()
{
    QTemporaryDir folder;
    {
        KeptProgram program(folder.path());
        program.reassign(QStringLiteral("z"));
        // Before any click the new label is only pending, not on a key.
        QCOMPARE(program.keys().pendingCaption(), QStringLiteral("z"));
        program.end();
    }
    KeptProgram program(folder.path());
    // A pending label is not kept: after the restart key 0 types its designed label, with no "z".
    QVERIFY(program.keys().pendingCaption().isEmpty());
    program.click(0);
    QVERIFY(!program.editor().toPlainText().contains(u'z'));
}

void TestKeptState::theKeyWindowComesBackAtItsSize()
{
    QTemporaryDir folder;
    {
        KeptProgram program(folder.path());
        program.keys().suggestionsButton()->click();
        const QSize designed = program.keys().scale().designedSize();
        // Doubling the designed size is expected to come back as a scale factor of 2.0.
        program.keys().resize(designed * 2);
        program.end();
    }
    KeptProgram program(folder.path());
    QCOMPARE(program.keys().scale().factor(), 2.0);
    QCOMPARE(program.keys().size(), program.keys().scale().designedSize() * 2);
}

void TestKeptState::aWindowOffEveryScreenComesBackAtItsDesignedPlace()
{
    QTemporaryDir folder;
    KeptSettings settings;
    // The editor is placed far off every screen and falls back to its designed geometry; the key
    // window's place is on screen and comes back as written, so only the off-screen window is
    // moved.
    settings.editorPlace = WindowPlace{{-20000, -20000}, {500, 300}};
    settings.keyWindowPlace = WindowPlace{{40, 30}, {589, 237}};
    // The settings file is written before the program starts, so restore reads it on construction.
    writeFile(folder.filePath(KeptState::SettingsFile), settings.toJson());
    Program designed;
    KeptProgram program(folder.path());
    QCOMPARE(program.form1().geometry(), designed.form1().geometry());
    QCOMPARE(program.keys().pos(), QPoint(40, 30));
}

// Key 3 gets "Q" with its first click; "Hallo" goes on key 0 with the first click and is typed by
// the second, leaving the document "Hallo".
void TestKeptState::keepFirstRun(const QString &folder)
{
    KeptProgram program(folder);
    program.reassign(QStringLiteral("Q"));
    program.click(3);
    program.reassign(QStringLiteral("Hallo"));
    program.click(0);
    program.click(0);
    program.end();
}

void TestKeptState::badFileIsSetAside_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("folder");

    const QString document = KeptState::DocumentFile;
    const QString settings = KeptState::SettingsFile;
    QTest::newRow("document empty") << document << QByteArray() << false;
    QTest::newRow("document garbage") << document
                                      << QByteArray("\x7f"
                                                    "ELF\x02\x01\x01\0garbage\xff\xfe",
                                                    17)
                                      << false;
    QTest::newRow("document cut in a group") << document << QByteArray("{\\rtf1\\ansi {\\b Hal") << false;
    // The \bin group claims two billion bytes of data, but only three follow.
    QTest::newRow("document with a huge \\bin") << document << QByteArray("{\\rtf1 x{\\bin2000000000 abc}}") << false;
    // For the folder rows the bytes are not used: a directory with a file inside stands where the
    // kept file would be.
    QTest::newRow("document is a folder") << document << QByteArray() << true;
    QTest::newRow("settings empty") << settings << QByteArray() << false;
    QTest::newRow("settings garbage") << settings << QByteArray("\0\1\2 not json at all", 20) << false;
    QTest::newRow("settings cut short") << settings << QByteArray("{\"tastenbrett\": 1, \"keyWindow\": {\"lab")
                                        << false;
    // Well-formed JSON that is still refused, here because of its version number 2.
    QTest::newRow("settings of a newer version")
        << settings << QByteArray("{\"tastenbrett\": 2, \"keyWindow\": {\"labels\": []}}") << false;
    QTest::newRow("settings with a wrong kind of value")
        << settings << QByteArray("{\"tastenbrett\": 1, \"keyWindow\": {\"labels\": [1, 2]}}") << false;
    QTest::newRow("settings is a folder") << settings << QByteArray() << true;
}

void TestKeptState::badFileIsSetAside()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);

    QTemporaryDir kept;
    keepFirstRun(kept.path());
    const QString path = kept.filePath(file);
    // The remove must succeed, which also proves the first run wrote this file.
    QVERIFY(QFile::remove(path));
    if (folder) {
        QVERIFY(QDir(kept.path()).mkpath(file + QStringLiteral("/inside")));
        writeFile(path + QStringLiteral("/inside/note"), "kept");
    } else {
        writeFile(path, bytes);
    }

    // When the document is bad the settings still give key 3 its "Q" and the text is empty; when
    // the settings are bad the text "Hallo" comes back but key 3 has its designed label.
    const bool badDocument = file == KeptState::DocumentFile;
    const QString designedLabel = Program().labels().at(3);
    {
        KeptProgram program(kept.path());
        // The other file came back whole.
        QCOMPARE(program.editor().toPlainText(), badDocument ? QString() : QStringLiteral("Hallo"));
        QCOMPARE(program.keys().key(3)->label(), badDocument ? QStringLiteral("Q") : designedLabel);
        const QStringList aside = setAsideIn(kept.path());
        // Exactly one entry is set aside, and the notice names its full path.
        QCOMPARE(aside.size(), 1);
        QVERIFY2(program.kept.notice().contains(kept.filePath(aside.first())), qPrintable(program.kept.notice()));
        // Said in the editor's status line, which screen readers read.
        QTRY_COMPARE(saidInStatusLine(program.form1()), program.kept.notice());
        // The program types as ever.
        program.click(3);
        QVERIFY(!program.editor().toPlainText().isEmpty());
        program.end();
    }
    // What was set aside is still there as it was, and the program wrote a good file in its place.
    const QStringList aside = setAsideIn(kept.path());
    QCOMPARE(aside.size(), 1);
    const QString asidePath = kept.filePath(aside.first());
    if (folder)
        QCOMPARE(contentsOf(asidePath + QStringLiteral("/inside/note")), QByteArray("kept"));
    else
        QCOMPARE(contentsOf(asidePath), bytes);
    // The third start finds the file end() wrote and raises no notice.
    KeptProgram again(kept.path());
    QVERIFY(again.kept.notice().isEmpty());
}

void TestKeptState::nowhereToKeepThings()
{
    FakeClipboard clipboard;
    FakeFontChooser fontChooser;
    RunningProgram running(clipboard, fontChooser);
    // No folder is given, only the message why; restore and show must still work and the notice
    // carries that message.
    KeptState kept(running, std::nullopt, QStringLiteral("Der Ordner /nirgends lässt sich nicht anlegen."));
    kept.restore();
    running.show();
    QVERIFY(kept.notice().contains(QStringLiteral("/nirgends")));
    running.keyWindow().key(0)->click();
    running.keyWindow().key(0)->click();
    // Both clicks typed: no kept label means key 0 types its designed label.
    QCOMPARE(running.editor().RichTextBox1().textLength(), 2);
    kept.saveNow();
    // With no folder to write to, saveNow leaves the kept state idle at once.
    QVERIFY(kept.isIdle());
}

void TestKeptState::aFailedWriteIsToldOnce()
{
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("state"));
    // The folder "state" does not exist yet inside the temporary parent.
    KeptProgram program(folder, Fast);
    program.reassign(QStringLiteral("a"));
    program.click(0);
    QVERIFY(settled(program));
    // The folder goes, and a file takes its place: nothing can be written there any more.
    QVERIFY(QDir(folder).removeRecursively());
    // A plain file in the folder's place makes every later write fail.
    writeFile(folder, "in the way");
    // The spy starts only now, so it records only the writes that fail.
    QSignalSpy written(&program.kept, &KeptState::written);
    for (int round = 0; round < 3; ++round) {
        program.click(0);
        QVERIFY(settled(program));
    }
    // At least one emission of written carries a non-empty second argument.
    QVERIFY(std::any_of(written.begin(), written.end(),
                        [](const QList<QVariant> &call) { return !call.at(1).toString().isEmpty(); }));
    // Three failed rounds, yet the phrase appears once in the notice.
    QCOMPARE(program.kept.notice().count(QStringLiteral("kann nicht aufbewahrt werden")), 1);
    // The document in memory is whole, and the program goes on typing.
    QCOMPARE(program.editor().toPlainText(), QStringLiteral("aaa"));
}

void TestKeptState::aNameTypedOnceIsOfferedAfterARestart()
{
    QTemporaryDir folder;
    const QByteArray tableBytes = fixtureWordTable({"Der Hund bellt. Die Katze schweigt."});
    const WordTable table(tableBytes);
    const auto withTable = [&table](RunningProgram &running) {
        running.keyWindow().wordCompletion()->setWordTable(&table);
    };
    // Each character is put on key 50 and then typed by a second click.
    const auto type = [](KeptProgram &program, const QString &text) {
        for (const QChar character : text) {
            program.reassign(character);
            program.click(50);
            program.click(50);
        }
    };
    {
        KeptProgram program(folder.path(), {}, withTable);
        program.keys().suggestionsButton()->click();
        type(program, QStringLiteral("Hallo Jorinde, "));
        // The text goes; what the person wrote is remembered all the same.
        program.editor().moveCaret(CaretMove::SelectAll);
        program.keys().deleteKey()->click();
        program.end();
    }
    QVERIFY(QFile::exists(folder.filePath(KeptState::WordsFile)));
    // Only words and counts are kept, never the text.
    QVERIFY(!contentsOf(folder.filePath(KeptState::WordsFile)).contains("Hallo Jorinde"));

    KeptProgram program(folder.path(), {}, withTable);
    QVERIFY(program.editor().toPlainText().isEmpty());
    // "Jorinde" appears in neither fixture sentence, so offering it after "Jo" shows it came from
    // the kept words.
    type(program, QStringLiteral("Jo"));
    QVERIFY2(program.keys().suggestionStrip()->words().contains(QStringLiteral("Jorinde")),
             qPrintable(program.keys().suggestionStrip()->words().join(u", ")));
}

void TestKeptState::unreadableLearnedWordsAreSetAside()
{
    QTemporaryDir folder;
    {
        KeptProgram program(folder.path());
        program.keys().suggestionsButton()->click();
        program.end();
    }
    // A negative count makes the words file unreadable.
    writeFile(folder.filePath(KeptState::WordsFile), "{\"tastenbrettWords\": 1, \"words\": {\"a\": -1}}");
    KeptProgram program(folder.path());
    const QStringList aside = setAsideIn(folder.path());
    QCOMPARE(aside.size(), 1);
    // The set-aside name begins with the words file's own name.
    QVERIFY(aside.first().startsWith(KeptState::WordsFile));
    QVERIFY2(program.kept.notice().contains(folder.filePath(aside.first())), qPrintable(program.kept.notice()));
    // Suggestions, switched on in the first run, stay active although the learned words were set
    // aside.
    QVERIFY(program.keys().wordCompletion()->isActive());
}

// QTEST_MAIN creates the application and runs each private slot of TestKeptState in the order
// declared.
QTEST_MAIN(TestKeptState)
#include "tst_kept_state.moc"
