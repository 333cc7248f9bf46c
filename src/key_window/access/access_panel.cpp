// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/access_panel.h"

#include <QKeyEvent>
#include <QScreen>
#include <QStyle>

AccessPanel::AccessPanel(QWidget *owner)
    : QWidget(owner, Qt::Tool)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void AccessPanel::showOverOwner()
{
    QWidget *owner = parentWidget();
    adjustSize();
    // The frame is known once the window system has framed the panel; until then, a title bar.
    QMargins frame(0, style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
    if (const QRect framed = frameGeometry(); framed != geometry()) {
        frame = QMargins(geometry().left() - framed.left(), geometry().top() - framed.top(),
                         framed.right() - geometry().right(), framed.bottom() - geometry().bottom());
    }
    QRect place(owner->frameGeometry().topLeft(), size().grownBy(frame));
    if (const QScreen *screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        place.moveRight(std::min(place.right(), room.right()));
        place.moveBottom(std::min(place.bottom(), room.bottom()));
        place.moveLeft(std::max(place.left(), room.left()));
        place.moveTop(std::max(place.top(), room.top()));
    }
    // A window's position is its frame's.
    move(place.topLeft());
    show();
    raise();
    activateWindow();
}

void AccessPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AccessPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising is no way out: the panel comes back with its window.
    if (!event->spontaneous())
        emit closed();
}
