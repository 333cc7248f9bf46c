// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/paragraph_lines.h"

#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ParagraphLines {

namespace {

// Qt's text layout counts in 64ths of a pixel and cuts reals towards zero; lines are placed the same way
// here, so that they land exactly where QTextEdit's layout puts them.
qint64 toFixed(qreal value)
{
    return static_cast<qint64>(value * 64);
}

qreal fromFixed(qint64 value)
{
    return qreal(value) / 64;
}

// How far one line advances, where it is drawn and where its text ends, by the paragraph's line spacing: as
// QTextEdit's layout does it.
struct LineSpacing
{
    qint64 advance = 0;
    qint64 bottom = 0;
    qint64 raise = 0;
};

LineSpacing lineSpacing(const QTextBlockFormat &format, const QTextLine &line, qreal scale)
{
    const qreal natural = std::ceil(line.ascent() + line.descent() + line.leading());
    LineSpacing spacing;
    spacing.advance = toFixed(format.lineHeight(natural, scale));
    spacing.bottom = toFixed(format.lineHeight(line.height(), scale));
    switch (format.lineHeightType()) {
    case QTextBlockFormat::FixedHeight:
        spacing.raise = toFixed(line.ascent() + std::max(line.leading(), qreal(0))) - spacing.advance * 4 / 5;
        break;
    case QTextBlockFormat::MinimumHeight:
        spacing.raise = toFixed(line.height()) - spacing.advance;
        break;
    default:
        break;
    }
    return spacing;
}

} // namespace

qreal layOut(QTextLayout &layout, const QTextBlock &block, const Page &page)
{
    const QTextBlockFormat format = block.blockFormat();
    // An explicit direction, also for an empty paragraph: without one the layout would ask the input
    // method, which under a Wayland compositor without a seat has no input device to ask.
    const Qt::LayoutDirection direction = block.textDirection();
    QTextOption option = page.option;
    option.setTextDirection(direction);
    const Qt::Alignment alignment =
        format.hasProperty(QTextFormat::BlockAlignment) ? format.alignment() : option.alignment();
    option.setAlignment(QStyle::visualAlignment(direction, alignment));
    const bool wraps = page.width > 0 && !format.nonBreakableLines();
    if (!wraps)
        option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);

    const qint64 indent = toFixed(format.indent() * page.indentWidth);
    const qint64 left = toFixed(format.leftMargin()) + (direction == Qt::RightToLeft ? 0 : indent);
    const qint64 right = toFixed(format.rightMargin()) + (direction == Qt::RightToLeft ? indent : 0);
    const qint64 available = wraps ? toFixed(page.width - 2 * page.margin) : toFixed(1e7);
    const bool startsAtLeft = (option.alignment() & Qt::AlignLeft) || (option.alignment() & Qt::AlignJustify);

    layout.beginLayout();
    bool first = true;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        qint64 lineLeft = left;
        qint64 lineRight = available - right;
        if (first) {
            const qint64 textIndent = toFixed(format.textIndent());
            if (direction == Qt::LeftToRight)
                lineLeft += textIndent;
            else
                lineRight -= textIndent;
            first = false;
        }
        const qreal width = fromFixed(lineRight - lineLeft);
        line.setLineWidth(width);
        // A word wider than the line runs past its edge. Centred or right-aligned, it would start left of the
        // margin; like QTextEdit, give its line the word's width. (Left-aligned lines need no second pass,
        // which for a word of a megabyte would cost a second scan.)
        if (!startsAtLeft && line.naturalTextWidth() > width)
            line.setLineWidth(line.naturalTextWidth());
        line.setPosition(QPointF(fromFixed(lineLeft), 0));
    }
    layout.endLayout();
    return placeLines(layout, format, page.dpiScale);
}

qreal placeLines(QTextLayout &layout, const QTextBlockFormat &format, qreal dpiScale)
{
    qint64 y = 0;
    qint64 bottom = 0;
    for (int index = 0; index < layout.lineCount(); ++index) {
        QTextLine line = layout.lineAt(index);
        const LineSpacing spacing = lineSpacing(format, line, dpiScale);
        line.setPosition(QPointF(line.x(), fromFixed(y - spacing.raise)));
        bottom = y + spacing.bottom;
        y += spacing.advance;
    }
    return fromFixed(std::max(y, bottom));
}

qreal gapAbove(const QTextBlock &block, const QTextBlockFormat &format, qreal dpiScale)
{
    const QTextBlock previous = block.previous();
    if (!previous.isValid())
        return 0;
    const qreal gap = std::max(format.topMargin(), previous.blockFormat().bottomMargin());
    return gap > 0 ? gap * dpiScale : 0;
}

// A paragraph of megabytes has a hundred thousand lines.
int firstLineBelow(const QTextLayout &layout, qreal y)
{
    int low = 0;
    int high = layout.lineCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (layout.lineAt(middle).rect().bottom() <= y)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

bool textFlowsFromLeft(const QTextOption &option)
{
    return (option.alignment() & Qt::AlignLeft) && option.textDirection() == Qt::LeftToRight;
}

bool allLeftToRight(QStringView text)
{
    return std::none_of(text.begin(), text.end(), [](QChar character) {
        switch (character.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
            return true;
        default:
            return false;
        }
    });
}

} // namespace ParagraphLines
