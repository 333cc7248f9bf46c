// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/word_tokens.h"

namespace {

bool isSpace(QChar character)
{
    return character == u' ' || character == u'\t' || character == QChar::Nbsp;
}

/// How a word joins what stands before it: gap is the text between the previous word (or the paragraph's
/// start) and the word.
WordToken::Link linkOf(QStringView gap, bool first)
{
    if (first && gap.isEmpty())
        return WordToken::Link::SentenceStart;
    qsizetype spaces = 0;
    while (spaces < gap.size() && isSpace(gap[gap.size() - 1 - spaces]))
        ++spaces;
    if (spaces == gap.size())
        return first ? WordToken::Link::SentenceStart : WordToken::Link::FollowsWord;
    if (spaces == 0)
        return WordToken::Link::None;
    const QChar mark = gap[gap.size() - 1 - spaces];
    if (mark == u'.' || mark == u'!' || mark == u'?')
        return WordToken::Link::SentenceStart;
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
        if (!paragraph[position].isLetter()) {
            ++position;
            continue;
        }
        const qsizetype start = position;
        while (position < size && paragraph[position].isLetter())
            ++position;
        tokens.push_back({start, position - start, linkOf(paragraph.mid(gapStart, start - gapStart), tokens.empty())});
        gapStart = position;
    }
    return tokens;
}

CompletionContext completionContext(QStringView textBeforeCaret, bool startsParagraph)
{
    CompletionContext context;
    qsizetype prefixStart = textBeforeCaret.size();
    while (prefixStart > 0 && textBeforeCaret[prefixStart - 1].isLetter())
        --prefixStart;
    context.prefix = textBeforeCaret.mid(prefixStart).toString();

    qsizetype wordEnd = prefixStart;
    while (wordEnd > 0 && !textBeforeCaret[wordEnd - 1].isLetter())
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
    if (context.link == WordToken::Link::FollowsWord) {
        qsizetype wordStart = wordEnd;
        while (wordStart > 0 && textBeforeCaret[wordStart - 1].isLetter())
            --wordStart;
        context.previousWord = textBeforeCaret.mid(wordStart, wordEnd - wordStart).toString();
    }
    return context;
}
