// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <vector>

/// A word of a paragraph: a run of letters, and how it joins the text before it. The same rules split the
/// corpus when the table is built, count the document's words, and read the text before the caret.
struct WordToken
{
    enum class Link : quint8 {
        None,          ///< after anything else: a hyphen, a digit, a quote
        FollowsWord,   ///< after the word before it and nothing but spaces
        SentenceStart, ///< first in its paragraph, or after '.', '!' or '?' and a space
        AfterComma,    ///< after a comma and a space
    };
    qsizetype start = 0;
    qsizetype length = 0;
    Link link = Link::None;
};

/// The words of one paragraph, in order.
std::vector<WordToken> wordTokens(QStringView paragraph);

/// What the text before the caret says about the word being written there.
struct CompletionContext
{
    /// The letters directly before the caret, back to the last character that is not a letter.
    QString prefix;
    /// How the word being written joins the text before it.
    WordToken::Link link = WordToken::Link::None;
    /// The word before it, when link is FollowsWord.
    QString previousWord;
    /// Whether anything but letters stands between the prefix and the previous word, or the paragraph
    /// start: predictions follow only a space.
    bool afterSpace = false;
};

/// How many code units of letters the text begins with: the rest of a word the caret stands in, read from
/// the text after the caret.
qsizetype leadingLetters(QStringView text);

/// Reads the context from the text of the caret's paragraph up to the caret (or from its last characters,
/// when startsParagraph is false because it was cut).
CompletionContext completionContext(QStringView textBeforeCaret, bool startsParagraph);
