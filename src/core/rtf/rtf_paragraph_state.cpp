// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_paragraph_state.h"

#include "core/rtf/rtf_keywords.h"
#include "core/rtf/rtf_tokenizer.h"
#include "core/twips.h"

#include <cstdlib>

namespace Rtf {

namespace {

// Twips per line of single spacing, the unit of \sl with \slmult1.
constexpr int TwipsPerLine = 240;

// A missing parameter counts as 0. The result is clamped to [lowest, MaxParagraphTwips]. Examples:
// \li-500 gives 0, \fi-40000 gives -31680, and \sb50000 gives 31680.
int lengthOf(const Token &token, int lowest)
{
    return qBound(lowest, token.hasParameter ? token.parameter : 0, MaxParagraphTwips);
}

qreal pixels(int twips)
{
    return qreal(twips) / TwipsPerPixel;
}

Qt::Alignment qtAlignment(ParagraphAlignment alignment)
{
    switch (alignment) {
    case ParagraphAlignment::Center:
        return Qt::AlignHCenter;
    case ParagraphAlignment::Right:
        return Qt::AlignRight;
    case ParagraphAlignment::Justify:
        return Qt::AlignJustify;
    // Left leaves the switch and shares the final return with it.
    case ParagraphAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

bool ParagraphState::apply(const KeywordInfo &keyword, const Token &token)
{
    switch (keyword.keyword) {
    // \pard makes every property unstated again, and lineSpacingMultiple false.
    case Keyword::ParagraphDefaults:
        *this = ParagraphState{};
        return true;
    case Keyword::AlignLeft:
        alignment = ParagraphAlignment::Left;
        return true;
    case Keyword::AlignCenter:
        alignment = ParagraphAlignment::Center;
        return true;
    case Keyword::AlignRight:
        alignment = ParagraphAlignment::Right;
        return true;
    case Keyword::AlignJustify:
        alignment = ParagraphAlignment::Justify;
        return true;
    // Indents into the page's margin would put text where no one can see it.
    case Keyword::LeftIndent:
        leftIndent = lengthOf(token, 0);
        return true;
    case Keyword::RightIndent:
        rightIndent = lengthOf(token, 0);
        return true;
    case Keyword::FirstLineIndent:
        firstLineIndent = lengthOf(token, -MaxParagraphTwips);
        return true;
    case Keyword::SpaceBefore:
        spaceBefore = lengthOf(token, 0);
        return true;
    case Keyword::SpaceAfter:
        spaceAfter = lengthOf(token, 0);
        return true;
    case Keyword::LineSpacing:
        lineSpacing = lengthOf(token, -MaxParagraphTwips);
        return true;
    case Keyword::LineSpacingMultiple:
        // Only \slmult1 selects a multiple; \slmult0, \slmult2 and a bare \slmult leave it off.
        lineSpacingMultiple = token.hasParameter && token.parameter == 1;
        return true;
    default:
        return false;
    }
}

QTextBlockFormat ParagraphState::blockFormat(QTextBlockFormat format) const
{
    // Only the properties the state holds overwrite the given format; unstated ones keep the
    // format of the paragraph typed into.
    if (alignment)
        format.setAlignment(qtAlignment(*alignment));
    if (leftIndent)
        format.setLeftMargin(pixels(*leftIndent));
    if (rightIndent)
        format.setRightMargin(pixels(*rightIndent));
    if (firstLineIndent) {
        // A hanging first line goes back at most to the paragraph's left edge.
        const int left = leftIndent ? *leftIndent : qRound(format.leftMargin() * TwipsPerPixel);
        format.setTextIndent(pixels(qMax(*firstLineIndent, -left)));
    }
    if (spaceBefore)
        format.setTopMargin(pixels(*spaceBefore));
    if (spaceAfter)
        format.setBottomMargin(pixels(*spaceAfter));
    if (lineSpacing) {
        const int value = *lineSpacing;
        // Zero is checked first, so \sl0 means single spacing even with \slmult1. Examples:
        // \sl360\slmult1 gives 100 * 360 / 240 = 150% proportional, \sl300 a minimum height and
        // \sl-300 an exact height of 300 twips.
        if (value == 0)
            format.setLineHeight(0, QTextBlockFormat::SingleHeight);
        else if (lineSpacingMultiple)
            format.setLineHeight(100.0 * std::abs(value) / TwipsPerLine, QTextBlockFormat::ProportionalHeight);
        else if (value > 0)
            format.setLineHeight(pixels(value), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(pixels(-value), QTextBlockFormat::FixedHeight);
    }
    return format;
}

} // namespace Rtf
