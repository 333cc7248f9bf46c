// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRectF>
#include <QVarLengthArray>

class QTextBlock;
class QTextLayout;

/// Which lines of a paragraph an edit changed, so that only they are repainted: the paragraph's lines as
/// they were, noted before it is laid out again, against its lines after.
class EditedLines
{
public:
    /// Notes the lines as they are: an edit leaves a layout's lines in place until it is laid out again.
    explicit EditedLines(const QTextLayout &layout);

    /// Compares the noted lines with the paragraph's lines laid out again (and placed) after an edit that
    /// replaced `removed` characters at `editStart` (from the paragraph's start) by `added` ones. A line is
    /// unchanged when it holds the same text, untouched by the edit, in the same place.
    void compare(const QTextBlock &block, int editStart, int removed, int added);

    /// Whether any line changed, came or went.
    bool any() const { return m_top < m_bottom; }
    /// The top of the changed lines, old and new, on the page.
    qreal top() const { return m_top; }
    qreal bottom() const { return m_bottom; }
    /// How far from the page's left edge the changed lines stay as they were: when one line changed in
    /// place and runs from the left, what lies left of the word typed into; else 0.
    qreal unchangedLeft(const QTextBlock &block, int editStart) const;

private:
    struct Line
    {
        int start;
        int length;
        QRectF rect;
        bool last;
    };
    QVarLengthArray<Line, 8> m_old;
    qreal m_top;
    qreal m_bottom;
    int m_changedNew = 0;
    int m_changedOld = 0;
    int m_lastChangedNew = -1;
    int m_lastChangedOld = -1;
};
