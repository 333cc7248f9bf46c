// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Types a German text into the program with the clicks a person makes, once without and once with
// "Vorschläge", and counts the clicks. The person is efficient and knows the text they mean to write,
// but of the program only what it shows:
//
// - With suggestions on, they read the strip before each click, and click a suggestion as soon as one
//   shows the next word, written as the text has it, provided the document then still holds the text: the
//   word is followed by a space, or by one of , . ! ? : ; on a key and then a space (the mark moves before
//   the suggestion's space).
// - Where the text goes on after the word with anything else (a line break, a hyphen, a quote, the text's
//   end), they click the suggestion and "⌫" to take its space back, when that saves clicks over typing the
//   word's remaining letters.
// - Otherwise they click the key of the next character. A capital needs the Shift lock on, a small letter
//   off, and ß, digits and marks either (core/letter_case.h); Shift is a lock, so a capital costs Shift on
//   and, before the next small letter, Shift off. Between Shift and the key they read the strip again.
// - The return key writes two line breaks: one click ends a paragraph, so the text's paragraphs are one
//   line each, separated by one blank line.
// - A character that no key has (a space, a digit, ß, ?, quotes at start) is picked in the list, given to
//   a key of the blank row 4 with "Neu belegen" and then typed with that key. Picking costs one click to
//   open the list, one on the scroll bar's trough for each page of 16 entries between the list's view and
//   the entry (the view stays where the last pick left it), and one on the entry. When all 16 row-4 keys
//   hold characters, the one used longest ago takes the new one.
//
// That person is the headline figure: every capital the strip does not show already is typed with the
// Shift lock. Two more persons are printed beside it, for information:
//
// - One who has learnt that the strip writes nouns and a sentence's first word with a capital, and so
//   begins every capitalised word of at least --long-word letters (by default 2, so every one) in small
//   letters, leaving its capital to the strip. Where the strip has not shown it by its end, they take its
//   letters back with "⌫" and type it with its capital.
// - One who knows what the strip will show after letters not yet typed (a second completer tells them,
//   with the words the strip showed on the way passed over), and begins a capitalised word small exactly
//   where that takes fewer clicks than Shift. No person can know that: it is an upper bound.
//
// The program runs on the offscreen platform with its real windows; every click is
// QAbstractButton::click(), as a mouse click runs it. Afterwards the document must hold exactly the text.
//
//   entry_simulation FILE [--csv FILE] [--table FILE] [--long-word N] [--trace]
//
// --trace prints the headline person's clicks with suggestions to stderr: a key's character, ^ for Shift,
// [word] for a suggestion, < for "⌫".
// --table names another word table than the build's, for instance one built without some text that then
// serves to try a change of the ranking on.
// Resident memory is read on Linux from /proc. The headline person's typing with suggestions comes first and
// is measured in this process; for typing without them the program starts itself once more
// (--memory-without), so that each is measured in a process of its own.

#include "support/program.h"

#include "assist/completion/document_word_tracker.h"
#include "assist/completion/word_completion.h"
#include "core/case_mapping.h"
#include "core/letter_case.h"
#include "core/words/completer.h"
#include "core/words/mapped_word_table.h"
#include "core/words/typing_clicks.h"
#include "core/words/word_tokens.h"
#include "key_window/delete_key.h"
#include "key_window/suggestion_strip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <optional>

