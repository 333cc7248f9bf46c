// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/push_button.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace {

// Smaller than this, a label is hard to read even for good eyes.
constexpr qreal SmallestPointSize = 6.5;
constexpr qreal PointSizeStep = 0.25;
// A note's font shrinks in these steps against the button's until it fits; in a font sized in pixels,
// not below this part of it.
constexpr qreal NoteStep = 0.9;
constexpr qreal SmallestNoteScale = 0.7;

} // namespace

PushButton::PushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setAutoDefault(false);
}

void PushButton::shrinkFontToFitText()
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style centres the label in its contents; a pixel on either side keeps it off the frame.
    const int available = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width() - 2;
    // The largest of the sizes a step apart below the button's own that fits, not below the smallest. The
    // width grows with the size, so the first guess comes from the width at the button's own size, and a
    // step or two either way finds it: each size measured loads a font of its own, which costs start-up.
    const qreal ownSize = font().pointSizeF();
    const int width = QFontMetrics(font()).horizontalAdvance(text());
    if (width <= available || ownSize <= SmallestPointSize)
        return;
    QFont fitted = font();
    const auto sizeAt = [&](int steps) {
        return ownSize - steps * PointSizeStep;
    };
    const auto fits = [&](int steps) {
        fitted.setPointSizeF(sizeAt(steps));
        return QFontMetrics(fitted).horizontalAdvance(text()) <= available;
    };
    const int mostSteps = int((ownSize - SmallestPointSize) / PointSizeStep);
    if (mostSteps < 1)
        return;
    int steps = std::clamp(int(std::ceil((ownSize - ownSize * available / width) / PointSizeStep)), 1, mostSteps);
    while (steps > 1 && fits(steps - 1))
        --steps;
    while (steps < mostSteps && !fits(steps))
        ++steps;
    fitted.setPointSizeF(sizeAt(steps));
    setFont(fitted);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PushButton::setTextDimmed(bool dimmed)
{
    if (dimmed == m_textDimmed)
        return;
    m_textDimmed = dimmed;
    update();
}

void PushButton::setNote(const QString &note, bool dimmed)
{
    if (note == m_note && dimmed == m_noteDimmed)
        return;
    m_note = note;
    m_noteDimmed = dimmed;
    update();
}

void PushButton::paintEvent(QPaintEvent *)
{
    // As QPushButton paints, with the text's colour and the note added.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (m_textDimmed)
        option.palette.setBrush(QPalette::ButtonText, option.palette.brush(QPalette::PlaceholderText));
    painter.drawControl(QStyle::CE_PushButton, option);
    if (m_note.isEmpty())
        return;

    // The style centres the text in the contents. Above its small letters, at the right end, a text that
    // fills the button still leaves room: the note's ink ends there, on a patch of the field colour, as
    // large as fits (a low sign such as ␣ in the button's own size), down to a size still read.
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QFontMetrics textMetrics(font());
    const int baseline = contents.top() + (contents.height() - textMetrics.height()) / 2 + textMetrics.ascent();
    const int bottom = baseline - textMetrics.xHeight() - 1;
    QFont noteFont = font();
    const bool inPoints = noteFont.pointSizeF() > 0;
    const qreal ownSize = inPoints ? noteFont.pointSizeF() : qreal(noteFont.pixelSize());
    const qreal smallest = inPoints ? std::min(ownSize, SmallestPointSize) : ownSize * SmallestNoteScale;
    QRect ink;
    for (qreal size = ownSize;; size = std::max(smallest, size * NoteStep)) {
        if (inPoints)
            noteFont.setPointSizeF(size);
        else
            noteFont.setPixelSize(std::max(1, int(std::lround(size))));
        ink = QFontMetrics(noteFont).tightBoundingRect(m_note);
        if (ink.height() <= bottom - contents.top() || size <= smallest)
            break;
    }
    const QPoint origin(contents.right() - ink.right(), std::max(bottom - ink.bottom(), contents.top() - ink.top()));
    painter.fillRect(ink.translated(origin).adjusted(-1, -1, 1, 1), option.palette.base());
    painter.setFont(noteFont);
    painter.setPen(option.palette.color(m_noteDimmed ? QPalette::PlaceholderText : QPalette::Text));
    painter.drawText(origin, m_note);
}
