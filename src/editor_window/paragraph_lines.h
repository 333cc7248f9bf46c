// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>
#include <QTextOption>

class QTextBlock;
class QTextBlockFormat;
class QTextLayout;

/// Breaking a paragraph into lines and placing them as QTextEdit's own layout does: alignment, left and
/// right margins, first-line indent, space before and after, line spacing. Positions are relative to the
/// paragraph's first line; where the paragraph lies on the page is the layout's business.
namespace ParagraphLines {

/// The page the lines are laid out for.
struct Page
{
    /// The page's width; 0 when lines do not wrap.
    qreal width = 0;
    qreal margin = 0;
    /// The document's default text option.
    QTextOption option;
    /// Space above and below paragraphs and fixed line heights follow the resolution of the device.
    qreal dpiScale = 1;
    /// The width of one level of a paragraph's indent.
    qreal indentWidth = 40;
};

/// Breaks the paragraph's text into lines of the page and places them; returns the height of its lines.
qreal layOut(QTextLayout &layout, const QTextBlock &block, const Page &page);

/// Places laid-out lines below each other by the paragraph's line spacing; returns the height of its lines.
qreal placeLines(QTextLayout &layout, const QTextBlockFormat &format, qreal dpiScale);

/// The space between the paragraph and the one before it: the larger of the space after the one and
/// before the other; none above the first paragraph.
qreal gapAbove(const QTextBlock &block, const QTextBlockFormat &format, qreal dpiScale);

/// The first line whose bottom lies below y (the line count if there is none), by bisection.
int firstLineBelow(const QTextLayout &layout, qreal y);

/// Lines that start at the left edge and run to the right: an edit leaves what lies left of it in place.
bool textFlowsFromLeft(const QTextOption &option);

/// Whether no character of the text runs from the right or starts a run that does.
bool allLeftToRight(QStringView text);

} // namespace ParagraphLines