namespace {

constexpr int ListRows = 16;
constexpr int RowFourFirst = 35;
constexpr int RowFourLast = 50;

/// The text as the editor would hold it: paragraphs of one line, separated by one blank line.
QString documentText(const QString &source)
{
    QStringList paragraphs;
    static const QRegularExpression blank(QStringLiteral("\\n\\s*\\n"));
    for (const QString &paragraph :
         QString(source).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(blank)) {
        const QString line = paragraph.simplified();
        if (!line.isEmpty())
            paragraphs << line;
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

/// A figure of /proc/self/status in KiB: VmRSS all resident memory, RssAnon the part that is no file's.
long residentKiB(const char *field = "VmRSS:")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').front().toLong();
    }
    return -1;
}

/// Resident memory grown while typing, in KiB: all of it, and the part that is no file's. A file's pages
/// (libraries, the word table) count as the process touches them or the kernel maps them around a touch,
/// which depends on how the page cache holds the file: that part varies from hour to hour.
struct Growth
{
    long all = 0;
    long anonymous = 0;
    static Growth now() { return {residentKiB(), residentKiB("RssAnon:")}; }
    Growth operator-(const Growth &before) const { return {all - before.all, anonymous - before.anonymous}; }
};

/// The resident part of the file mapped from path, in KiB: how much of the word table typing has read.
long residentOfMappingKiB(const QString &path)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray wanted = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    long total = 0;
    bool inWanted = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // A mapping's first line: address range, permissions, offset, device, inode, path.
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':'))
            inWanted = fields.size() >= 6 && line.trimmed().endsWith(' ' + wanted);
        else if (inWanted && fields.size() >= 2 && fields[0] == "Rss:")
            total += fields[1].toLong();
    }
    return total;
}

/// When the person begins a capitalised word in small letters, leaving its capital to the strip.
enum class Habit {
    /// Never: every capital the strip does not show already is typed with the Shift lock.
    ReadsStrip,
    /// When the word has at least so many letters, a rule a person can learn.
    BeginsLongWordsSmall,
    /// Where the strip will show it for fewer clicks than Shift: no person knows that beforehand.
    KnowsWhatStripWillShow,
};

constexpr qsizetype DefaultLongWord = 2;

class Typist
{
public:
    Typist(Program &program, const QString &text, Habit habit = Habit::ReadsStrip, qsizetype longWord = DefaultLongWord)
        : m_program(program)
        , m_text(text)
        , m_habit(habit)
        , m_longWord(longWord)
    {}

    /// The clicks made, one a mark: a key's character, ^ for Shift, [word] for a suggestion, < for "⌫".
    const QString &trace() const { return m_trace; }

    struct Result
    {
        long clicks = 0;
        long suggestionClicks = 0;
        long listClicks = 0;
        long shiftClicks = 0;
        long deleteClicks = 0;
        bool exact = false;
        double slowestClickMs = 0;
    };

    Result type(bool suggestions)
    {
        if (suggestions)
            click(m_program.keys().suggestionsButton());
        QElapsedTimer timer;
        while (true) {
            const QString written = m_program.editor().text();
            // A word begun small at the text's end still needs its capital.
            const bool done = written.size() >= m_text.size() && m_smallFrom < 0;
            if (done || written.size() > m_text.size() || written != expected(written.size()))
                break;
            timer.start();
            if (!(suggestions && takeSuggestion(written)))
                typeNext(written);
            m_result.slowestClickMs = std::max(m_result.slowestClickMs, timer.nsecsElapsed() / 1e6);
        }
        m_result.exact = m_program.editor().text() == m_text;
        if (!m_result.exact) {
            const QString written = m_program.editor().text();
            std::fprintf(stderr, "entry_simulation: the document differs from the text after \"%s\"\n",
                         qPrintable(written.right(60)));
        }
        return m_result;
    }

private:
    void click(QAbstractButton *button)
    {
        button->click();
        ++m_result.clicks;
    }

    std::optional<int> keyWithLabel(const QString &label) const
    {
        for (int index = 0; index < KeyTable::KeyCount; ++index) {
            if (m_program.keys().key(index)->label() == label)
                return index;
        }
        return std::nullopt;
    }

    /// The text's first characters, with the letters of a word begun in small letters as typed.
    QString expected(qsizetype size) const
    {
        QString text = m_text.left(size);
        if (m_smallFrom >= 0 && m_smallFrom < size)
            text.replace(m_smallFrom, size - m_smallFrom, CaseMapping::toLower(QStringView(text).mid(m_smallFrom)));
        return text;
    }

