// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/push_button.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace {

// Smaller than this, a label is hard to read even for good eyes.
constexpr qreal SmallestPointSize = 6.5;
constexpr qreal PointSizeStep = 0.25;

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
