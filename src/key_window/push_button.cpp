// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/push_button.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>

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
    QFont fitted = font();
    while (QFontMetrics(fitted).horizontalAdvance(text()) > available &&
           fitted.pointSizeF() - PointSizeStep >= SmallestPointSize)
        fitted.setPointSizeF(fitted.pointSizeF() - PointSizeStep);
    if (fitted != font())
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