    /// How many of the word's letters are typed, one by one, before the suggestions show it written as the
    /// text has it, as the strip passes over what it showed on the way: all small, or the first with its
    /// capital (Shift on and off again) and the rest small. Nothing when the strip never shows it.
    std::optional<qsizetype> lettersUntilShown(const QString &written, QStringView word, bool capitalFirst) const
    {
        const DocumentWordTracker *tracker = m_program.keys().wordCompletion()->tracker();
        if (!tracker)
            return std::nullopt;
        const Completer completer(tracker->words());
        qsizetype paragraphStart = written.lastIndexOf(u'\n') + 1;
        const QString paragraph = written.mid(paragraphStart);
        QStringList passedOver = completer.suggest(completionContext(paragraph, true), false);
        for (qsizetype typed = 1; typed <= word.size(); ++typed) {
            QString letters = CaseMapping::toLower(word.first(typed));
            if (capitalFirst)
                letters[0] = word.front();
            const CompletionContext context = completionContext(paragraph + letters, true);
            const QStringList shown = completer.suggest(context, false, passedOver);
            if (shown.contains(word.toString()))
                return typed;
            passedOver += shown;
        }
        return std::nullopt;
    }

    /// Whether typing the capitalised word small takes fewer clicks: its letters until the strip shows it
    /// with its capital and the clicks that finish it there, against Shift's two clicks and the cheaper of
    /// the letters until the strip shows it after them and typing the word whole.
    bool cheaperTypedSmall(const QString &written, QStringView word, QStringView after) const
    {
        const std::optional<qsizetype> small = lettersUntilShown(written, word, false);
        if (!small)
            return false;
        const int finish = clicksToFinish(after);
        // Typed whole, the word needs its space typed too where a suggestion would have written it.
        const qsizetype typedWhole = word.size() + (finish == 1 ? 1 : 0);
        const std::optional<qsizetype> capital = lettersUntilShown(written, word, true);
        return *small + finish < 2 + std::min(capital.value_or(word.size()) + finish, typedWhole);
    }

    /// Whether the text after a word lets a suggestion write it: a space, or a mark on a key and a space.
    bool canFollowSuggestion(QStringView after) const
    {
        // A mark right after the suggestion's space moves before it: " ..." needs the space typed.
        if (after.startsWith(u' '))
            return after.size() < 2 || !WordCompletion::movesBeforeSuggestionSpace(after[1]);
        return after.size() >= 2 && after[1] == u' ' && WordCompletion::movesBeforeSuggestionSpace(after.front()) &&
               keyWithLabel(after.first(1).toString());
    }

    /// The clicks a suggestion takes to write a word the text goes on after so: the suggestion alone, or with
    /// "⌫" where its space is not wanted.
    int clicksToFinish(QStringView after) const { return canFollowSuggestion(after) ? 1 : 2; }

    bool takeSuggestion(const QString &written)
    {
        qsizetype wordStart = written.size();
        while (wordStart > 0 && written[wordStart - 1].isLetter())
            --wordStart;
        const QStringView rest = QStringView(m_text).mid(wordStart);
        const QStringList words = m_program.keys().suggestionStrip()->words();
        const qsizetype typed = written.size() - wordStart;
        for (int slot = 0; slot < words.size(); ++slot) {
            const QString &word = words[slot];
            const QStringView after = rest.mid(qMin(word.size(), rest.size()));
            if (!rest.startsWith(word) || (!after.isEmpty() && after.front().isLetter()))
                continue;
            const bool takeSpaceBack = !canFollowSuggestion(after);
            // Begun small, the word gets its capital only from the strip; else "⌫" must make it worth it.
            if (takeSpaceBack && m_smallFrom < 0 &&
                typingClicks(QStringView(word).mid(typed), m_program.keys().shiftState() == 1) <= 2)
                continue;
            click(m_program.keys().suggestionStrip()->button(slot));
            ++m_result.suggestionClicks;
            m_trace += u'[' + word + u']';
            m_smallFrom = -1;
            if (takeSpaceBack) {
                click(m_program.keys().deleteKey());
                ++m_result.deleteClicks;
                m_trace += u'<';
            } else if (after.front() != u' ') {
                typeCharacter(after.front());
            }
            return true;
        }
        return false;
    }

