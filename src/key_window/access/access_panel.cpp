// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/access_panel.h"

#include <QKeyEvent>
#include <QLayout>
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

namespace {

/// The gaps of a layout and of the layouts in it, times a ratio.
void growGaps(QLayout *layout, qreal ratio)
{
    if (!layout)
        return;
    if (layout->spacing() > 0)
        layout->setSpacing(qRound(layout->spacing() * ratio));
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(qRound(margins.left() * ratio), qRound(margins.top() * ratio),
                               qRound(margins.right() * ratio), qRound(margins.bottom() * ratio));
    for (int index = 0; index < layout->count(); ++index)
        growGaps(layout->itemAt(index)->layout(), ratio);
}

} // namespace

void AccessPanel::growTo(qreal factor)
{
    // As large as the screen holds, the title bar included.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QSize room =
        screen ? screen->availableGeometry().size() - QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight))
               : QSize();
    const auto fitting = [this, &room](qreal wanted) {
        if (layout())
            layout()->activate();
        const QSize shown = sizeHint();
        if (room.isEmpty() || shown.isEmpty())
            return wanted;
        return std::min({wanted, m_grownBy * room.width() / shown.width(), m_grownBy * room.height() / shown.height()});
    };
    growBy(std::max<qreal>(1, fitting(factor)) / m_grownBy);
    // Not everything grows in proportion (a style's frames, text of whole pixels): a step back if needed.
    for (int attempt = 0; attempt < 3 && m_grownBy > 1; ++attempt) {
        const qreal fits = std::max<qreal>(1, fitting(m_grownBy) * 0.99);
        if (fits >= m_grownBy)
            break;
        growBy(fits / m_grownBy);
    }
    adjustSize();
}

void AccessPanel::growBy(qreal ratio)
{
    if (qFuzzyCompare(ratio, 1))
        return;
    for (QWidget *control : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // What covers the panel, the ring and the frame, follows it by itself.
        if (control->isWindow() || control->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        QFont font = control->font();
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * ratio);
        control->setFont(font);
        const QSize least = control->minimumSize();
        const QSize most = control->maximumSize();
        if (least == most)
            control->setFixedSize(least * ratio);
        else
            control->setMinimumSize(least * ratio);
    }
    growGaps(layout(), ratio);
    m_grownBy *= ratio;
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
