// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assist/completion/word_completion.h"

#include "assist/completion/document_word_tracker.h"
#include "core/words/completer.h"
#include "core/words/learned_words.h"
#include "core/words/mapped_word_table.h"
#include "core/words/word_tokens.h"
#include "editor_window/document_watch.h"
#include "editor_window/rich_text_surface.h"

namespace {

// Enough of the text before the caret for the word being written and the word before it. A word that
// reaches back further is longer than any word worth offering: nothing is offered for it.
constexpr int ContextCharacters = 300;
// Enough of the text before the caret to read the word a key just ended and the word before it.
constexpr int MaxLearnedContext = 160;

struct WordAtCaret
{
    CompletionContext context;
    /// The letters that go on after the caret: the rest of the word the caret stands in.
    qsizetype lettersAfter = 0;
    /// Whether a space follows those letters.
    bool spaceAfter = false;
    /// Whether the word is longer than the text read around the caret.
    bool tooLong = false;
};

WordAtCaret wordAtCaret(const RichTextSurface &document)
{
    WordAtCaret word;
    bool reachesParagraphStart = false;
    const QString before = document.textBeforeSelection(ContextCharacters, &reachesParagraphStart);
    word.context = completionContext(before, reachesParagraphStart);
    bool reachesParagraphEnd = false;
    const QString after = document.textAfterSelection(ContextCharacters, &reachesParagraphEnd);
    word.lettersAfter = leadingLetters(after);
    word.spaceAfter = word.lettersAfter < after.size() && after[word.lettersAfter] == u' ';
    word.tooLong = (!reachesParagraphStart && word.context.prefix.size() == before.size()) ||
                   (!reachesParagraphEnd && word.lettersAfter == after.size());
    return word;
}

} // namespace

WordCompletion::WordCompletion(RichTextSurface &document, DocumentWatch &watch, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_watch(watch)
    , m_learned(std::make_unique<LearnedWords>())
{}

WordCompletion::~WordCompletion() = default;

void WordCompletion::setWordTable(const WordTable *table)
{
    m_table = table;
}

void WordCompletion::setActive(bool active)
{
    if (active == isActive())
        return;
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_spaceEnd = -1;
    m_passedOver.clear();
    m_shownAt = -1;
    if (!active) {
        m_completer.reset();
        m_tracker.reset();
        m_mapped.reset();
        setSuggestions({});
        return;
    }
    const WordTable *table = m_table;
    if (!table) {
        m_mapped = std::make_unique<MappedWordTable>(MappedWordTable::installedPath());
        table = &m_mapped->table();
    }
    m_tracker = std::make_unique<DocumentWordTracker>(m_watch, *table);
    // What the person wrote in earlier runs, read once, when completion first comes on.
    if (!m_learnedRead && m_readLearned) {
        *m_learned = m_readLearned();
        m_learnedRead = true;
    }
    m_tracker->addLearned(*m_learned);
    m_completer = std::make_unique<Completer>(m_tracker->words());
    // After every change of the text or the caret, before the next paint.
    m_connections << connect(&m_watch, &DocumentWatch::caretMoved, this, &WordCompletion::refresh)
                  << connect(&m_watch, &DocumentWatch::contentsChanged, this, &WordCompletion::refresh)
                  // Any change after the suggestion, typed in the editor too, makes its space an ordinary one.
                  // The caret may wander and come back: what counts is that it stands behind that space.
                  << connect(&m_watch, &DocumentWatch::contentsChange, this, &WordCompletion::endSpaceRule);
    refresh();
}

void WordCompletion::setShiftLock(bool shiftLock)
{
    m_shiftLock = shiftLock;
    refresh();
}

void WordCompletion::refresh()
{
    if (!m_completer)
        return;
    const WordAtCaret word = wordAtCaret(m_document);
    const CompletionContext &context = word.context;
    const int caret = m_document.selLength() == 0 ? m_document.selStart() : -1;
    // One more letter typed where the words stood: none of those offered was the one wanted.
    const bool typedOn = caret >= 0 && caret == m_shownAt + 1 && context.prefix.size() == m_shownFor.size() + 1 &&
                         context.prefix.startsWith(m_shownFor);
    const bool samePlace = caret == m_shownAt && context.prefix == m_shownFor;
    if (typedOn) {
        for (const QString &shown : std::as_const(m_suggestions)) {
            if (!shown.isEmpty())
                m_passedOver += shown;
        }
    } else if (!samePlace) {
        m_passedOver.clear();
    }
    m_shownAt = caret;
    m_shownFor = context.prefix;
    if (word.tooLong) {
        setSuggestions({});
        return;
    }
    // While a word is being written, the words still offered after its next letter keep their buttons.
    const bool keepPlaces = !context.prefix.isEmpty() && (typedOn || samePlace);
    setSuggestions(
        m_completer->suggestInPlaces(context, m_shiftLock, m_passedOver, keepPlaces ? m_suggestions : QStringList()));
}

void WordCompletion::setSuggestions(const QStringList &words)
{
    if (words == m_suggestions)
        return;
    m_suggestions = words;
    emit suggestionsChanged(m_suggestions);
}

void WordCompletion::choose(int place)
{
    const QString chosen = m_suggestions.value(place);
    endSpaceRule();
    if (chosen.isEmpty() || !m_completer)
        return;
    // The whole word the caret stands in gives way, and a space already behind it is the suggestion's. A
    // caret before a word's first letter stands in none: the word goes in before it.
    const WordAtCaret word = wordAtCaret(m_document);
    if (word.tooLong)
        return;
    const qsizetype after = word.context.prefix.isEmpty() ? 0 : word.lettersAfter + (word.spaceAfter ? 1 : 0);
    m_document.replaceAroundSelection(int(word.context.prefix.size()), int(after), chosen + u' ');
    m_spaceEnd = m_document.selStart();
    learn(chosen, word.context.link == WordToken::Link::FollowsWord ? word.context.previousWord : QString());
}

void WordCompletion::setLearnedWordsSource(std::function<LearnedWords()> read)
{
    m_readLearned = std::move(read);
}

void WordCompletion::keyTyped()
{
    if (!isActive() || m_document.selLength() != 0)
        return;
    // A word ends where a character that is no letter follows its last letter: the one just typed.
    bool startsParagraph = false;
    const QString before = m_document.textBeforeSelection(MaxLearnedContext, &startsParagraph);
    if (before.size() < 2 || before.back().isLetter() || !before[before.size() - 2].isLetter())
        return;
    const CompletionContext context = completionContext(QStringView(before).chopped(1), startsParagraph);
    learn(context.prefix, context.link == WordToken::Link::FollowsWord ? context.previousWord : QString());
}

void WordCompletion::learn(const QString &word, const QString &previous)
{
    if (!isActive() || word.isEmpty())
        return;
    m_learned->learn(word, previous);
    emit learned();
}

int WordCompletion::endSpaceRule()
{
    return std::exchange(m_spaceEnd, -1);
}

bool WordCompletion::typeBeforeSuggestionSpace(const QString &label, int spaceEnd)
{
    if (spaceEnd < 0 || label.size() != 1 || !movesBeforeSuggestionSpace(label.front()))
        return false;
    if (m_document.selLength() != 0 || m_document.selStart() != spaceEnd ||
        m_document.textBeforeSelection(1, nullptr) != QStringLiteral(" "))
        return false;
    m_document.replaceAroundSelection(1, 0, label + u' ');
    return true;
}

bool WordCompletion::movesBeforeSuggestionSpace(QChar mark)
{
    return QStringView(u",.!?:;").contains(mark);
}