    /// Whether the person begins the capitalised word in small letters.
    bool beginsSmall(const QString &written, QStringView word, QStringView after) const
    {
        switch (m_habit) {
        case Habit::ReadsStrip:
            return false;
        case Habit::BeginsLongWordsSmall:
            // A word in capitals ("USA") is no noun the strip would write so.
            return word.size() >= std::max<qsizetype>(m_longWord, 2) &&
                   LetterCase::shiftLockFor(word[1].unicode()) != LetterCase::ShiftLock::On;
        case Habit::KnowsWhatStripWillShow:
            return cheaperTypedSmall(written, word, after);
        }
        return false;
    }

    void typeNext(const QString &written)
    {
        const QStringView rest = QStringView(m_text).mid(written.size());
        if (m_smallFrom >= 0 && (rest.isEmpty() || !rest.front().isLetter())) {
            // The strip never showed the word begun small: its letters go again, and it is typed with its
            // capital, as decided at its start.
            for (qsizetype letter = m_smallFrom; letter < written.size(); ++letter) {
                click(m_program.keys().deleteKey());
                ++m_result.deleteClicks;
                m_trace += u'<';
            }
            m_smallFrom = -1;
            return;
        }
        if (rest.startsWith(QStringLiteral("\n\n"))) {
            click(m_program.keys().returnButton());
            m_trace += u'\n';
            return;
        }
        QChar next = rest.front();
        const bool wordStart = written.isEmpty() || !written.back().isLetter();
        // Decided once a word: after a Shift click the person comes back here for the same letter.
        if (wordStart && LetterCase::shiftLockFor(next.unicode()) == LetterCase::ShiftLock::On &&
            written.size() != m_decidedAt && m_program.keys().suggestionsButton()->isChecked()) {
            m_decidedAt = written.size();
            qsizetype length = 0;
            while (length < rest.size() && rest[length].isLetter())
                ++length;
            if (beginsSmall(written, rest.first(length), rest.mid(length)))
                m_smallFrom = written.size();
        }
        if (m_smallFrom >= 0)
            next = QChar(char16_t(CaseMapping::toLower(char32_t(next.unicode()))));
        typeCharacter(next);
    }

    /// Clicks the character's key, or first Shift where the character's case needs it: then the person
    /// looks at the strip again before the key.
    void typeCharacter(QChar character)
    {
        Form2 &keys = m_program.keys();
        const LetterCase::ShiftLock wanted = LetterCase::shiftLockFor(character.unicode());
        if (wanted != LetterCase::ShiftLock::Either &&
            (wanted == LetterCase::ShiftLock::On) != (keys.shiftState() == 1)) {
            click(keys.shiftButton());
            ++m_result.shiftClicks;
            m_trace += u'^';
            return;
        }
        std::optional<int> key = keyWithLabel(QString(character));
        if (!key)
            key = assign(character);
        m_lastUse[*key] = ++m_uses;
        click(keys.key(*key));
        m_trace += character;
    }

    int assign(QChar character)
    {
        Form2 &keys = m_program.keys();
        int code = -1;
        for (int entry = 0; entry < keys.characterList()->count(); ++entry) {
            if (keys.characterList()->itemText(entry) == QString(character))
                code = entry;
        }
        if (code < 0) {
            std::fprintf(stderr, "entry_simulation: no key and no list entry has U+%04X\n", character.unicode());
            std::exit(2);
        }
        // Open the list, page through it from where its view stands, pick the entry.
        int pages = 0;
        if (code < m_listTop) {
            pages = (m_listTop - code + ListRows - 1) / ListRows;
            m_listTop = std::max(0, m_listTop - pages * ListRows);
        } else if (code >= m_listTop + ListRows) {
            pages = (code - (m_listTop + ListRows - 1) + ListRows - 1) / ListRows;
            m_listTop = std::min(256 - ListRows, m_listTop + pages * ListRows);
        }
        m_result.clicks += 2 + pages;
        m_result.listClicks += 2 + pages;
        keys.characterList()->setCurrentIndex(code);
        click(keys.reassignButton());
        m_result.listClicks += 2;
        // The blank or least recently used key of row 4.
        int target = RowFourFirst;
        for (int index = RowFourFirst; index <= RowFourLast; ++index) {
            if (m_lastUse[index] < m_lastUse[target])
                target = index;
        }
        click(keys.key(target));
        return target;
    }

