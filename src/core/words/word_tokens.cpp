// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/word_tokens.h"

namespace {

/// The length of the letter that starts at position (a letter outside the BMP is two units), or 0.
qsizetype letterAt(QStringView text, qsizetype position)
{
    // Precondition: position lies inside text. A high surrogate without its low half falls through
    // to the one-unit test below.
    const QChar character = text[position];
    if (character.isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate())
        return QChar::isLetter(QChar::surrogateToUcs4(character, text[position + 1])) ? 2 : 0;
    return character.isLetter() ? 1 : 0;
}

/// The length of the letter that ends at end, or 0.
qsizetype letterBefore(QStringView text, qsizetype end)
{
    // Precondition: end is at least 1; this mirrors letterAt, read backwards from end.
    const QChar character = text[end - 1];
    if (character.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate())
        return QChar::isLetter(QChar::surrogateToUcs4(text[end - 2], character)) ? 2 : 0;
    return character.isLetter() ? 1 : 0;
}

bool isSpace(QChar character)
{
    // A line break is not a space here, so a gap holding a newline gives Link::None.
    return character == u' ' || character == u'\t' || character == QChar::Nbsp;
}

/// How a word joins what stands before it: gap is the text between the previous word (or the paragraph's
/// start) and the word.
WordToken::Link linkOf(QStringView gap, bool first)
{
    // Only the first word can have an empty gap; between tokens the gap always holds at least the
    // non-letter that ended the word before.
    if (first && gap.isEmpty())
        return WordToken::Link::SentenceStart;
    // Counts the spaces at the gap's end, walking back from the word.
    qsizetype spaces = 0;
    while (spaces < gap.size() && isSpace(gap[gap.size() - 1 - spaces]))
        ++spaces;
    // A gap of spaces alone joins the word to the one before, e.g. "Der Hund"; at the paragraph's
    // start, "  Hallo" still opens a sentence.
    if (spaces == gap.size())
        return first ? WordToken::Link::SentenceStart : WordToken::Link::FollowsWord;
    // No space right before the word, as in "foo-bar" or "(Wort", says nothing about the link.
    if (spaces == 0)
        return WordToken::Link::None;
    // The mark is the character just before those spaces: for "Ende. Neu" the gap ". " gives '.',
    // a sentence start.
    const QChar mark = gap[gap.size() - 1 - spaces];
    if (mark == u'.' || mark == u'!' || mark == u'?')
        return WordToken::Link::SentenceStart;
    // The comma must be the gap's only non-space character: ", " gives AfterComma, "), " gives
    // None.
    if (mark == u',' && gap.size() == spaces + 1)
        return WordToken::Link::AfterComma;
    return WordToken::Link::None;
}

} // namespace

std::vector<WordToken> wordTokens(QStringView paragraph)
{
    std::vector<WordToken> tokens;
    qsizetype gapStart = 0;
    qsizetype position = 0;
    const qsizetype size = paragraph.size();
    while (position < size) {
        // A non-letter moves on by one UTF-16 unit; runs of letters become tokens, each linked
        // through the gap since the previous token ended.
        if (letterAt(paragraph, position) == 0) {
            ++position;
            continue;
        }
        const qsizetype start = position;
        while (position < size) {
            const qsizetype letter = letterAt(paragraph, position);
            if (letter == 0)
                break;
            position += letter;
        }
        tokens.push_back({start, position - start, linkOf(paragraph.mid(gapStart, start - gapStart), tokens.empty())});
        gapStart = position;
    }
    return tokens;
}

// Returns the length in UTF-16 units of the letters at the start of text, or 0 when it starts with
// a non-letter.
qsizetype leadingLetters(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype letter = letterAt(text, end);
        if (letter == 0)
            break;
        end += letter;
    }
    return end;
}

CompletionContext completionContext(QStringView textBeforeCaret, bool startsParagraph)
{
    CompletionContext context;
    qsizetype prefixStart = textBeforeCaret.size();
    while (prefixStart > 0) {
        const qsizetype letter = letterBefore(textBeforeCaret, prefixStart);
        if (letter == 0)
            break;
        prefixStart -= letter;
    }
    context.prefix = textBeforeCaret.mid(prefixStart).toString();

    qsizetype wordEnd = prefixStart;
    while (wordEnd > 0 && letterBefore(textBeforeCaret, wordEnd) == 0)
        --wordEnd;
    const QStringView gap = textBeforeCaret.mid(wordEnd, prefixStart - wordEnd);
    const bool first = wordEnd == 0;
    if (first && !startsParagraph) {
        // The cut text reaches no word before: nothing is known about the context.
        context.link = WordToken::Link::None;
        context.afterSpace = false;
        return context;
    }
    context.link = linkOf(gap, first);
    context.afterSpace = gap.isEmpty() ? first : isSpace(gap.back());
    // Only a word followed by spaces alone becomes previousWord: for "Der gro" the prefix is "gro"
    // and the previous word is "Der".
    if (context.link == WordToken::Link::FollowsWord) {
        qsizetype wordStart = wordEnd;
        while (wordStart > 0) {
            const qsizetype letter = letterBefore(textBeforeCaret, wordStart);
            if (letter == 0)
                break;
            wordStart -= letter;
        }
        context.previousWord = textBeforeCaret.mid(wordStart, wordEnd - wordStart).toString();
    }
    return context;
}
