// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/word_completion.h"

#include "core/words/completer.h"
#include "core/words/mapped_word_table.h"
#include "core/words/word_tokens.h"
#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "editor_window/rich_text_box.h"
#include "key_window/document_word_tracker.h"
#include "key_window/suggestion_strip.h"

#include <QTextDocument>

namespace {

// Enough of the text before the caret for the word being written and the word before it.
constexpr int ContextCharacters = 300;

CompletionContext contextAtCaret(const RichTextSurface &document)
{
    bool reachesParagraphStart = false;
    const QString before = document.textBeforeSelection(ContextCharacters, &reachesParagraphStart);
    return completionContext(before, reachesParagraphStart);
}

} // namespace

WordCompletion::WordCompletion(EditorWindowHost &editor, SuggestionStrip &strip, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_strip(strip)
{
    connect(&m_strip, &SuggestionStrip::chosen, this, &WordCompletion::choose);
}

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
        m_strip.setWords({});
        return;
    }
    const WordTable *table = m_table;
    if (!table) {
        m_mapped = std::make_unique<MappedWordTable>(MappedWordTable::installedPath());
        table = &m_mapped->table();
    }
    RichTextBox *editor = m_editor.form1().richTextBox();
    m_tracker = std::make_unique<DocumentWordTracker>(*editor->document(), *table);
    m_completer = std::make_unique<Completer>(m_tracker->words());
    // After every change of the text or the caret, before the next paint.
    m_connections << connect(editor, &RichTextBox::cursorPositionChanged, this, &WordCompletion::refresh)
                  << connect(editor, &RichTextBox::selectionChanged, this, &WordCompletion::refresh)
                  << connect(editor->document(), &QTextDocument::contentsChanged, this, &WordCompletion::refresh)
                  // Any change after the suggestion, typed in the editor too, makes its space an ordinary one.
                  // The caret may wander and come back: what counts is that it stands behind that space.
                  << connect(editor->document(), &QTextDocument::contentsChange, this, &WordCompletion::otherClick);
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
    const RichTextSurface &document = m_editor.RichTextBox1();
    const CompletionContext context = contextAtCaret(document);
    const int caret = document.selLength() == 0 ? document.selStart() : -1;
    // One more letter typed where the strip stood: none of the words it showed was the one wanted.
    const bool typedOn = caret >= 0 && caret == m_shownAt + 1 && context.prefix.size() == m_shownFor.size() + 1 &&
                         context.prefix.startsWith(m_shownFor);
    if (typedOn)
        m_passedOver += m_strip.words();
    else if (caret != m_shownAt || context.prefix != m_shownFor)
        m_passedOver.clear();
    m_shownAt = caret;
    m_shownFor = context.prefix;
    m_strip.setWords(m_completer->suggest(context, m_shiftLock, m_passedOver));
}

void WordCompletion::choose(int slot)
{
    // As every button of the key window: a closed editor comes back first.
    m_editor.bringBack();
    const QString word = m_strip.words().value(slot);
    RichTextSurface &document = m_editor.RichTextBox1();
    otherClick();
    if (word.isEmpty() || !m_completer)
        return;
    document.replaceBeforeSelection(int(contextAtCaret(document).prefix.size()), word + u' ');
    m_spaceEnd = document.selStart();
}

bool WordCompletion::typeAfterSuggestion(const QString &label)
{
    const int spaceEnd = m_spaceEnd;
    otherClick();
    if (spaceEnd < 0 || label.size() != 1 || !movesBeforeSuggestionSpace(label.front()))
        return false;
    RichTextSurface &document = m_editor.RichTextBox1();
    if (document.selLength() != 0 || document.selStart() != spaceEnd ||
        document.textBeforeSelection(1, nullptr) != QStringLiteral(" "))
        return false;
    document.replaceBeforeSelection(1, label + u' ');
    return true;
}

bool WordCompletion::movesBeforeSuggestionSpace(QChar mark)
{
    return QStringView(u",.!?:;").contains(mark);
}

void WordCompletion::otherClick()
{
    m_spaceEnd = -1;
}
