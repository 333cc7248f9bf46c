// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTextBlockFormat>

#include <optional>

namespace Rtf {

struct KeywordInfo;
struct Token;

/// How a paragraph's lines line up: \ql, \qc, \qr, \qj.
enum class ParagraphAlignment : qint8 { Left, Center, Right, Justify };

/// Paragraph properties as a group of the document states them; an empty value means "not stated", so the
/// paragraph keeps that property of the paragraph the text is typed into, as unstated character properties
/// keep the format of the text before it. The reader keeps one for each open group, and a paragraph takes
/// the properties in effect at its paragraph mark. Lengths are in twips.
struct ParagraphState
{
    std::optional<ParagraphAlignment> alignment;
    std::optional<int> leftIndent;
    std::optional<int> rightIndent;
    std::optional<int> firstLineIndent;
    std::optional<int> spaceBefore;
    std::optional<int> spaceAfter;
    // \sl: 0 for single spacing, more for at least that much, less for exactly as much; with \slmult1 a
    // multiple of single spacing, in 240ths.
    std::optional<int> lineSpacing;
    bool lineSpacingMultiple = false;

    /// Applies a control word that states a paragraph property, or \pard, which states none. Returns false,
    /// leaving the state alone, for any other word.
    bool apply(const KeywordInfo &keyword, const Token &token);

    /// The format of a paragraph in this state, typed into a paragraph of the given format.
    QTextBlockFormat blockFormat(QTextBlockFormat format) const;

    bool operator==(const ParagraphState &) const = default;
};

/// Word's own limit for indents and spacing, 22 inches.
inline constexpr int MaxParagraphTwips = 31680;

} // namespace Rtf