    Program &m_program;
    const QString m_text;
    Result m_result;
    std::map<int, long> m_lastUse;
    long m_uses = 0;
    int m_listTop = 0;
    const Habit m_habit;
    const qsizetype m_longWord;
    /// Where the word begun in small letters starts, or -1.
    qsizetype m_smallFrom = -1;
    /// Where the last capitalised word began whose way of typing was decided, or -1.
    qsizetype m_decidedAt = -1;
    QString m_trace;
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: entry_simulation FILE [--csv FILE] [--table FILE] [--long-word N] [--trace]\n");
        return 2;
    }
    QFile file(arguments[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "entry_simulation: cannot read %s\n", qPrintable(arguments[1]));
        return 2;
    }
    const QString text = documentText(QString::fromUtf8(file.readAll()));
    // The table the program maps from beside itself, here from the build, unless another is named.
    const qsizetype tableOption = arguments.indexOf(QStringLiteral("--table"));
    const QString tablePath = tableOption > 0 && tableOption + 1 < arguments.size()
                                  ? arguments[tableOption + 1]
                                  : QStringLiteral(TASTENBRETT_WORD_TABLE);
    const MappedWordTable table(tablePath);
    if (table.table().isEmpty()) {
        std::fprintf(stderr, "entry_simulation: no word table at %s\n", qPrintable(tablePath));
        return 2;
    }

    const qsizetype longWordOption = arguments.indexOf(QStringLiteral("--long-word"));
    const qsizetype longWord = longWordOption > 0 && longWordOption + 1 < arguments.size()
                                   ? arguments[longWordOption + 1].toInt()
                                   : DefaultLongWord;

    // Typing without suggestions in a process of its own, for its memory: the growth printed in KiB, all
    // and anonymous.
    if (arguments.contains(QStringLiteral("--memory-without"))) {
        Program program;
        const Growth before = Growth::now();
        const bool exact = Typist(program, text).type(false).exact;
        const Growth grown = Growth::now() - before;
        std::printf("%ld %ld\n", grown.all, grown.anonymous);
        return exact ? 0 : 1;
    }

    // Typing with suggestions is the first in this process, so its memory is measured here.
    Typist::Result suggested;
    Growth suggestedMemory;
    long tableMemory = 0;
    {
        Program program;
        const Growth before = Growth::now();
        program.keys().wordCompletion()->setWordTable(&table.table());
        Typist typist(program, text);
        suggested = typist.type(true);
        suggestedMemory = Growth::now() - before;
        tableMemory = residentOfMappingKiB(tablePath);
        if (arguments.contains(QStringLiteral("--trace")))
            std::fprintf(stderr, "%s\n", qPrintable(typist.trace()));
    }
    Typist::Result plain;
    {
        Program program;
        plain = Typist(program, text).type(false);
    }

    // For information: a person who has learnt to begin long capitalised words small, and one who knows
    // what the strip will show.
    const auto typeWithSuggestions = [&](Habit habit) {
        Program program;
        program.keys().wordCompletion()->setWordTable(&table.table());
        return Typist(program, text, habit, longWord).type(true);
    };
    const Typist::Result learnt = typeWithSuggestions(Habit::BeginsLongWordsSmall);
    const Typist::Result lookahead = typeWithSuggestions(Habit::KnowsWhatStripWillShow);

    const double characters = text.size();
    const double without = plain.clicks / characters;
    const double with = suggested.clicks / characters;
    const double saving = 1.0 - with / without;
    QTextStream out(stdout);
    out << "text: " << arguments[1] << ", " << text.size() << " characters as the document holds them\n";
    out << QStringLiteral(
               "without suggestions: %1 clicks, %2 clicks a character (Shift %3, list and \"Neu belegen\" %4)%5\n")
               .arg(plain.clicks)
               .arg(without, 0, 'f', 3)
               .arg(plain.shiftClicks)
               .arg(plain.listClicks)
               .arg(plain.exact ? QString() : QStringLiteral(", DOCUMENT DIFFERS"));
    out << QStringLiteral("with suggestions, reading the strip before each click: %1 clicks, %2 clicks a character "
                          "(suggestions %3, Shift %4, list and \"Neu belegen\" %5, \"⌫\" %6)%7\n")
               .arg(suggested.clicks)
               .arg(with, 0, 'f', 3)
               .arg(suggested.suggestionClicks)
               .arg(suggested.shiftClicks)
               .arg(suggested.listClicks)
               .arg(suggested.deleteClicks)
               .arg(suggested.exact ? QString() : QStringLiteral(", DOCUMENT DIFFERS"));
    out << QStringLiteral("saving: %1 %\n").arg(100 * saving, 0, 'f', 1);
    const auto informative = [&](const QString &who, const Typist::Result &result) {
        out << QStringLiteral("informative, %1: %2 clicks, %3 clicks a character (suggestions %4, Shift %5, "
                              "\"⌫\" %6), saving %7 %%8\n")
                   .arg(who)
                   .arg(result.clicks)
                   .arg(result.clicks / characters, 0, 'f', 3)
                   .arg(result.suggestionClicks)
                   .arg(result.shiftClicks)
                   .arg(result.deleteClicks)
                   .arg(100 * (1.0 - result.clicks / double(plain.clicks)), 0, 'f', 1)
                   .arg(result.exact ? QString() : QStringLiteral(", DOCUMENT DIFFERS"));
    };
    informative(QStringLiteral("every capitalised word of %1 letters or more begun small").arg(longWord), learnt);
    informative(QStringLiteral("upper bound, knowing what the strip will show"), lookahead);
    out.flush();
    // Memory: typing without suggestions in a process of its own. Here it would find what the first run
    // brought in (ICU's rules, the fonts' pages, the heap it freed) and seem to cost nothing.
    const auto withoutMemory = [&]() -> std::optional<Growth> {
        QStringList probeArguments{arguments[1], QStringLiteral("--memory-without")};
        if (tableOption > 0)
            probeArguments << QStringLiteral("--table") << tablePath;
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(application.applicationFilePath(), probeArguments);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;
        const QList<QByteArray> fields = process.readAllStandardOutput().simplified().split(' ');
        if (fields.size() != 2)
            return std::nullopt;
        bool allRead = false, anonymousRead = false;
        const Growth grown{fields[0].toLong(&allRead), fields[1].toLong(&anonymousRead)};
        return allRead && anonymousRead ? std::optional(grown) : std::nullopt;
    }();
    if (withoutMemory) {
        out << QStringLiteral("resident memory grown while typing, each way in a process of its own: %1 MiB with "
                              "suggestions (%2 MiB anonymous, %3 MiB the word table's pages), %4 MiB without (%5 MiB "
                              "anonymous); \"Vorschläge\" adds %6 MiB\n")
                   .arg(suggestedMemory.all / 1024.0, 0, 'f', 1)
                   .arg(suggestedMemory.anonymous / 1024.0, 0, 'f', 1)
                   .arg(tableMemory / 1024.0, 0, 'f', 1)
                   .arg(withoutMemory->all / 1024.0, 0, 'f', 1)
                   .arg(withoutMemory->anonymous / 1024.0, 0, 'f', 1)
                   .arg((suggestedMemory.all - withoutMemory->all) / 1024.0, 0, 'f', 1);
    } else {
        out << "resident memory: the process typing without suggestions failed\n";
    }
    out << QStringLiteral("slowest click with suggestions %1 ms\n").arg(suggested.slowestClickMs, 0, 'f', 1);
    out.flush();
    const qsizetype csv = arguments.indexOf(QStringLiteral("--csv"));
    if (csv > 0 && csv + 1 < arguments.size()) {
        QFile table(arguments[csv + 1]);
        if (table.open(QIODevice::WriteOnly)) {
            QTextStream csvOut(&table);
            csvOut << "without," << without << "\nwith," << with << "\nsaving," << saving << "\nwithLongWordsSmall,"
                   << learnt.clicks / characters << "\nwithLookahead," << lookahead.clicks / characters << "\n";
            if (withoutMemory)
                csvOut << "memoryWithKiB," << suggestedMemory.all << "\nmemoryWithoutKiB," << withoutMemory->all
                       << "\n";
        }
    }
    return plain.exact && suggested.exact && learnt.exact && lookahead.exact ? 0 : 1;
}
