// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/edited_lines.h"

#include "editor_window/paragraph_lines.h"

#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

// Beyond any line: the bounds of no line at all.
constexpr qreal Far = 1e9;

} // namespace

EditedLines::EditedLines(const QTextLayout &layout)
    : m_top(Far)
    , m_bottom(-Far)
{
    const QPointF origin = layout.position();
    const int count = layout.lineCount();
    for (int index = 0; index < count; ++index) {
        const QTextLine line = layout.lineAt(index);
        m_old.append({line.textStart(), line.textLength(), line.rect().translated(origin), index == count - 1});
    }
}

void EditedLines::compare(const QTextBlock &block, int editStart, int removed, int added)
{
    const QTextLayout *layout = block.layout();
    const QPointF origin = layout->position();
    const int delta = added - removed;
    const auto dirty = [&](const QRectF &rect) {
        m_top = std::min(m_top, rect.top());
        m_bottom = std::max(m_bottom, rect.bottom());
    };
    int oldIndex = 0;
    for (int index = 0; index < layout->lineCount(); ++index) {
        const QTextLine line = layout->lineAt(index);
        const QRectF rect = line.rect().translated(origin);
        const bool last = index == layout->lineCount() - 1;
        bool same = false;
        for (; oldIndex < m_old.size(); ++oldIndex) {
            const Line &was = m_old[oldIndex];
            int movedStart = -1;
            if (was.start + was.length <= editStart)
                movedStart = was.start;
            else if (was.start >= editStart + removed)
                movedStart = was.start + delta;
            if (movedStart > line.textStart())
                break;
            if (movedStart == line.textStart() && was.length == line.textLength() && was.rect == rect &&
                was.last == last) {
                same = true;
                ++oldIndex;
                break;
            }
            dirty(was.rect);
            ++m_changedOld;
            m_lastChangedOld = oldIndex;
        }
        if (!same) {
            dirty(rect);
            ++m_changedNew;
            m_lastChangedNew = index;
        }
    }
    for (; oldIndex < m_old.size(); ++oldIndex) {
        dirty(m_old[oldIndex].rect);
        ++m_changedOld;
        m_lastChangedOld = oldIndex;
    }
}

qreal EditedLines::unchangedLeft(const QTextBlock &block, int editStart) const
{
    if (m_changedNew != 1 || m_changedOld != 1)
        return 0;
    const Line &was = m_old[m_lastChangedOld];
    const QTextLayout *layout = block.layout();
    const QTextLine line = layout->lineAt(m_lastChangedNew);
    if (was.start != line.textStart() || was.rect != line.rect().translated(layout->position()) ||
        was.start > editStart)
        return 0;
    // Text typed into a line that starts at the left leaves the words before it as they were: only the word
    // typed into (its glyphs may join or kern anew) and what follows it move. Lines that another alignment
    // or right-to-left text places anew each time are repainted whole.
    // Without its shaping kept, asking a paragraph of megabytes where a character stands shapes it anew.
    if (!layout->cacheEnabled() || !ParagraphLines::textFlowsFromLeft(layout->textOption()))
        return 0;
    const QString text = block.text();
    const int lineStart = line.textStart();
    const int lineEnd = std::min<int>(lineStart + line.textLength(), int(text.size()));
    if (!ParagraphLines::allLeftToRight(QStringView(text).sliced(lineStart, lineEnd - lineStart)))
        return 0;
    int wordStart = std::clamp(editStart, lineStart, lineEnd);
    while (wordStart > lineStart && !text.at(wordStart - 1).isSpace())
        --wordStart;
    // A little to the left for the overhang of slanted glyphs.
    return std::max<qreal>(0, layout->position().x() + line.cursorToX(wordStart) - 4);
}
